// The report files and what is put in front of a report.
#include "ReportFixture.h"

#include "report/ReportText.h"
#include "support/WithoutRoot.h"

#include <fstream>
#include <sys/stat.h>

using std::string;

namespace {

// Binary mode keeps each CR LF as stored, which the comparisons depend on. A file that cannot be
// opened reads as an empty text.
string ReadAll(const string& host)
{
    std::ifstream in(host, std::ios::binary);
    return string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Gives these tests their suite name and, through the fixture, a fresh folder each.
class ReportFile : public ReportFixture {};

TEST_F(ReportFile, NewFileNameUsesTheTwentyFourHourClock)
{
    platform::SystemTime t;
    t.year = 2000, t.month = 1, t.day = 31, t.hour = 17, t.minute = 5, t.second = 9;
    // Every part after the year is padded to two digits, and midnight becomes "00" rather than 12.
    EXPECT_EQ(report::NewReportFileName(t), "Report-2000-01-31, 17-05-09.txt");
    t.hour = 0;
    EXPECT_EQ(report::NewReportFileName(t), "Report-2000-01-31, 00-05-09.txt");
}

TEST_F(ReportFile, DateLineAndFindSpecsGoInFrontInThatOrder)
{
    platform::SystemTime t;
    t.year = 2000, t.month = 1, t.day = 31, t.hour = 17, t.minute = 5, t.second = 9;
    const string specs =
        "Find: *.txt\r\nLook in: C:\\\r\nText: \r\nSize: ignored\r\nDate: ignored\r\nAttributes: ignored\r\n";
    // The specs are wrapped round the body first and the date line goes on last, so the date ends
    // up on top. Each step adds a blank line after its own part. Unlike the file name, the date
    // line uses the twelve-hour clock: 17 becomes 5 PM.
    EXPECT_EQ(report::WithDateLine(report::WithFindSpecs(specs, "body\r\n"), t),
              "[1/31/00 5:05:09 PM]\r\n\r\n" + specs + "\r\nbody\r\n");
}

TEST_F(ReportFile, TwoAppendsKeepBothTextsEachFollowedByCrLf)
{
    string error;
    // The first append also creates the file. The line break is added after each text, so the next
    // append starts on a line of its own.
    ASSERT_TRUE(report::WriteTextFile("first\r\nreport", "T:\\Report.txt", report::WriteMode::Append, error)) << error;
    ASSERT_TRUE(report::WriteTextFile("second \xC2\xB7", "T:\\Report.txt", report::WriteMode::Append, error)) << error;
    EXPECT_EQ(ReadAll(dir.host("Report.txt")), "first\r\nreport\r\nsecond \xC2\xB7\r\n");
    // The host path reaches the same file as "T:\Report.txt" did, and Replace discards both
    // earlier texts.
    ASSERT_TRUE(report::WriteTextFile("new", dir.host("Report.txt"), report::WriteMode::Replace, error)) << error;
    EXPECT_EQ(ReadAll(dir.host("Report.txt")), "new\r\n");
}

TEST_F(ReportFile, FailedWriteKeepsTheOldFileAndSaysWhy)
{
    const string folder = testsupport::FolderWithoutRoot(dir, "Locked");
    testsupport::RunWithoutRoot([&] {
        string error;
        ASSERT_TRUE(report::WriteTextFile("old", folder + "/Report.txt", report::WriteMode::Append, error)) << error;
        ASSERT_EQ(chmod(folder.c_str(), 0555), 0);
        // Without write permission a folder accepts no new entries, yet a file already in it could
        // still be extended in place. That the append is expected to fail too means it needs a new
        // entry in the folder, not just the old file.
        EXPECT_FALSE(report::WriteTextFile("more", folder + "/Report.txt", report::WriteMode::Append, error));
        EXPECT_EQ(error, "Access is denied.");
        EXPECT_FALSE(report::WriteTextFile("new", folder + "/Other.txt", report::WriteMode::Replace, error));
        EXPECT_EQ(ReadAll(folder + "/Report.txt"), "old\r\n");
        struct stat st;
        // The failed write must not leave an empty or partial file behind.
        EXPECT_NE(stat((folder + "/Other.txt").c_str(), &st), 0);
        chmod(folder.c_str(), 0755);
    });
}

TEST_F(ReportFile, MissingFolderIsAnError)
{
    string error;
    // The missing folders are not created on the way; the caller gets false and a reason.
    EXPECT_FALSE(report::WriteTextFile("x", dir.host("no/such/Report.txt"), report::WriteMode::Append, error));
    EXPECT_FALSE(error.empty());
}

} // namespace
