// The start folder's listing read ahead on a helper thread must fill the list exactly as the
// list's own reading does: the same rows, cells and events, the same stop, the same error.
#include "listing/ListingPrefetch.h"
#include "listing/modBrowseList.h"

#include "fileinfo/Globals.h"
#include "platform/Drives.h"
#include "platform/FileSystem.h"
#include "platform/MessageBox.h"
#include "support/TempDir.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

using std::string;

namespace {

struct Seen {
    std::vector<string> rows;
    std::vector<string> events;
    bool operator==(const Seen&) const = default;
};

class ListingAheadTest : public ::testing::Test {
protected:
    static constexpr int kEntries = 1300; // a few of the helper's batches
    static constexpr int kOddNames = 8;

    ListingAheadTest() : m_env("VEXLOR_DRIVES", "C:=/;T:=" + m_dir.path())
    {
        platform::ReloadDriveMap();
        m_previous = platform::SetMessagePresenter([this](const platform::MessageBoxRequest& r) {
            m_messages.push_back(r.text);
            return static_cast<int>(platform::IDOK);
        });
        static const char* const kExts[] = {".txt", ".tar.gz", ".lnk", "", ".JPG"};
        for (int i = 0; i < kEntries; ++i) {
            const string name = (i % 41 == 0 ? ".entry" : "entry") + std::to_string(i) + kExts[i % 5];
            if (i % 37 == 0) {
                m_dir.makeDir(name);
                continue;
            }
            const string path = m_dir.writeFile(name, string(static_cast<std::size_t>(i % 300), 'x'));
            const struct timespec times[2] = {{1600000000 + i * 60, 0}, {1500000000 + i * 3600, 0}};
            ::utimensat(AT_FDCWD, path.c_str(), times, 0);
            if (i % 13 == 0)
                ::chmod(path.c_str(), 0444);
        }
        // Names whose type the shell takes from more than the name's own text: a backslash
        // (the shell reads the part after it), the other shortcut kinds, a bare extension.
        for (const char* odd :
             {"back\\slash.txt", "in\\side.lnk", "trail\\", "page.url", "dos.PIF", ".lnk", "README", "v1.2.tar.gz"})
            m_dir.writeFile(odd, "odd");
    }
    ~ListingAheadTest() override
    {
        modBrowseList::DropListing();
        platform::SetMessagePresenter(m_previous);
        platform::ReloadDriveMap();
    }

    // Lists folder (with "*.*") into a list of every Browse column; with readAhead, that folder
    // and pattern are read ahead first. Stops at the first periodic repaint when asked.
    Seen List(const string& folder, const string& readAhead, int repaintEvery, bool stop)
    {
        if (!readAhead.empty())
            modBrowseList::PrefetchListing(readAhead, "*.*");
        Seen seen;
        ListModel list;
        modBrowseList::BrowseLoader loader;
        list.SetLoader(&loader);
        list.SortFoldersApart(true);
        list.RepaintEvery(repaintEvery);
        const char* titles[] = {"Name", "Size", "Type", "Created", "Modified", "Accessed", "Attr"};
        const char* formats[] = {"", "n10", "", "d", "d", "d", ""};
        list.ResetFieldMap();
        for (int f = 0; f < 7; ++f)
            list.AddColumn(titles[f], formats[f], 60, f == 1, list.FieldMapEntry(f));
        list.Events().LoadProgress = [&] {
            seen.events.push_back("progress " + std::to_string(list.RowCount()));
            if (stop)
                StopListing = true;
        };
        list.Events().StatusObjects = [&](const string& s) { seen.events.push_back("objects " + s); };
        int flags = 0;
        list.LoadJob(ListJob::Browse, folder, "*.*", AllDrives::No, flags);
        for (int p = 0; p < list.RowCount(); ++p) {
            const RowTag tag = list.Tag(list.RowAt(p));
            string line(1, list.KindPrefix(list.RowAt(p)));
            line += "|icon " + std::to_string(tag.iconIndex) + " style " + std::to_string(tag.drawStyle);
            for (int c = 0; c < 7; ++c)
                line += "|" + list.GetCellText(c, p);
            seen.rows.push_back(line);
        }
        seen.events.insert(seen.events.end(), m_messages.begin(), m_messages.end());
        m_messages.clear();
        return seen;
    }

    testsupport::TempDir m_dir;
    testsupport::ScopedEnv m_env;
    platform::MessagePresenter m_previous;
    std::vector<string> m_messages;
};

TEST_F(ListingAheadTest, TheListShowsWhatItsOwnReadingShows)
{
    const string other = m_dir.makeDir("other/inside").substr(0, m_dir.path().size() + 6);
    // Reading "other" ahead must not change what the list shows of it: an access time later
    // than its change time is one the kernel leaves alone (relatime), so its Accessed cell stays.
    const struct timespec times[2] = {{4102444800, 0}, {946684800, 0}}; // 2100 and 2000
    ASSERT_EQ(::utimensat(AT_FDCWD, other.c_str(), times, 0), 0);
    struct Case {
        const char* what;
        int repaintEvery;
        bool stop;
    } cases[] = {{"whole folder", 256, false},
                 {"stopped at the first repaint", 100, true},
                 {"a repaint a row", 1, false}};
    for (const Case& c : cases) {
        const Seen own = List("T:\\", "", c.repaintEvery, c.stop);
        ASSERT_EQ(own.rows.size(), static_cast<std::size_t>(c.stop ? c.repaintEvery : kEntries + kOddNames + 1))
            << c.what;
        EXPECT_TRUE(List("T:\\", "T:\\", c.repaintEvery, c.stop) == own) << c.what << ", read ahead";
        EXPECT_TRUE(List("t:\\", "T:\\", c.repaintEvery, c.stop) == own) << c.what << ", named in another case";
        // Another folder read ahead is not taken; this one is read by the list itself.
        EXPECT_TRUE(List("T:\\", "T:\\other\\", c.repaintEvery, c.stop) == own) << c.what << ", other folder";
        EXPECT_FALSE(modBrowseList::TakeListing("T:\\*.*")) << c.what; // given once
    }
}

TEST_F(ListingAheadTest, AFolderThatCannotBeReadReportsTheSameError)
{
    const Seen own = List("T:\\gone\\", "", 256, false);
    const Seen ahead = List("T:\\gone\\", "T:\\gone\\", 256, false);
    EXPECT_TRUE(ahead == own);

    platform::FindFile find;
    platform::FindRecord record;
    ASSERT_FALSE(find.First("T:\\gone\\*.*", record));
    const std::uint32_t error = platform::GetLastError();
    modBrowseList::ListingAhead ahead2("T:\\gone\\*.*");
    EXPECT_FALSE(ahead2.First(record));
    EXPECT_EQ(ahead2.Error(), error);
}

TEST_F(ListingAheadTest, RecordsComeInDirectoryOrderAndAStopDoesNotWaitForTheRest)
{
    std::vector<string> own;
    platform::FindFile find;
    platform::FindRecord record;
    ASSERT_TRUE(find.First("T:\\*.*", record));
    do
        own.push_back(record.name + " " + std::to_string(record.size) + " " + std::to_string(record.attributes));
    while (find.Next(record));

    for (const std::size_t batch : {std::size_t{1}, std::size_t{7}, std::size_t{5000}}) {
        std::vector<string> ahead;
        modBrowseList::ListingAhead listing("T:\\*.*", batch, 2);
        ASSERT_TRUE(listing.First(record)) << batch;
        do
            ahead.push_back(record.name + " " + std::to_string(record.size) + " " + std::to_string(record.attributes));
        while (listing.Next(record));
        EXPECT_EQ(listing.Error(), platform::ERROR_NO_MORE_FILES) << batch;
        EXPECT_EQ(ahead, own) << batch;
    }
    // A helper held up by a full hand-over is let go when the listing is dropped.
    modBrowseList::ListingAhead stopped("T:\\*.*", 3, 1);
    ASSERT_TRUE(stopped.First(record));
    std::this_thread::sleep_for(std::chrono::milliseconds(50)); // time to fill the hand-over
}

} // namespace
