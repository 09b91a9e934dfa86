// The folder listing with the lookups read ahead on helper threads must show exactly what the
// plain walk shows: the same rows in the same order with the same cells, the same events, and
// a stop that ends at the same entry.
#include "listing/modBrowseList.h"

#include "fileinfo/Globals.h"
#include "platform/Drives.h"
#include "platform/FileSystem.h"
#include "platform/FindPrefetch.h"
#include "support/TempDir.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <string>
#include <vector>

using std::string;

namespace {

// What the user sees of one listing: every cell of every row in display order, the row's icon,
// overlay and kind, and the events in the order they came.
struct Seen {
    std::vector<string> rows;
    std::vector<string> events;
    bool operator==(const Seen&) const = default;
};

class PrefetchListing : public ::testing::TestWithParam<platform::FindPrefetch> {
protected:
    static constexpr int kEntries = 3000;

    PrefetchListing() : m_env("VEXLOR_DRIVES", "C:=/;T:=" + m_dir.path()) { platform::ReloadDriveMap(); }
    ~PrefetchListing() override
    {
        platform::SetFindPrefetch(platform::FindPrefetch::Auto);
        platform::ReloadDriveMap();
    }

    // Files of varied sizes, times and names (stems with dots, shortcuts, hidden names), folders,
    // links (one dangling), read-only files and stored DOS attributes where the file system
    // keeps them.
    void MakeFolder()
    {
        static const char* const kExts[] = {".txt", ".tar.gz", ".lnk", "", ".JPG", ".v1.2.dat", ".pif"};
        for (int i = 0; i < kEntries; ++i) {
            string name = i % 41 == 0 ? ".entry" : "entry";
            name += std::to_string(i);
            name += kExts[i % 7];
            if (i % 37 == 0) {
                m_dir.makeDir(name);
                continue;
            }
            if (i % 211 == 0) {
                ASSERT_EQ(::symlink(i % 2 ? "entry1.tar.gz" : "missing-target", m_dir.host(name).c_str()), 0);
                continue;
            }
            const string path = m_dir.writeFile(name, string(static_cast<std::size_t>(i % 300), 'x'));
            const struct timespec times[2] = {{1600000000 + i * 60, 0}, {1500000000 + i * 3600, 0}};
            ::utimensat(AT_FDCWD, path.c_str(), times, 0);
            if (i % 13 == 0)
                ::chmod(path.c_str(), 0444);
            if (i % 17 == 0)
                ::setxattr(path.c_str(), "user.DOSATTRIB", "0x26", 4, 0); // may be refused; both walks see the same
        }
    }

    Seen List(platform::FindPrefetch mode, int repaintEvery, bool stopAtFirstRepaint)
    {
        platform::SetFindPrefetch(mode);
        Seen seen;
        ListModel list;
        modBrowseList::BrowseLoader loader;
        list.SetLoader(&loader);
        list.SortFoldersApart(true);
        list.KeepSort(true);
        list.StatusFlags(3);
        list.RepaintEvery(repaintEvery);
        const char* titles[] = {"Name", "Size", "Type", "Created", "Modified", "Accessed", "Attr"};
        const char* formats[] = {"", "n10", "", "d", "d", "d", ""};
        list.ResetFieldMap();
        for (int f = 0; f < 7; ++f)
            list.AddColumn(titles[f], formats[f], 60, f == 1, list.FieldMapEntry(f));
        list.Events().LoadProgress = [&] {
            seen.events.push_back("progress " + std::to_string(list.RowCount()));
            if (stopAtFirstRepaint)
                StopListing = true; // a new folder was chosen
        };
        list.Events().StatusObjects = [&](const string& s) { seen.events.push_back("objects " + s); };
        list.Events().StatusBytes = [&](const string& s, std::int32_t n) {
            seen.events.push_back("bytes " + s + " " + std::to_string(n));
        };
        int flags = 0;
        EXPECT_TRUE(list.LoadJob(ListJob::Browse, "T:\\", "*.*", AllDrives::No, flags));
        for (int p = 0; p < list.RowCount(); ++p) {
            const int row = list.RowAt(p);
            const RowTag tag = list.Tag(row);
            string line = std::to_string(tag.iconIndex) + "|" + std::to_string(tag.drawStyle) + "|" +
                          list.KindPrefix(row);
            for (int c = 0; c < 7; ++c)
                line += "|" + list.GetCellText(c, p);
            seen.rows.push_back(line);
        }
        return seen;
    }

    testsupport::TempDir m_dir;
    testsupport::ScopedEnv m_env;
};

TEST_P(PrefetchListing, ShowsEveryCellOfEveryRowAsThePlainWalk)
{
    MakeFolder();
    // Following a link reads it, which moves the link's access time once; a first walk
    // takes that step, so the two compared walks see the same times.
    List(platform::FindPrefetch::Never, 256, false);
    const Seen plain = List(platform::FindPrefetch::Never, 256, false);
    ASSERT_EQ(plain.rows.size(), static_cast<std::size_t>(kEntries));
    const Seen ahead = List(GetParam(), 256, false);
    EXPECT_EQ(ahead.events, plain.events);
    ASSERT_EQ(ahead.rows.size(), plain.rows.size());
    for (std::size_t i = 0; i < plain.rows.size(); ++i)
        ASSERT_EQ(ahead.rows[i], plain.rows[i]) << "position " << i;
}

TEST_P(PrefetchListing, StopEndsAtTheSameEntryAsThePlainWalk)
{
    MakeFolder();
    List(platform::FindPrefetch::Never, 256, false); // see above: the links' access times
    for (const int every : {1, 100, 256, 1000}) {
        const Seen plain = List(platform::FindPrefetch::Never, every, true);
        const Seen ahead = List(GetParam(), every, true);
        EXPECT_EQ(plain.rows.size(), static_cast<std::size_t>(every)) << every;
        EXPECT_TRUE(ahead == plain) << "stopped after " << every << " rows: " << ahead.rows.size() << " rows";
    }
}

// A folder smaller than one chunk, an empty folder and a pattern that skips names take the
// same path through the read-ahead as a large one.
TEST_P(PrefetchListing, SmallAndEmptyFoldersAndPatterns)
{
    m_dir.makeDir("empty");
    for (int i = 0; i < 300; ++i)
        m_dir.writeFile("few/n" + std::to_string(i) + (i % 3 ? ".txt" : ".log"));
    for (const char* pattern : {"T:\\empty\\*.*", "T:\\few\\*.log", "T:\\few\\*.*", "T:\\few\\n1?.txt"}) {
        std::vector<string> names[2];
        const platform::FindPrefetch modes[2] = {platform::FindPrefetch::Never, GetParam()};
        for (int m = 0; m < 2; ++m) {
            platform::SetFindPrefetch(modes[m]);
            platform::FindFile find;
            platform::FindRecord record;
            if (find.First(pattern, record))
                do
                    names[m].push_back(record.name + " " + std::to_string(record.size) + " " +
                                       std::to_string(record.attributes));
                while (find.Next(record));
            names[m].push_back("error " + std::to_string(platform::GetLastError()));
        }
        EXPECT_EQ(names[1], names[0]) << pattern;
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, PrefetchListing,
                         ::testing::Values(platform::FindPrefetch::Always, platform::FindPrefetch::Auto),
                         [](const auto& info) {
                             return info.param == platform::FindPrefetch::Always ? string("Always") : string("Auto");
                         });

} // namespace
