// vexlor-cli drives as a user runs it: the Drives job's rows of a drive map of real folders.
#include "support/ProcessRun.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <sstream>

using testsupport::TempDir;

namespace {

// The tab-separated cells of each line.
std::vector<std::vector<std::string>> Lines(const std::string& out)
{
    std::vector<std::vector<std::string>> rows;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r') // the formatted text ends its lines with CR LF
            line.pop_back();
        std::vector<std::string> cells;
        std::istringstream fields(line);
        for (std::string cell; std::getline(fields, cell, '\t');)
            cells.push_back(cell);
        // getline gives no field after a final tab, so "a\tb\t" would yield two cells; the added
        // one makes it three. Without it a row whose last column is empty would come out short.
        if (!line.empty() && line.back() == '\t')
            cells.emplace_back();
        rows.push_back(cells);
    }
    return rows;
}

// Each drive letter maps to the same folder and differs only in its kind, so differences between
// the rows come from the kind. The letters are given as N, C, A, D, out of order on purpose for
// the order checks. A non-empty noDrives is written as a policy file before the program starts,
// and it stays in dir for later runs there.
testsupport::ProcessRun RunDrives(const QStringList& args, TempDir& dir, const std::string& noDrives)
{
    testsupport::RunOptions options;
    const std::string d = dir.path();
    options.drives = "N:=" + d + ":remote;C:=" + d + ":fixed;A:=" + d + ":removable;D:=" + d + ":cdrom";
    // Both configuration paths lie inside the temporary folder, so settings and policies of the
    // machine running the test do not change the rows.
    options.env = {{"XDG_CONFIG_HOME", d + "/config"}, {"XDG_CONFIG_DIRS", d + "/none"}};
    if (!noDrives.empty())
        dir.writeFile("config/VexlorV3/policies.ini", "[Explorer]\nNoDrives=" + noDrives + "\n");
    QStringList all = {"drives"};
    all += args;
    return testsupport::RunProgram(QStringLiteral(VEXLOR_CLI_PATH), all, options);
}

} // namespace

TEST(CliDrives, RawRowsInLetterOrderWithTheLetterLeftOut)
{
    TempDir dir;
    const auto r = RunDrives({"--sort", "Name"}, dir, "");
    ASSERT_EQ(r.status, 0) << r.err;
    const auto rows = Lines(r.out);
    ASSERT_EQ(rows.size(), 4u) << r.out;
    const char* suffixes[] = {"(A:)", "(C:)", "(D:)", "(N:)"};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        ASSERT_EQ(rows[i].size(), 7u) << r.out;
        EXPECT_TRUE(rows[i][0].ends_with(suffixes[i])) << rows[i][0];
    }
    EXPECT_EQ(rows[0][0], "3\u00BD Floppy (A:)");
    EXPECT_EQ(rows[0][1], "3\u00BD Inch Floppy Disk");
    // The floppy's size, space, cluster, serial and file system cells stay empty, although its
    // folder is the same one that fills them for C:.
    for (int c = 2; c < 7; ++c)
        EXPECT_EQ(rows[0][c], "") << c;
    EXPECT_EQ(rows[1][1], "Local Disk");
    EXPECT_EQ(rows[1][4].find_first_not_of("0123456789"), std::string::npos) << rows[1][4];
    EXPECT_EQ(rows[1][5].size(), 9u) << rows[1][5];
    EXPECT_EQ(rows[2][1], "CD-ROM Disk");
    EXPECT_EQ(rows[3][1], "Network Disk");
}

TEST(CliDrives, PolicyHiddenDrivesAndFormattedHeaders)
{
    TempDir dir;
    // NoDrives is a bit mask with A: at bit 0: 5 is 1 + 4, bits 0 and 2. Of the four mapped drives
    // D: and N: remain.
    const auto r = RunDrives({"--formatted", "--headers"}, dir, "5"); // A: and C:
    ASSERT_EQ(r.status, 0) << r.err;
    const auto rows = Lines(r.out);
    ASSERT_EQ(rows.size(), 3u) << r.out;
    EXPECT_EQ(rows[0], (std::vector<std::string>{"Name", "Type", "Total Size", "Free Space", "Per Cluster",
                                                 "Vol Serial", "File System"}));
    // No sort was asked for and N: was mapped first, yet D: comes first.
    EXPECT_TRUE(rows[1][0].ends_with("(D:)")) << r.out;
    EXPECT_TRUE(rows[2][0].ends_with("(N:)")) << r.out;
    // The same column holds bare digits in the raw rows.
    EXPECT_TRUE(rows[1][4].ends_with(" bytes")) << rows[1][4];

    // An unknown option and an unknown sort column are both refused as bad arguments.
    EXPECT_EQ(RunDrives({"--bogus"}, dir, "").status, 2);
    EXPECT_EQ(RunDrives({"--sort", "Colour"}, dir, "").status, 2);
}
