// The folder listing on real folders: which entries become rows, their names, kinds and cells,
// stopping a listing, and the list's loading cycle around it.
#include "listing/modBrowseList.h"

#include "fileinfo/Globals.h"
#include "platform/Drives.h"
#include "platform/MessageBox.h"
#include "platform/ShellInfo.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using std::string;

namespace {

enum Col { Name = 0, Size = 1, Type = 2, Created = 3, Modified = 4, Accessed = 5, Attr = 6 };

class BrowseList : public ::testing::Test {
protected:
    // m_env needs the path of m_dir, and the map is read again only once the variable is set, so
    // that T: leads to this test's own temporary folder and C: to the host root.
    BrowseList() : m_env("VEXLOR_DRIVES", "C:=/;T:=" + m_dir.path()) { platform::ReloadDriveMap(); }
    ~BrowseList() override { platform::ReloadDriveMap(); }

    void SetUp() override
    {
        const char* titles[] = {"Name", "Size", "Type", "Created", "Modified", "Accessed", "Attr"};
        const char* formats[] = {"", "n10", "", "d", "d", "d", ""};
        list.SetLoader(&loader);
        list.SortFoldersApart(true);
        list.KeepSort(true);
        list.ResetFieldMap();
        // Column f takes the map entry of field f, so the Col values index columns and fields
        // alike; the flag is true for Size alone.
        for (int f = 0; f < 7; ++f)
            list.AddColumn(titles[f], formats[f], 60, f == 1, list.FieldMapEntry(f));
    }

    bool load(const string& folder = "T:\\")
    {
        int flags = 0;
        return list.LoadJob(ListJob::Browse, folder, "*.*", AllDrives::No, flags);
    }
    // Storage row of a name, -1 when not listed.
    int rowOf(const string& name) const
    {
        // A storage row is not a display position: PositionOf turns a row into its position and
        // RowAt turns a position into its row.
        for (int r = 0; r < list.RowCount(); ++r)
            if (list.Name(r) == name)
                return r;
        return -1;
    }

    // Declaration order matters: m_env reads m_dir.path() while it is constructed, and list, which
    // was given the address of loader, is destroyed before it.
    testsupport::TempDir m_dir;
    testsupport::ScopedEnv m_env;
    modBrowseList::BrowseLoader loader;
    ListModel list;
};

TEST_F(BrowseList, EveryEntryButDotAndDotDotBecomesOneRow)
{
    m_dir.writeFile("a.txt", "12345");
    m_dir.writeFile(".hidden");
    m_dir.makeDir("sub");
    ASSERT_TRUE(load());
    EXPECT_EQ(list.RowCount(), 3);
    EXPECT_EQ(rowOf("."), -1);
    EXPECT_EQ(rowOf(".."), -1);
    const int file = rowOf("a.txt");
    ASSERT_GE(file, 0);
    EXPECT_EQ(list.NumberValue(Size, file), 5u);
    EXPECT_EQ(list.KindPrefix(file), '1');
    EXPECT_NE(list.DateValue(Modified, file), 0u);
    EXPECT_EQ(list.CellText(Attr, file)[4], 'A');
    // The leading dot alone makes the entry hidden. Only the R and H places are compared, which
    // leaves the other three letters open.
    EXPECT_EQ(list.CellText(Attr, rowOf(".hidden")).substr(0, 2), "-H");
    EXPECT_EQ(list.ListedFolder(), "T:\\");
    // GetPath expects a display position, so the storage row has to go through PositionOf first.
    EXPECT_EQ(list.GetPath(PathPart::Full, list.PositionOf(file)), "T:\\a.txt");
    EXPECT_EQ(list.SystemImageList(), platform::ImageListHandle(platform::IconSize::Small));
}

TEST_F(BrowseList, FolderRowHasAnEmptySizeAndTheDirectoryLetter)
{
    m_dir.makeDir("Docs");
    ASSERT_TRUE(load());
    const int row = rowOf("Docs");
    ASSERT_GE(row, 0);
    // A folder's size is a blank cell, which is a different state from a file of zero bytes.
    EXPECT_EQ(list.StateOf(Size, row), CellState::Blank);
    EXPECT_EQ(list.CellText(Attr, row), "---D-");
    EXPECT_EQ(list.EncodedCell(Modified, row)[0], '9');
    // The encoded name is the kind digit, the name and a NUL: 1 + 4 + 1 = 6 characters. The
    // explicit length keeps the NUL, where a plain literal would end before it. Files carry the
    // kind digit 1 instead of 0.
    EXPECT_EQ(list.EncodedCell(Name, row).substr(0, 6), string("0Docs\0", 6));
}

struct ShortcutCase {
    const char* file;
    const char* row;
    std::uint16_t drawStyle;
};

TEST_F(BrowseList, ShortcutNamesKeepTheirExtensionAndGetTheOverlay)
{
    // Setup.PIF is expected as Setup.pif, so rows are looked up by the row text and not by the
    // file name. The three shortcut kinds carry draw style 512, an ordinary file 0.
    const ShortcutCase cases[] = {{"Readme.lnk", "Readme.lnk", 512},
                                  {"Setup.PIF", "Setup.pif", 512},
                                  {"Site.url", "Site.url", 512},
                                  {"notes.txt", "notes.txt", 0}};
    for (const ShortcutCase& c : cases)
        m_dir.writeFile(c.file);
    ASSERT_TRUE(load());
    for (const ShortcutCase& c : cases) {
        const int row = rowOf(c.row);
        ASSERT_GE(row, 0) << c.file;
        EXPECT_EQ(list.Tag(row).drawStyle, c.drawStyle) << c.file;
        EXPECT_EQ(list.Tag(row).source, 1) << c.file;
    }
}

TEST_F(BrowseList, ANameThatIsNotUtf8SurvivesByteForByte)
{
    // Neither byte is valid here: 0xE9 would need continuation bytes but is followed by a dash,
    // and 0xFF never occurs in UTF-8. The dash and the dot also end the hex escapes.
    const string name = "caf\xE9-\xFF.txt";
    m_dir.writeFile(name, "x");
    ASSERT_TRUE(load());
    const int row = rowOf(name);
    ASSERT_GE(row, 0);
    EXPECT_EQ(list.GetPath(PathPart::Full, list.PositionOf(row)), "T:\\" + name);
    list.SortBy(Name, SortToggle::Toggle);
    EXPECT_EQ(list.Name(list.RowAt(0)), name);
}

TEST_F(BrowseList, ASymbolicLinkIsOneEntryWithTheOverlay)
{
    m_dir.writeFile("target.txt", "abc");
    // The link text is relative, so it resolves inside the same folder. It is 10 characters long,
    // which tells the link's own length apart from the 3 bytes of its target.
    ASSERT_EQ(::symlink("target.txt", m_dir.host("link").c_str()), 0);
    ASSERT_TRUE(load());
    EXPECT_EQ(list.RowCount(), 2);
    const int row = rowOf("link");
    ASSERT_GE(row, 0);
    EXPECT_EQ(list.Tag(row).drawStyle, 512);
    EXPECT_EQ(list.NumberValue(Size, row), 3u); // the target's size
}

TEST_F(BrowseList, StopListingEndsTheListingAfterTheCurrentEntry)
{
    for (int i = 0; i < 20; ++i)
        m_dir.writeFile("f" + std::to_string(i));
    // The progress event comes after every fourth row, so the stop request is raised at row 4 and
    // the other 16 files are never added. The load still counts as successful.
    list.RepaintEvery(4);
    list.Events().LoadProgress = [] { StopListing = true; }; // a new folder was chosen
    ASSERT_TRUE(load());
    EXPECT_EQ(list.RowCount(), 4);
    EXPECT_FALSE(ListBusy);
}

TEST_F(BrowseList, AMissingFolderChangesNothingAndRaisesNoEvent)
{
    m_dir.writeFile("keep.txt");
    list.SortColumn(Size);
    ASSERT_TRUE(load());
    // The handlers are set after the good load, so only events of the failing one can be counted.
    int events = 0;
    list.Events().StatusObjects = [&](const string&) { ++events; };
    list.Events().StatusBytes = [&](const string&, std::int32_t) { ++events; };
    EXPECT_FALSE(load("T:\\no such folder"));
    EXPECT_EQ(list.RowCount(), 1);
    EXPECT_EQ(list.Name(0), "keep.txt");
    EXPECT_EQ(list.ListedFolder(), "T:\\");
    EXPECT_EQ(list.SortColumn(), Size);
    EXPECT_EQ(events, 0);
}

TEST_F(BrowseList, LoadingSortsAgainByTheSortColumnAndReloadSeesNewEntries)
{
    m_dir.writeFile("b", "22");
    m_dir.writeFile("a", "333");
    m_dir.writeFile("c", "1");
    // The sort direction is a flag combined with the column number. Sizes 3, 2 and 1 for a, b and
    // c give the order a, b, c.
    list.SortColumn(Size | kSortDescending);
    int flags = 0;
    // The pattern "." is taken as "*.*", which is also what LastPattern then reports.
    ASSERT_TRUE(list.LoadJob(ListJob::Browse, "T:\\", ".", AllDrives::No, flags));
    EXPECT_TRUE(flags & RedrawHeader);
    EXPECT_EQ(list.LastPattern(), "*.*");
    EXPECT_EQ(list.Name(list.RowAt(0)), "a");
    EXPECT_EQ(list.Name(list.RowAt(2)), "c");
    // With 4 bytes, d is now the largest, so it comes first only if Reload both reads the folder
    // again and repeats the descending sort.
    m_dir.writeFile("d", "4444");
    ASSERT_TRUE(list.Reload());
    EXPECT_EQ(list.RowCount(), 4);
    EXPECT_EQ(list.Name(list.RowAt(0)), "d");
    EXPECT_EQ(list.CursorPos(), 0);
}

TEST_F(BrowseList, AddSingleFileAppendsOneNamedEntry)
{
    ASSERT_TRUE(load());
    m_dir.writeFile("new.txt", "12");
    modBrowseList::AddSingleFile(list, "T:\\", "new.txt");
    // A name that does not exist adds no row, so the count stays at one.
    modBrowseList::AddSingleFile(list, "T:\\", "missing.txt");
    ASSERT_EQ(list.RowCount(), 1);
    EXPECT_EQ(list.Name(0), "new.txt");
    EXPECT_EQ(list.NumberValue(Size, 0), 2u);
}

TEST_F(BrowseList, AnEmptyDriveRootListsNothingAndShowsTheSystemText)
{
    std::vector<platform::MessageBoxRequest> shown;
    auto previous = platform::SetMessagePresenter([&](const platform::MessageBoxRequest& r) {
        shown.push_back(r);
        return int(platform::IDOK);
    });
    const bool loaded = load(); // T: is the empty temporary folder: a root has no "." and ".."
    // The presenter refers to the local vector, so the previous one is put back before any
    // assertion can leave the test early.
    platform::SetMessagePresenter(previous);
    EXPECT_TRUE(loaded);
    EXPECT_EQ(list.RowCount(), 0);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, "The system cannot find the file specified.\r\n");
    EXPECT_TRUE(shown[0].style & platform::MB_ICONERROR);
}

TEST_F(BrowseList, DrivesRowPathIsTheDriveRoot)
{
    int flags = 0;
    ASSERT_TRUE(list.LoadJob(ListJob::Drives, "", "", AllDrives::No, flags));
    // In the Drives job a stored name starts with the drive letter, ahead of the text to display,
    // and the path is built as that letter plus ":\".
    list.AddRow("CLocal Disk (C:)", 0, 0);
    EXPECT_EQ(list.GetPath(PathPart::Full, -1), "C:\\");
}

TEST(AttributeText, FiveLettersOrDashes)
{
    // Letters stand in the fixed order R, H, S, D, A for bits 1, 2, 4, 16 and 32, with a dash for
    // a clear bit. 0x37 is 1 + 2 + 4 + 16 + 32, so it gives all five.
    const struct {
        std::uint32_t attributes;
        const char* text;
    } cases[] = {{0x20, "----A"}, {0x01 | 0x02, "RH---"}, {0x10, "---D-"}, {0x37, "RHSDA"}, {0, "-----"}};
    for (const auto& c : cases) {
        platform::FindRecord record;
        record.attributes = c.attributes;
        EXPECT_EQ(modBrowseList::AttributeText(record), c.text) << c.attributes;
    }
    std::array<std::uint32_t, 5> bits{};
    modBrowseList::GetAttributeBits(bits);
    EXPECT_EQ(bits, (std::array<std::uint32_t, 5>{1, 2, 4, 16, 32}));
}

} // namespace
