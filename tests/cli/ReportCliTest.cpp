// vexlor-cli report as a user runs it: the text the Report tab would copy, byte for byte.
#include "support/ProcessRun.h"
#include "support/TempDir.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

using testsupport::TempDir;

namespace {

// The temporary folder lies below both C:, which is the host's root, and T:. A host path is
// expected to come back as T:, the drive whose root is nearer to it.
testsupport::ProcessRun RunReport(const QStringList& args, const TempDir& dir)
{
    testsupport::RunOptions options;
    options.drives = "C:=/;T:=" + dir.path();
    options.env = {{"TZ", "UTC"}, {"LC_ALL", "C.UTF-8"}};
    return testsupport::RunProgram(QStringLiteral(VEXLOR_CLI_PATH), QStringList{"report"} + args, options);
}

// Sets access and modification time alike, so the expected date holds whichever of the two is
// meant.
void SetTime(const std::string& host, time_t seconds)
{
    const timespec t[2] = {{seconds, 0}, {seconds, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, host.c_str(), t, 0), 0);
}

} // namespace

// Checks the report's frame and rows, and that both ways of writing the folder give the same text.
TEST(CliReport, PrintsTheReportWithCrLfForHostAndWindowsPaths)
{
    TempDir dir;
    SetTime(dir.writeFile("Data/a.txt", "12345"), 944126140); // 1999-12-02 09:15:40 UTC
    dir.makeDir("Data/Sub");
    // The folder's row shows a time too, so Sub needs the same stamp as the file.
    SetTime(dir.host("Data/Sub"), 944126140);
    const auto byHost = RunReport({QString::fromStdString(dir.host("Data"))}, dir);
    ASSERT_EQ(byHost.status, 0) << byHost.err;
    const std::string equals(80, '='), dashes(80, '-');
    // Only the beginning and the end are compared; what stands between the count line and the
    // closing "]" is left open.
    EXPECT_TRUE(byHost.out.starts_with(equals + "\r\nT:\\Data\\*.*\r\n" + dashes +
                                       "\r\n"
                                       "a.txt                                     5   12/2/99 9:15:40 AM\r\n"
                                       "Sub                           <DIR>           12/2/99 9:15:40 AM\r\n" +
                                       dashes + "\r\n1 file(s), 1 folder(s)"))
        << byHost.out;
    EXPECT_TRUE(byHost.out.ends_with("]\r\n" + equals + "\r\n"));
    const auto byWindows = RunReport({"T:\\Data"}, dir);
    EXPECT_EQ(byWindows.out, byHost.out);
}

// Uses two nested folders, so that a recursive run and a flat one give different output.
TEST(CliReport, OptionsChooseTreeRecursionAndTheDateLine)
{
    TempDir dir;
    dir.makeDir("Data/A/B");
    const auto tree = RunReport({"--tree", "--recurse", "T:\\Data\\"}, dir);
    ASSERT_EQ(tree.status, 0) << tree.err;
    // The bytes C2 B7 are the middle dot in UTF-8. Three dots mark each folder and each further
    // level is indented by four blanks, so B stands one step right of A. The closing backslash of
    // the argument is gone from the first line.
    EXPECT_EQ(tree.out, "T:\\Data\r\n\xC2\xB7\xC2\xB7\xC2\xB7 A\r\n    \xC2\xB7\xC2\xB7\xC2\xB7 B\r\n");
    const auto dated = RunReport({"--date", "--tree", "T:\\Data\\"}, dir);
    ASSERT_EQ(dated.status, 0) << dated.err;
    EXPECT_EQ(dated.out.front(), '[');
    // Without --recurse the tree stops at A. The date itself changes from run to run, so only its
    // brackets are checked.
    EXPECT_TRUE(dated.out.ends_with("]\r\n\r\nT:\\Data\r\n\xC2\xB7\xC2\xB7\xC2\xB7 A\r\n")) << dated.out;
    // Without --tree, recursion gives the nested folder B a heading of its own.
    const auto recursive = RunReport({"--recurse", "T:\\Data\\"}, dir);
    EXPECT_NE(recursive.out.find("T:\\Data\\A\\B\\*.*"), std::string::npos);
}

// A file and a missing path fail alike: status 1, the reason on the error output, and nothing on
// standard output that could be taken for a report.
TEST(CliReport, NotAFolderPrintsNothingAndFails)
{
    TempDir dir;
    dir.writeFile("file.txt", "x");
    for (const char* path : {"T:\\file.txt", "T:\\missing"}) {
        const auto run = RunReport({path}, dir);
        EXPECT_EQ(run.status, 1) << path;
        EXPECT_EQ(run.out, "") << path;
        EXPECT_FALSE(run.err.empty()) << path;
    }
    EXPECT_EQ(RunReport({}, dir).status, 2);
    EXPECT_EQ(RunReport({"--bogus", "T:\\"}, dir).status, 2);
}

// The three sizes differ, so a row can be recognised by its size as well as its name.
TEST(CliListReport, PrintsTheListReportOfTheChosenRows)
{
    TempDir dir;
    dir.writeFile("a.txt", "12345");
    dir.writeFile("b.txt", "1");
    dir.writeFile("c.txt", "12");
    const QString folder = QString::fromStdString(dir.path());
    const auto all = RunReport({}, dir); // usage: no folder
    EXPECT_EQ(all.status, 2);

    testsupport::RunOptions options;
    options.drives = "C:=/;T:=" + dir.path();
    options.env = {{"TZ", "UTC"}, {"LC_ALL", "C.UTF-8"}};
    // RunReport puts the "report" command in front, so this test needs its own runner for "list
    // --report".
    const auto run = [&](const QStringList& args) {
        return testsupport::RunProgram(QStringLiteral(VEXLOR_CLI_PATH), QStringList{"list", "--report"} + args,
                                       options);
    };
    const auto tabbed = run({"--sort", "Name", folder});
    ASSERT_EQ(tabbed.status, 0) << tabbed.err;
    EXPECT_TRUE(tabbed.out.starts_with("a.txt\t5 bytes\t")) << tabbed.out;
    // Three rows with three line breaks: no heading line unless --headers asks for it, and the
    // last row is ended as well.
    EXPECT_EQ(std::count(tabbed.out.begin(), tabbed.out.end(), '\n'), 3);
    EXPECT_EQ(std::count(tabbed.out.begin(), tabbed.out.end(), '\r'), 3);

    // The numbers count rows from 0 in the sorted order, so "0,2" picks a.txt and c.txt and leaves
    // out b.txt.
    const auto chosen = run({"--sort", "Name", "--headers", "--sep", ";", "--only-selected", "0,2", folder});
    ASSERT_EQ(chosen.status, 0) << chosen.err;
    EXPECT_TRUE(chosen.out.starts_with("Name;Size;")) << chosen.out;
    EXPECT_NE(chosen.out.find("\r\na.txt;5 bytes;"), std::string::npos) << chosen.out;
    EXPECT_NE(chosen.out.find("\r\nc.txt;2 bytes;"), std::string::npos) << chosen.out;
    EXPECT_EQ(chosen.out.find("b.txt"), std::string::npos) << chosen.out;

    // Padded: each cell in a field of a fifth of its column's pixels, numbers right-aligned and
    // followed by two blanks, texts by one.
    const auto padded = run({"--sort", "Name", "--pad", "--only-selected", "1", folder});
    ASSERT_EQ(padded.status, 0) << padded.err;
    // The type "Plain text document" is cut to the 8 characters "Plain te" and followed by one
    // blank, while the size is followed by two.
    EXPECT_TRUE(padded.out.starts_with("b.txt     1 bytes  Plain te ")) << padded.out;
    EXPECT_EQ(padded.out.find('\t'), std::string::npos);

    // An empty selection is refused as wrong usage; it does not mean an empty report.
    const auto none = run({"--only-selected", "", folder});
    EXPECT_EQ(none.status, 2);
}

TEST(CliListReport, FindReportPutsTheSpecificationInFrontOnlyWhenAsked)
{
    TempDir dir;
    dir.writeFile("one.txt", "1");
    dir.writeFile("two.log", "22");
    testsupport::RunOptions options;
    options.drives = "C:=/;T:=" + dir.path();
    // An own settings folder keeps these runs apart from the history of whoever runs the tests.
    const TempDir home; // the look-in history's settings file
    options.env = {{"TZ", "UTC"}, {"LC_ALL", "C.UTF-8"}, {"VEXLOR_HOME", home.path()}};
    const auto find = [&](const QStringList& extra) {
        return testsupport::RunProgram(QStringLiteral(VEXLOR_CLI_PATH),
                                       QStringList{"find", "T:\\", "*.txt", "--report"} + extra, options);
    };
    const auto plain = find({});
    ASSERT_EQ(plain.status, 0) << plain.err;
    EXPECT_TRUE(plain.out.starts_with("one.txt\t1 bytes\t")) << plain.out;
    // A single line break means a single row: two.log does not match *.txt, and no specification
    // is printed unasked.
    EXPECT_EQ(std::count(plain.out.begin(), plain.out.end(), '\n'), 1) << plain.out;

    const auto specs = find({"--specs", "--incl-date"});
    ASSERT_EQ(specs.status, 0) << specs.err;
    // Finds where the bracketed date ends and the specification begins, without comparing the
    // date.
    const std::size_t dateEnd = specs.out.find("]\r\n\r\nName: *.txt\r\n");
    ASSERT_NE(dateEnd, std::string::npos) << specs.out;
    EXPECT_EQ(specs.out.front(), '[');
    // Six lines of the specification, an empty line, then the report.
    EXPECT_NE(specs.out.find("Attributes: ignored\r\n\r\none.txt\t1 bytes\t"), std::string::npos) << specs.out;
}
