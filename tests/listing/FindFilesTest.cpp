// The search walks on real folders: which entries become rows and in which order, exclusions,
// the size, attribute and date tests, links, stopping and all drives.
#include "FindFixture.h"

#include "listing/modFindFiles.h"
#include "platform/FileSystem.h"

#include <algorithm>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using std::string;
using std::vector;

namespace {

long IndexOf(const vector<string>& rows, const string& row)
{
    const auto it = std::find(rows.begin(), rows.end(), row);
    return it == rows.end() ? -1 : it - rows.begin();
}

bool StartsWith(const string& text, const string& start) { return text.compare(0, start.size(), start) == 0; }

class FindFiles : public FindFixture {
protected:
    // T:\ a.txt, b.log, one\ (c.txt, two\ (d.txt, e.log)), three\ (f.txt)
    void makeTree()
    {
        m_dir.writeFile("a.txt", "a");
        m_dir.writeFile("b.log", "bb");
        m_dir.writeFile("one/c.txt", "ccc");
        m_dir.writeFile("one/two/d.txt", "dddd");
        m_dir.writeFile("one/two/e.log", "eeeee");
        m_dir.writeFile("three/f.txt", "ffffff");
    }
};

TEST_F(FindFiles, EveryEntryWithSubfoldersEachFolderBeforeItsContents)
{
    makeTree();
    ASSERT_TRUE(find("*.*"));
    const vector<string> rows = found();
    vector<string> sorted = rows;
    std::sort(sorted.begin(), sorted.end());
    const vector<string> all = {"T:\\a.txt",           "T:\\b.log",    "T:\\one",
                                "T:\\one\\c.txt",      "T:\\one\\two", "T:\\one\\two\\d.txt",
                                "T:\\one\\two\\e.log", "T:\\three",    "T:\\three\\f.txt"};
    EXPECT_EQ(sorted, all);
    // Depth first: a folder's row comes right before its own contents, which come as one run.
    for (const string folder : {"T:\\one", "T:\\one\\two", "T:\\three"}) {
        const long at = IndexOf(rows, folder);
        long last = at;
        for (long i = 0; i < static_cast<long>(rows.size()); ++i)
            if (StartsWith(rows[i], folder + "\\")) {
                EXPECT_GT(i, at) << rows[i];
                last = std::max(last, i);
            }
        for (long i = at + 1; i <= last; ++i)
            EXPECT_TRUE(StartsWith(rows[i], folder + "\\")) << folder << " interrupted by " << rows[i];
    }
    EXPECT_EQ(list.CellText(FPath, list.RowAt(static_cast<int>(IndexOf(rows, "T:\\one\\two\\d.txt")))),
              "T:\\one\\two\\");
}

TEST_F(FindFiles, APatternSearchesFolderByFolderStartFolderFirst)
{
    makeTree();
    ASSERT_TRUE(find("*.TXT"));
    const vector<string> rows = found();
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0], "T:\\a.txt");
    // The folders in the collection's depth-first order: two's file right after one's.
    const long c = IndexOf(rows, "T:\\one\\c.txt"), d = IndexOf(rows, "T:\\one\\two\\d.txt");
    EXPECT_EQ(d, c + 1);
    EXPECT_NE(IndexOf(rows, "T:\\three\\f.txt"), -1);
    // The folder list itself: pre-order, the start folder first.
    modBrowseList::FileSearch search(modBrowseList::CurrentFindCriteria());
    const vector<string> folders = search.CollectFolders("T:\\");
    ASSERT_EQ(folders.size(), 4u);
    EXPECT_EQ(folders[0], "T:\\");
    EXPECT_EQ(IndexOf(folders, "T:\\one\\two\\"), IndexOf(folders, "T:\\one\\") + 1);
}

TEST_F(FindFiles, WithoutSubfoldersOnlyTheStartFolder)
{
    makeTree();
    modBrowseList::SetRecurse(false);
    for (const string pattern : {"*.*", "*.txt"}) {
        ASSERT_TRUE(find(pattern));
        vector<string> rows = found();
        std::sort(rows.begin(), rows.end());
        const vector<string> want = pattern == "*.*" ? vector<string>{"T:\\a.txt", "T:\\b.log", "T:\\one", "T:\\three"}
                                                     : vector<string>{"T:\\a.txt"};
        EXPECT_EQ(rows, want) << pattern;
    }
}

TEST_F(FindFiles, AnExcludedFolderGivesNothingOfItsOwnNorOfItsSubfolders)
{
    makeTree();
    struct Case {
        const char* pattern;
        const char* excluded; // typed in another case than on disk
        vector<string> want;
    };
    const Case cases[] = {
        {"*.*", "t:\\ONE\\", {"T:\\a.txt", "T:\\b.log", "T:\\one", "T:\\three", "T:\\three\\f.txt"}},
        {"*.txt", "T:\\One\\", {"T:\\a.txt", "T:\\three\\f.txt"}},
        {"*.txt", "T:\\one\\two\\", {"T:\\a.txt", "T:\\one\\c.txt", "T:\\three\\f.txt"}},
        {"*.txt", "T:\\", {}},
        {"*.*", "T:\\", {}},
    };
    for (const Case& c : cases) {
        modBrowseList::SetExcludeOn(true);
        modBrowseList::SetExcludeList(string(1, '\0') + "T:\\elsewhere\\" + '\0' + c.excluded + '\0');
        ASSERT_TRUE(find(c.pattern));
        vector<string> rows = found();
        std::sort(rows.begin(), rows.end());
        EXPECT_EQ(rows, c.want) << c.pattern << " without " << c.excluded;
        // The same list with exclusion off searches everything.
        modBrowseList::SetExcludeOn(false);
        ASSERT_TRUE(find(c.pattern));
        EXPECT_EQ(found().size(), string(c.pattern) == "*.*" ? 9u : 4u) << c.pattern;
    }
}

TEST_F(FindFiles, PatternDotSearchesEverything)
{
    makeTree();
    ASSERT_TRUE(find("."));
    EXPECT_EQ(found().size(), 9u);
    EXPECT_EQ(list.LastPattern(), "*.*");
}

TEST_F(FindFiles, SizeBoundsAreInclusiveOnTheWhole64BitSize)
{
    makeTree(); // files of 1 to 6 bytes
    const int big = ::open(m_dir.host("huge.bin").c_str(), O_CREAT | O_WRONLY, 0644);
    ASSERT_GE(big, 0);
    ASSERT_EQ(::ftruncate(big, 3LL << 30), 0); // 3 GiB, sparse
    ::close(big);
    struct Case {
        std::int64_t minimum, maximum;
        vector<string> want;
    };
    const Case cases[] = {
        {2, 4, {"T:\\b.log", "T:\\one\\c.txt", "T:\\one\\two\\d.txt"}},
        {6, 2147483647, {"T:\\three\\f.txt"}}, // a typed upper bound stops at 2 GB
        {6, modBrowseList::kNoSizeLimit, {"T:\\huge.bin", "T:\\three\\f.txt"}},
        {1LL << 31, modBrowseList::kNoSizeLimit, {"T:\\huge.bin"}},
    };
    modBrowseList::SetSizeTest(true);
    modBrowseList::SetAttrTest(true);
    modBrowseList::SetAttrCriteria(0, platform::FILE_ATTRIBUTE_DIRECTORY); // folders have size 0
    for (const Case& c : cases) {
        modBrowseList::SetSizeCriteria(c.minimum, c.maximum);
        ASSERT_TRUE(find("*.*"));
        vector<string> rows = found();
        std::sort(rows.begin(), rows.end());
        EXPECT_EQ(rows, c.want) << c.minimum << ".." << c.maximum;
    }
}

TEST_F(FindFiles, AttributeMasksRequireAndExclude)
{
    makeTree();
    m_dir.writeFile(".hidden.txt", "h");
    m_dir.makeDir(".cache");
    ASSERT_EQ(::chmod(m_dir.host("a.txt").c_str(), 0444), 0);
    struct Case {
        std::uint32_t required, excluded;
        vector<string> want;
    };
    using namespace platform;
    const Case cases[] = {
        {FILE_ATTRIBUTE_HIDDEN, 0, {"T:\\.cache", "T:\\.hidden.txt"}},
        {FILE_ATTRIBUTE_HIDDEN, FILE_ATTRIBUTE_DIRECTORY, {"T:\\.hidden.txt"}},
        {FILE_ATTRIBUTE_DIRECTORY, FILE_ATTRIBUTE_HIDDEN, {"T:\\one", "T:\\one\\two", "T:\\three"}},
        {FILE_ATTRIBUTE_READONLY, 0, {"T:\\a.txt"}},
    };
    modBrowseList::SetAttrTest(true);
    for (const Case& c : cases) {
        modBrowseList::SetAttrCriteria(c.required, c.excluded);
        ASSERT_TRUE(find("*.*"));
        vector<string> rows = found();
        std::sort(rows.begin(), rows.end());
        EXPECT_EQ(rows, c.want) << c.required << "/" << c.excluded;
    }
    ::chmod(m_dir.host("a.txt").c_str(), 0644);
}

// Sets a file's last-write time to a UTC time in whole seconds plus nanoseconds.
void SetWriteTime(const string& host, std::int64_t unixSeconds, long nanoseconds)
{
    const struct timespec times[2] = {{0, UTIME_OMIT}, {static_cast<time_t>(unixSeconds), nanoseconds}};
    ASSERT_EQ(::utimensat(AT_FDCWD, host.c_str(), times, 0), 0);
}

TEST_F(FindFiles, DateRangeWidensItsUpperEndAndTheNotFlagTurnsItOver)
{
    constexpr std::int64_t noon = 1700049600; // 2023-11-15 12:00:00 UTC
    constexpr std::int64_t day = 86400;
    const struct {
        const char* name;
        std::int64_t seconds;
        long nanoseconds;
    } files[] = {{"older.txt", noon - 2 * day, 0},
                 {"morning.txt", noon - 6 * 3600, 0},
                 {"half.txt", noon, 500000000},
                 {"late.txt", noon + 1, 0},
                 {"newer.txt", noon + 2 * day, 0}};
    for (const auto& f : files)
        SetWriteTime(m_dir.writeFile(f.name, "x"), f.seconds, f.nanoseconds);
    const platform::FileTime from = platform::UnixToFileTime(noon - day, 0);
    const platform::FileTime to = platform::UnixToFileTime(noon, 0); // 12:00:00 exactly
    modBrowseList::SetDateCriteria(from, to, "m");
    modBrowseList::SetDateTest(true);

    ASSERT_TRUE(find("*.txt"));
    vector<string> rows = found();
    std::sort(rows.begin(), rows.end());
    EXPECT_EQ(rows, (vector<string>{"T:\\half.txt", "T:\\morning.txt"}));

    modBrowseList::SetDateNot(true);
    ASSERT_TRUE(find("*.txt"));
    rows = found();
    std::sort(rows.begin(), rows.end());
    EXPECT_EQ(rows, (vector<string>{"T:\\late.txt", "T:\\newer.txt", "T:\\older.txt"}));

    // A kind the engine does not know passes nothing, with or without the not flag.
    modBrowseList::SetDateCriteria(from, to, "x");
    ASSERT_TRUE(find("*.txt"));
    EXPECT_TRUE(found().empty());
}

TEST_F(FindFiles, AZeroRangeFindsOnlyUnknownTimes)
{
    m_dir.writeFile("a.txt", "x");
    // Creation times are unknown where the file system keeps no birth time; last-write times
    // are always known, so a zero range on them finds nothing.
    modBrowseList::SetDateCriteria(0, 0, "m");
    modBrowseList::SetDateTest(true);
    ASSERT_TRUE(find("*.*"));
    EXPECT_TRUE(found().empty());
    modBrowseList::SetDateNot(true);
    ASSERT_TRUE(find("*.*"));
    EXPECT_EQ(found(), vector<string>{"T:\\a.txt"});
}

TEST_F(FindFiles, LinkedFoldersBecomeRowsButAreNeverEntered)
{
    makeTree();
    ASSERT_EQ(::symlink("..", m_dir.host("one/up").c_str()), 0);
    ASSERT_EQ(::symlink(m_dir.path().c_str(), m_dir.host("three/root").c_str()), 0);
    for (const string pattern : {"*.*", "*.txt"}) {
        ASSERT_TRUE(find(pattern));
        const vector<string> rows = found();
        EXPECT_EQ(rows.size(), pattern == "*.*" ? 11u : 4u) << pattern;
        for (const string& row : rows)
            EXPECT_EQ(row.find("\\up\\"), string::npos) << row;
        if (pattern == "*.*") {
            EXPECT_NE(IndexOf(rows, "T:\\one\\up"), -1);
        }
    }
}

TEST_F(FindFiles, AStopEndsTheDescentsAndKeepsTheRowsFound)
{
    makeTree();
    list.RepaintEvery(1);
    list.Events().LoadProgress = [] { StopFind = true; };
    // Without a pattern the start folder, already open, is still read to its end.
    ASSERT_TRUE(find("*.*"));
    vector<string> rows = found();
    std::sort(rows.begin(), rows.end());
    EXPECT_EQ(rows, (vector<string>{"T:\\a.txt", "T:\\b.log", "T:\\one", "T:\\three"}));
    // With a pattern the collected folders end after the first one.
    StopFind = false;
    ASSERT_TRUE(find("*.txt"));
    EXPECT_EQ(found(), vector<string>{"T:\\a.txt"});
}

TEST_F(FindFiles, AllDrivesSearchesEveryFixedRootInTurn)
{
    testsupport::TempDir second;
    testsupport::ScopedEnv env("VEXLOR_DRIVES", "T:=" + m_dir.path() + ";U:=" + second.path());
    platform::ReloadDriveMap();
    m_dir.writeFile("a.txt");
    second.writeFile("sub/b.txt");
    loader.SetFixedDrivesSource([] { return vector<string>{"T:\\", "U:\\"}; });
    ASSERT_TRUE(find("*.txt", "Computer", AllDrives::Yes));
    EXPECT_EQ(found(), (vector<string>{"T:\\a.txt", "U:\\sub\\b.txt"}));
    // A look-in that is no folder without all drives lists nothing and keeps the rows.
    EXPECT_FALSE(find("*.txt", "Computer", AllDrives::No));
    EXPECT_EQ(list.RowCount(), 2);
}

TEST_F(FindFiles, UnreadableFoldersAreSkippedSilently)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root reads every folder";
    makeTree();
    ASSERT_EQ(::chmod(m_dir.host("one").c_str(), 0), 0);
    ASSERT_TRUE(find("*.txt"));
    vector<string> rows = found();
    std::sort(rows.begin(), rows.end());
    EXPECT_EQ(rows, (vector<string>{"T:\\a.txt", "T:\\three\\f.txt"}));
    ::chmod(m_dir.host("one").c_str(), 0755);
}

// The folders read ahead on helper threads give exactly the rows of the simple walk: the same
// rows in the same order, the same pauses for input, the stops at the same row, for both walks, with and without
// subfolders, exclusions, links and folders far larger and deeper than the helpers' first reads.
class FindReadAhead : public FindFiles {
protected:
    void TearDown() override
    {
        modBrowseList::SetSearchReadAhead(modBrowseList::SearchReadAhead::On);
        FindFiles::TearDown();
    }
    // The rows in order, and then how often the list paused for input on the way.
    vector<string> search(modBrowseList::SearchReadAhead mode, const string& pattern, bool stopEarly)
    {
        modBrowseList::SetSearchReadAhead(mode);
        StopFind = false;
        list.RepaintEvery(stopEarly ? 5 : 64);
        int pauses = 0;
        list.Events().LoadProgress = [&] {
            if (++pauses == 3 && stopEarly)
                StopFind = true;
        };
        EXPECT_TRUE(find(pattern));
        list.Events().LoadProgress = nullptr;
        vector<string> rows = found();
        rows.push_back(std::to_string(pauses) + " pauses");
        return rows;
    }
};

TEST_F(FindReadAhead, GivesTheRowsAndOrderOfTheSimpleWalk)
{
    makeTree();
    // A wide folder whose subfolders lie between its files, each with a few levels below.
    for (int f = 0; f < 300; ++f)
        m_dir.writeFile("wide/f" + std::to_string(f) + (f % 3 ? ".txt" : ".log"), "x");
    for (int d = 0; d < 20; ++d)
        for (const string sub : {"", "/x", "/x/y", "/x/y/z"})
            m_dir.writeFile("wide/d" + std::to_string(d) + sub + "/n" + std::to_string(d) + ".txt", "y");
    m_dir.writeFile("wide/d3/x/.hidden.txt");
    ASSERT_EQ(::symlink("..", m_dir.host("wide/d1/up").c_str()), 0);
    ASSERT_EQ(::symlink(m_dir.host("one").c_str(), m_dir.host("wide/d2/one.txt").c_str()), 0);
    ASSERT_EQ(::symlink("missing", m_dir.host("wide/dangling.txt").c_str()), 0);
    m_dir.writeFile("wide/back\\slash/in.txt");

    struct Case {
        const char* pattern;
        bool recurse;
        bool exclusionOn;
    } const cases[] = {
        {"*.*", true, false},    {"*.txt", true, false}, {"*", true, false},  {"d?", true, false},
        {"*.txt", false, false}, {"*.*", false, false},  {"*.*", true, true}, {"*.TXT", true, true},
    };
    const string excluded = string(1, '\0') + "T:\\WIDE\\d4\\" + '\0' + "T:\\wide\\d7\\x\\" + '\0';
    for (const Case& c : cases) {
        modBrowseList::SetRecurse(c.recurse);
        modBrowseList::SetExcludeOn(c.exclusionOn);
        modBrowseList::SetExcludeList(excluded);
        for (const bool stopEarly : {false, true}) {
            const vector<string> simple = search(modBrowseList::SearchReadAhead::Off, c.pattern, stopEarly);
            const vector<string> ahead = search(modBrowseList::SearchReadAhead::On, c.pattern, stopEarly);
            const string what = string(c.pattern) + (c.recurse ? " subfolders" : "") +
                                (c.exclusionOn ? " excluding" : "") + (stopEarly ? " stopped" : "");
            EXPECT_EQ(ahead, simple) << what;
            EXPECT_GT(simple.size(), 1u) << what << ": rows, not only the pauses";
        }
    }
    // The cases reach what they are meant to: everything once, the excluded folders left out.
    modBrowseList::SetExcludeOn(false);
    modBrowseList::SetRecurse(true);
    // The first tree, wide itself, its files, d0 to d19 with three levels of one file each, the
    // hidden file, the three links and the folder with a backslash (a row, never entered); last,
    // the pauses.
    EXPECT_EQ(search(modBrowseList::SearchReadAhead::On, "*.*", false).size(),
              9u + 1u + 300u + 20u * 8u + 1u + 3u + 1u + 1u);
    modBrowseList::SetExcludeOn(true);
    const vector<string> rows = search(modBrowseList::SearchReadAhead::On, "*.txt", false);
    EXPECT_EQ(IndexOf(rows, "T:\\wide\\d4\\n4.txt"), -1);
    EXPECT_EQ(IndexOf(rows, "T:\\wide\\d7\\x\\n7.txt"), -1);
    EXPECT_NE(IndexOf(rows, "T:\\wide\\d7\\n7.txt"), -1);
}

} // namespace
