// The content test on real files: where in a file a text is found (block boundaries, the tail),
// what never matches, and that reading leaves the file's times and permissions as they were.
#include "FindFixture.h"

#include "listing/modFindFiles.h"
#include "listing/modFindString.h"
#include "platform/FileSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using std::string;

namespace {

constexpr std::size_t B = modFindString::kBlockSize;

// A file of size bytes of filler with text at offset.
string Contents(std::size_t size, std::size_t offset, const string& text)
{
    string bytes(size, '.');
    if (!text.empty())
        bytes.replace(offset, text.size(), text);
    return bytes;
}

class FindContent : public FindFixture {};

TEST_F(FindContent, FindsTheTextWhereverItLies)
{
    const string text20 = "twenty-byte-needle!!";
    ASSERT_EQ(text20.size(), 20u);
    struct Case {
        const char* what;
        std::size_t size, offset;
        string placed; // put into the file at offset
        string sought;
        bool found;
    } const cases[] = {
        {"across the first boundary", 40000, 32760, text20, text20, true},
        {"at the start", 40000, 0, text20, text20, true},
        {"ending at the last byte", 40000, 40000 - 20, text20, text20, true},
        {"in the tail after the whole steps", 3 * B + 100, 3 * B + 70, text20, text20, true},
        {"across the second boundary", 3 * B, 2 * (B - 19) + B - 10, text20, text20, true},
        {"a small file", 100, 40, "abc", "abc", true},
        {"exactly one block", B, B - 3, "abc", "abc", true},
        {"one byte", 1, 0, "x", "x", true},
        {"not there", 40000, 0, "", text20, false},
        {"case matters", 40000, 100, "NEEDLE", "needle", false},
    };
    for (const Case& c : cases) {
        m_dir.writeFile("f.bin", Contents(c.size, c.offset, c.placed));
        EXPECT_EQ(modFindString::FileContains(c.sought, "T:\\f.bin"), c.found) << c.what;
    }
}

TEST_F(FindContent, NeverMatchesWhatCannotBeSearched)
{
    m_dir.writeFile("empty.txt");
    m_dir.writeFile("small.txt", "abc");
    m_dir.makeDir("folder");
    EXPECT_FALSE(modFindString::FileContains("a", "T:\\empty.txt"));
    EXPECT_FALSE(modFindString::FileContains(string(B + 1, 'a'), "T:\\small.txt"));
    EXPECT_FALSE(modFindString::FileContains("a", "T:\\missing.txt"));
    EXPECT_FALSE(modFindString::FileContains("", "T:\\folder"));
    EXPECT_TRUE(modFindString::FileContains("", "T:\\small.txt"));
    if (::geteuid() != 0) {
        ASSERT_EQ(::chmod(m_dir.host("small.txt").c_str(), 0), 0);
        EXPECT_FALSE(modFindString::FileContains("a", "T:\\small.txt"));
        ::chmod(m_dir.host("small.txt").c_str(), 0644);
    }
}

struct stat StatOf(const string& host)
{
    struct stat st {};
    ::stat(host.c_str(), &st);
    return st;
}

TEST_F(FindContent, ASearchLeavesTimesAndReadOnlyFilesAlone)
{
    // An access time older than the write time is what relatime updates on the next read.
    const string plain = m_dir.writeFile("plain.txt", Contents(40000, 39000, "needle"));
    const string locked = m_dir.writeFile("locked.txt", Contents(100, 10, "needle"));
    const string other = m_dir.writeFile("other.txt", Contents(50000, 0, ""));
    for (const string& host : {plain, locked, other}) {
        const struct timespec times[2] = {{1000000000, 0}, {1600000000, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, host.c_str(), times, 0), 0);
    }
    ASSERT_EQ(::chmod(locked.c_str(), 0444), 0);

    modBrowseList::SetContainsText("needle");
    modBrowseList::SetTextTest(true);
    ASSERT_TRUE(find("*.txt"));
    std::vector<string> rows = found();
    std::sort(rows.begin(), rows.end());
    EXPECT_EQ(rows, (std::vector<string>{"T:\\locked.txt", "T:\\plain.txt"}));

    for (const string& host : {plain, locked, other}) {
        const struct stat st = StatOf(host);
        EXPECT_EQ(st.st_atim.tv_sec, 1000000000) << host;
        EXPECT_EQ(st.st_mtim.tv_sec, 1600000000) << host;
    }
    EXPECT_EQ(StatOf(locked).st_mode & 07777, 0444u);
    EXPECT_EQ(list.CellText(FAttr, list.RowAt(0)).substr(0, 1) + list.CellText(FAttr, list.RowAt(1)).substr(0, 1),
              list.Name(list.RowAt(0)) == "locked.txt" ? "R-" : "-R");
    ::chmod(locked.c_str(), 0644);
}

TEST_F(FindContent, KeepFileTimesPutsOnlyTheAccessTimeBack)
{
    const string host = m_dir.writeFile("t.txt", "x");
    const struct timespec times[2] = {{1000000000, 0}, {1600000000, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, host.c_str(), times, 0), 0);
    modSetFileTime::SavedFileTimes saved;
    ASSERT_TRUE(modSetFileTime::KeepFileTimes("T:\\t.txt", false, saved));
    // Something reads the file and moves its access time; a writer moves the write time.
    const struct timespec later[2] = {{1700000000, 0}, {1700000001, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, host.c_str(), later, 0), 0);
    ASSERT_TRUE(modSetFileTime::KeepFileTimes("T:\\t.txt", true, saved));
    EXPECT_EQ(StatOf(host).st_atim.tv_sec, 1000000000);
    EXPECT_EQ(StatOf(host).st_mtim.tv_sec, 1700000001); // a change by someone else stays
    modSetFileTime::SavedFileTimes never;
    EXPECT_FALSE(modSetFileTime::KeepFileTimes("T:\\t.txt", true, never));
}

} // namespace

namespace {

// The content test read ahead on helper threads gives exactly the rows of the one-by-one walk:
// the same rows in the same order, also when the search is stopped part way.
class ContentReadAheadTest : public FindFixture {
protected:
    void TearDown() override
    {
        modBrowseList::SetSearchReadAhead(modBrowseList::SearchReadAhead::On);
        FindFixture::TearDown();
    }
    std::vector<string> search(modBrowseList::SearchReadAhead mode, const string& pattern, bool stopEarly)
    {
        modBrowseList::SetSearchReadAhead(mode);
        StopFind = false;
        list.RepaintEvery(stopEarly ? 7 : 64);
        list.Events().LoadProgress = [stopEarly] {
            if (stopEarly)
                StopFind = true;
        };
        EXPECT_TRUE(find(pattern));
        return found();
    }
};

TEST_F(ContentReadAheadTest, GivesTheRowsAndOrderOfTheSimpleWalk)
{
    // Folders larger than one batch of entries, nested, with the needle in every third file,
    // some across the block boundary, and a few large files that take longer to read.
    for (int d = 0; d < 3; ++d)
        for (int f = 0; f < 300; ++f) {
            const string dir = d == 0 ? "" : d == 1 ? "sub/" : "sub/deeper/";
            const bool has = f % 3 == 0;
            const std::size_t size = f % 50 == 0 ? 200000 : 100 + static_cast<std::size_t>(f);
            m_dir.writeFile(dir + "f" + std::to_string(f) + (f % 2 ? ".txt" : ".log"),
                            Contents(size, has ? (f % 50 == 0 ? B - 4 : 10) : 0, has ? "needle" : ""));
        }
    modBrowseList::SetContainsText("needle");
    modBrowseList::SetTextTest(true);
    modBrowseList::SetSizeTest(true);
    modBrowseList::SetSizeCriteria(0, 150000); // the large ones fail before their contents are read
    for (const string pattern : {"*.*", "*.txt"}) {
        for (const bool stopEarly : {false, true}) {
            const std::vector<string> simple = search(modBrowseList::SearchReadAhead::Off, pattern, stopEarly);
            const std::vector<string> ahead = search(modBrowseList::SearchReadAhead::On, pattern, stopEarly);
            EXPECT_EQ(ahead, simple) << pattern << (stopEarly ? " stopped" : "");
            EXPECT_FALSE(simple.empty());
            if (!stopEarly) {
                EXPECT_EQ(simple.size(), pattern == "*.*" ? 294u : 150u) << pattern;
            }
        }
    }
}

} // namespace
