// The listing report on real folders: the fixed-width lines, the blocks and their order, the
// version column, entries that vanish, folders that cannot be read, and a stopped report.
#include "ReportFixture.h"

#include "fileinfo/Globals.h"
#include "report/modFolderReport.h"

#include "support/ProcessRun.h"

#include <QTimer>

#include <filesystem>
#include <sys/stat.h>

using modFolderReport::FolderReportOptions;
using modFolderReport::FolderReportText;
using std::string;

namespace {

// A complete block starts and ends with a line of "=", and lines of "-" fence its entries. The
// tests compare whole lines, so a rule of any length but 80 fails them.
const string kEquals(80, '=');
const string kDashes(80, '-');

FolderReportOptions Recursive()
{
    FolderReportOptions options;
    options.recurse = true;
    return options;
}

// The folder paths of the blocks' header lines, in order.
std::vector<string> BlockFolders(const string& text)
{
    std::vector<string> folders;
    const auto lines = CrLfLines(text);
    // Starts at 1 because the test looks back one line. Where two blocks meet, the second rule
    // also follows a rule but does not end in "*.*", so it is passed over. Cutting three
    // characters leaves the path with its backslash: "T:\R\A\*.*" gives "T:\R\A\".
    for (std::size_t i = 1; i < lines.size(); ++i)
        if (lines[i - 1] == kEquals && lines[i].size() > 3 && lines[i].ends_with("*.*"))
            folders.push_back(lines[i].substr(0, lines[i].size() - 3));
    return folders;
}

// Adds nothing to the fixture; TEST_F takes the suite's name from it.
class FolderReport : public ReportFixture {};

TEST_F(FolderReport, BlockOfAFolderWithOneSubfolderAndTwoFiles)
{
    folder("Data");
    folder("Data/Archive");
    file("Data/report.doc", 12288, "1999-12-02 09:15:40");
    copyData("lz32.dll", "Data/setup.dll", "1999-11-30 23:01:05");
    touch("Data/Archive", "1999-03-14 18:02:11");

    // Names fill 30 columns and sizes end at column 43, in the summary line too. The sum is 12,288
    // + 12,288 = 24,576: the subfolder is counted but adds no bytes.
    const string expected =
        kEquals + "\r\n" + "T:\\Data\\*.*\r\n" + kDashes + "\r\n" +
        "Archive                       <DIR>           3/14/99 6:02:11 PM\r\n"
        "report.doc                           12,288   12/2/99 9:15:40 AM\r\n"
        "setup.dll                            12,288   11/30/99 11:01:05 PM   ver 5.1.2600.2180\r\n" +
        kDashes + "\r\n" + "2 file(s), 1 folder(s)               24,576 bytes   " + todayTag() + "\r\n" + kEquals +
        "\r\n";
    EXPECT_EQ(FolderReportText("T:\\Data\\", {}), expected);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(FolderReport, FieldsKeepTheirWidthsForLongNamesMidnightAndLargeSizes)
{
    folder("F");
    file("F/a name that is longer than thirty characters.txt", 5);
    file("F/midnight.txt", 1, "2001-06-01 00:00:00");
    const auto lines = CrLfLines(FolderReportText("T:\\F\\", {}));
    ASSERT_GE(lines.size(), 5u);
    // Cut to 30 characters and straight into the size field.
    EXPECT_EQ(lines[3], "a name that is longer than thi            5   12/2/99 9:15:40 AM");
    // The time is shown at midnight too.
    EXPECT_EQ(lines[4], "midnight.txt                              1   6/1/01 12:00:00 AM");
}

TEST_F(FolderReport, NonAsciiNamesArePaddedByCharacters)
{
    folder("U");
    file("U/\xC3\x84pfel.txt", 3);
    const auto lines = CrLfLines(FolderReportText("T:\\U\\", {}));
    ASSERT_GE(lines.size(), 4u);
    // The name has 9 characters but 10 bytes in UTF-8. Padding to 30 takes 21 blanks by
    // characters; counted in bytes it would be 20, and the size would stand one column too far
    // left.
    EXPECT_EQ(lines[3], "\xC3\x84pfel.txt" + string(21, ' ') + "            3   12/2/99 9:15:40 AM");
}

TEST_F(FolderReport, EmptyFolderSaysNoObjectsRightAfterTheRule)
{
    folder("Empty");
    // With no entries the second line of "-" and the summary are left out, so the closing rule
    // follows the "(no objects)" line directly.
    const string expected = kEquals + "\r\nT:\\Empty\\*.*\r\n" + kDashes + "\r\n(no objects)\r\n" + kEquals + "\r\n";
    EXPECT_EQ(FolderReportText("T:\\Empty\\", {}), expected);
}

TEST_F(FolderReport, EntriesAreSortedWithoutRegardToCaseFilesAndFoldersMixed)
{
    folder("S");
    file("S/beta.txt", 1);
    folder("S/Alpha");
    file("S/Gamma.txt", 1);
    folder("S/delta");
    const auto lines = CrLfLines(FolderReportText("T:\\S\\", {}));
    ASSERT_GE(lines.size(), 7u);
    // Comparing bytes would put "Gamma.txt" before "beta.txt", as capitals sort first; listing
    // folders first would put "delta" second. Only the mixed order without regard to case gives
    // this list.
    const char* expected[] = {"Alpha", "beta.txt", "delta", "Gamma.txt"};
    // Entries begin at index 3, after the rule, the header and the dashes. Cutting at the first
    // blank yields the whole name only because none of these names contains one.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(lines[3 + i].substr(0, lines[3 + i].find(' ')), expected[i]);
}

TEST_F(FolderReport, RecursiveBlocksFollowTheirParentsDepthFirst)
{
    folder("R");
    folder("R/A");
    folder("R/A/Deep");
    folder("R/A/Deep/Deeper");
    folder("R/B");
    file("R/A/Deep/x.txt", 7);
    const string text = FolderReportText("T:\\R\\", Recursive());
    const auto blocks = BlockFolders(text);
    // One block for each of R, A, Deep, Deeper and B. It has to be an ASSERT, since the first
    // block is indexed next.
    ASSERT_EQ(blocks.size(), 5u);
    EXPECT_EQ(blocks[0], "T:\\R\\");
    // Siblings come in the file system's order; a folder's subfolders right after it.
    const auto at = [&](const string& f) { return std::find(blocks.begin(), blocks.end(), f) - blocks.begin(); };
    EXPECT_EQ(at("T:\\R\\A\\Deep\\"), at("T:\\R\\A\\") + 1);
    EXPECT_EQ(at("T:\\R\\A\\Deep\\Deeper\\"), at("T:\\R\\A\\Deep\\") + 1);
    // Two blocks meet with two lines of "=".
    EXPECT_NE(text.find(kEquals + "\r\n" + kEquals + "\r\n"), string::npos);
    // Without recurse: one block only.
    EXPECT_EQ(BlockFolders(FolderReportText("T:\\R\\", {})).size(), 1u);
}

TEST_F(FolderReport, LinkedFoldersAreListedButNotWalked)
{
    folder("L");
    folder("L/Real");
    file("L/Real/inside.txt", 1);
    // The link points back to the folder that holds it, so a walk that followed links would come
    // round to L again and again.
    ASSERT_EQ(symlink(dir.host("L").c_str(), dir.host("L/Loop").c_str()), 0);
    const string text = FolderReportText("T:\\L\\", Recursive());
    const auto blocks = BlockFolders(text);
    EXPECT_EQ(blocks, (std::vector<string>{"T:\\L\\", "T:\\L\\Real\\"}));
    EXPECT_NE(text.find("Loop                          <DIR>"), string::npos);
}

TEST_F(FolderReport, VersionColumnFollowsTheChosenSource)
{
    folder("V");
    copyData("t32.exe", "V/t32.exe");
    copyData("lz32.dll", "V/lz32.dll");
    // Both made-up files begin like an executable but hold no version data: one goes on with
    // filler, the other ends after two bytes. Their time is given so that it equals the default of
    // copyData, which the search for the time below relies on.
    bytesFile("V/fake.exe", "MZ" + string(200, 'x'), "1999-11-30 23:01:05");
    bytesFile("V/mz.txt", "MZ", "1999-11-30 23:01:05");
    struct Case {
        modGFVI_3::VersionSource source;
        const char* name;
        const char* suffix; // what follows the time
    } cases[] = {
        {modGFVI_3::VersionSource::StringItem, "lz32.dll", "   ver 5.1.2600.2180"},
        {modGFVI_3::VersionSource::Fixed, "lz32.dll", "   ver 5.1.2600.2180"},
        // Its only string table does not match its translation: no "FileVersion" item.
        {modGFVI_3::VersionSource::StringItem, "t32.exe", ""},
        {modGFVI_3::VersionSource::Fixed, "t32.exe", "   ver 1.1.0.14"},
        {modGFVI_3::VersionSource::Fixed, "fake.exe", ""},
        {modGFVI_3::VersionSource::Fixed, "mz.txt", ""},
    };
    for (const Case& c : cases) {
        FolderReportOptions options;
        // The source is the one option that changes between cases, so "t32.exe" must gain or lose
        // its version through it alone.
        options.version = c.source;
        const auto lines = CrLfLines(FolderReportText("T:\\V\\", options));
        const auto line = std::find_if(lines.begin(), lines.end(),
                                       [&](const string& l) { return l.starts_with(c.name); });
        ASSERT_NE(line, lines.end()) << c.name;
        // The time text is 11 characters long, so this keeps exactly what comes after it.
        // Comparing the whole rest with "" also proves that no stray blanks or empty "ver" are
        // written.
        const string afterTime = line->substr(line->find("11:01:05 PM") + 11);
        EXPECT_EQ(afterTime, c.suffix) << c.name << " source " << int(c.source);
    }
}

TEST_F(FolderReport, EntryThatCannotBeLookedUpIsReportedOnItsLine)
{
    const string base = testsupport::FolderWithoutRoot(dir, "W");
    dir.writeFile("W/G/a.txt", "1");
    dir.writeFile("W/G/b.txt", "22");
    testsupport::HandToRunUser(dir.host("W/G"));
    // Names can be read, entries not looked up: a folder without its search permission.
    ASSERT_EQ(chmod(dir.host("W/G").c_str(), 0644), 0);
    // Root passes permission checks, so with its rights both lookups would succeed and nothing
    // would be unreadable.
    testsupport::RunWithoutRoot([&] {
        const auto lines = CrLfLines(FolderReportText("T:\\W\\G\\", {}));
        // Rule, header, dashes, two entries, dashes, summary and rule make eight lines: failed
        // lookups take nothing away from the block's shape.
        ASSERT_EQ(lines.size(), 8u);
        EXPECT_EQ(lines[3], "a.txt                          (unreadable)   Access is denied.");
        EXPECT_EQ(lines[4], "b.txt                          (unreadable)   Access is denied.");
        // Both entries still count as files though their kind could not be looked up, and they add
        // 0 bytes. The cut at 43 ends with the size field and leaves out today's date.
        EXPECT_EQ(lines[6].substr(0, 43), "2 file(s), 0 folder(s)" + string(8 + 12, ' ') + "0");
        EXPECT_TRUE(boxes.empty());
    });
    // Without the search permission the files inside could not be deleted. A failed ASSERT above
    // leaves only the lambda, so this line is still reached.
    chmod(dir.host("W/G").c_str(), 0755);
}

TEST_F(FolderReport, StoppedReportEndsAfterTheLastCompleteLine)
{
    folder("P");
    folder("P/Sub");
    file("P/a.txt", 1);
    file("P/b.txt", 2);
    file("P/Sub/c.txt", 3);
    // What Escape does while the window previews the keys.
    QTimer::singleShot(0, [] { StopReport = true; });
    // The timer can fire only when events are processed, and the test runs no event loop itself.
    // So the flag gets set during this call, from within the report.
    const string text = FolderReportText("T:\\P\\", Recursive());
    // The entry in hand is finished, then everything else is dropped: "b.txt", "Sub", the closing
    // dashes, the summary and the block of the subfolder.
    EXPECT_EQ(text, kEquals + "\r\nT:\\P\\*.*\r\n" + kDashes +
                        "\r\na.txt                                     1   12/2/99 9:15:40 AM\r\n");
    // The next report starts afresh.
    EXPECT_EQ(BlockFolders(FolderReportText("T:\\P\\", Recursive())).size(), 2u);
    // A flag left set would cut the next report short as well, so it must be cleared between the
    // two runs or at the start of the second.
    EXPECT_FALSE(StopReport);
}

TEST_F(FolderReport, NotAFolderGivesAnEmptyReport)
{
    file("plain.txt", 1);
    // An existing file and a missing path are treated alike: not even a header is written, and no
    // message box appears.
    EXPECT_EQ(FolderReportText("T:\\plain.txt\\", {}), "");
    EXPECT_EQ(FolderReportText("T:\\missing\\", {}), "");
    EXPECT_TRUE(boxes.empty());
}

TEST_F(FolderReport, UnreadableSubfolderShowsAnErrorAndTheReportGoesOn)
{
    const string base = testsupport::FolderWithoutRoot(dir, "W");
    dir.makeDir("W/Locked");
    dir.makeDir("W/Open");
    dir.writeFile("W/Open/x.txt", "x");
    ASSERT_EQ(chmod(dir.host("W/Locked").c_str(), 0), 0);
    testsupport::RunWithoutRoot([&] {
        const string text = FolderReportText("T:\\W\\", Recursive());
        // A folder whose names cannot be read looks like an empty one in the text; the box is the
        // only sign of the failure. An entry that merely cannot be looked up is reported on its
        // own line instead, without a box.
        EXPECT_NE(text.find("T:\\W\\Locked\\*.*\r\n" + kDashes + "\r\n(no objects)\r\n"), string::npos) << text;
        EXPECT_NE(text.find("T:\\W\\Open\\*.*"), string::npos);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, "Access is denied.\r\n");
        // The style also carries the buttons, so the mask picks out the icon bits before
        // comparing.
        EXPECT_EQ(boxes[0].style & platform::MB_ICONMASK, platform::MB_ICONERROR);
    });
    // Gives the permissions back so that the folder can be opened and cleared away.
    chmod(dir.host("W/Locked").c_str(), 0755);
}

} // namespace
