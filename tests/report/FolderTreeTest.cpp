// The tree report and the path helpers it is built from.
#include "ReportFixture.h"

#include "fileinfo/Globals.h"
#include "report/modFolderReport.h"

#include <QTimer>

using std::string;

namespace {

// Gives the tree tests their suite name; setup and helpers are the fixture's.
class FolderTree : public ReportFixture {};

// Three two-byte characters and a blank: 7 bytes but 4 characters, as wide as the indentation of
// one level.
const string kDots = "\xC2\xB7\xC2\xB7\xC2\xB7 ";

TEST_F(FolderTree, RecursiveTreeIndentsFourBlanksPerLevel)
{
    folder("Data/Backup");
    folder("Data/Archive/1998");
    file("Data/Archive/notes.txt", 1);
    modFolderReport::FolderReportOptions options;
    options.recurse = true;
    options.treeOnly = true;
    // The option treeOnly turns the listing call into the tree report. Files such as "notes.txt"
    // do not appear, and "Archive" comes before "Backup" although it was created later.
    EXPECT_EQ(modFolderReport::FolderReportText("T:\\Data\\", options),
              "T:\\Data\r\n" + kDots + "Archive\r\n    " + kDots + "1998\r\n" + kDots + "Backup\r\n");
}

TEST_F(FolderTree, WithoutRecurseOnlyTheDirectSubfoldersWithoutIndentation)
{
    folder("Data/b/inner");
    folder("Data/A");
    // "inner" lies one level deeper and is left out. The heading drops the trailing backslash of
    // the path passed in.
    EXPECT_EQ(modFolderReport::FolderTreeText("T:\\Data\\", false), "T:\\Data\r\n" + kDots + "A\r\n" + kDots + "b\r\n");
}

TEST_F(FolderTree, DriveRootIsNamedWithoutBackslash)
{
    folder("One/Two");
    // Stripping the backslash leaves "T:" as the heading, and the first level starts without
    // indentation just as below an ordinary folder.
    EXPECT_EQ(modFolderReport::FolderTreeText("T:\\", true), "T:\r\n" + kDots + "One\r\n    " + kDots + "Two\r\n");
    EXPECT_EQ(modFolderReport::FolderTreeText("T:\\", false), "T:\r\n" + kDots + "One\r\n");
}

TEST_F(FolderTree, EveryFolderStaysUnderItsParentWhateverItsSiblingsAreCalled)
{
    // Sorted as whole texts, "A B" and "A-1" would land between "A" and "A\C" (a blank and a
    // hyphen sort before a backslash) and C would seem to belong to them.
    folder("T/A/C");
    folder("T/A B");
    folder("T/A-1");
    // Siblings are ordered among themselves and each is followed by its own subfolders at once, so
    // C comes directly below A. Then "A B" precedes "A-1", as a blank sorts before a hyphen.
    EXPECT_EQ(modFolderReport::FolderTreeText("T:\\T\\", true),
              "T:\\T\r\n" + kDots + "A\r\n    " + kDots + "C\r\n" + kDots + "A B\r\n" + kDots + "A-1\r\n");
}

TEST_F(FolderTree, EscapeDoesNotStopATreeReport)
{
    folder("E/x");
    folder("E/y");
    QTimer::singleShot(0, [] { StopReport = true; });
    modFolderReport::FolderReportOptions options;
    options.treeOnly = true;
    // The same timer cuts a listing report short after its first entry; here both folders must
    // still come out.
    EXPECT_EQ(modFolderReport::FolderReportText("T:\\E\\", options), "T:\\E\r\n" + kDots + "x\r\n" + kDots + "y\r\n");
}

TEST(ReportPaths, CountInnerBackslashesAndStripTrailingBackslash)
{
    // A backslash at the very end is not counted, and "last" is the position, counted from 1, of
    // the last one that is. In "C:\Data\Old" they stand at 3 and 8, giving 2 and 8; in "C:\Data\"
    // the one at 8 is the end, leaving 1 and 3. Stripping removes a single backslash, even from a
    // doubled end.
    struct Case {
        const char* path;
        int count;
        std::size_t last;
        const char* stripped;
    } cases[] = {
        {"C:\\Data\\Old", 2, 8, "C:\\Data\\Old"},
        {"C:\\Data\\", 1, 3, "C:\\Data"},
        {"C:\\", 0, 0, "C:"},
        {"C:", 0, 0, "C:"},
        {"", 0, 0, ""},
        {"C:\\a\\\\", 2, 5, "C:\\a\\"},
    };
    for (const Case& c : cases) {
        // Starts at a value no case expects, so a path without inner backslashes passes only if
        // the function itself sets 0.
        std::size_t last = 99;
        EXPECT_EQ(modFolderReport::CountInnerBackslashes(c.path, last), c.count) << c.path;
        EXPECT_EQ(last, c.last) << c.path;
        EXPECT_EQ(modFolderReport::StripTrailingBackslash(c.path), c.stripped) << c.path;
    }
}

TEST(ReportPaths, SortTextRangeSortsOnlyItsRangeWithoutRegardToCase)
{
    std::vector<string> list{"z", "delta", "Bravo", "alpha", "Charlie", "a"};
    // Both bounds are indexes from 0 and belong to the range: items 1 to 4 are sorted, while "z"
    // and "a" keep their places at the ends. Comparing bytes would put "Charlie" before "alpha".
    modFolderReport::SortTextRange(list, 1, 4);
    EXPECT_EQ(list, (std::vector<string>{"z", "alpha", "Bravo", "Charlie", "delta", "a"}));
}

} // namespace
