// vexlor-cli version and icons as a user runs them: a real process on built and real files.
#include "../platform/VersionFixtures.h"

#include "support/ProcessRun.h"
#include "support/TempDir.h"

#include <QImage>
#include <QStringList>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

using CliRun = testsupport::ProcessRun;

// Puts version resources and icons through the real program, with a temporary folder as drive C:.
// Each test first writes its file there and then compares what the tool prints.
class VersionCli : public testing::Test {
protected:
    CliRun run(const QStringList& args)
    {
        return testsupport::RunProgram(QStringLiteral(VEXLOR_CLI_PATH), args, "C:=" + m_dir.path());
    }
    testsupport::TempDir m_dir;
};

TEST_F(VersionCli, ListsItemsWithControlCharactersEscaped)
{
    using namespace vfix;
    // The values hold a backslash, a line break and a tab, the characters that would break a
    // listing of one item per line with tabs between the fields.
    m_dir.writeFile("tool.exe", BuildPe({{16, 1, "", 0,
                                          BuildWide(SimpleRoot({{"CompanyName", "A\\B"},
                                                                {"Comments", "line1\r\nline2\tend"},
                                                                {"FileVersion", "2.0"}}))}}));
    const CliRun r = run({"version", "C:\\tool.exe"});
    ASSERT_EQ(r.status, 0);
    // Each line is number, name and value. The first five have no name, which leaves two tabs in a
    // row. A backslash is doubled, so an escaped \t cannot be confused with a backslash and a "t"
    // in the value.
    EXPECT_EQ(r.out, "0\t\tApplication\n"
                     "1\t\t1.2.3.4\n"
                     "2\t\t5.6.7.8\n"
                     "3\t\t(none)\n"
                     "4\t\tWin32-API on Windows NT\n"
                     "5\tLanguage\tEnglish (United States)\n"
                     "6\tCharacter Set\tUnicode\n"
                     "7\tCompanyName\tA\\\\B\n"
                     "8\tComments\tline1\\r\\nline2\\tend\n"
                     "9\tFileVersion\t2.0\n");

    // A host path is taken as well as a Windows path.
    EXPECT_EQ(run({"version", QString::fromStdString(m_dir.host("tool.exe"))}).out, r.out);
    EXPECT_EQ(run({"version", "--fixed", "C:\\tool.exe"}).out, "1.2.3.4\n");
    EXPECT_EQ(run({"version", "--item", "FileVersion", "C:\\tool.exe"}).out, "2.0\n");
    // An item that is not there prints nothing, not even a line break.
    EXPECT_EQ(run({"version", "--item", "Missing", "C:\\tool.exe"}).out, "");
}

// A file without version information exits with 1 and prints nothing; a missing argument exits
// with 2.
TEST_F(VersionCli, FileWithoutVersionInformation)
{
    m_dir.writeFile("plain.txt", "text");
    const CliRun r = run({"version", "C:\\plain.txt"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(run({"version", "--fixed", "C:\\plain.txt"}).out, "");
    EXPECT_EQ(run({"version"}).status, 2);
}

TEST_F(VersionCli, CountsAndExtractsIcons)
{
    const std::string fixture = std::string(VEXLOR_TEST_DATA) + "/t32.exe";
    // The tool sees only the temporary folder as C:, so the test data is copied there, in binary
    // to keep it exact.
    std::ifstream in(fixture, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    m_dir.writeFile("t32.exe", bytes.str());
    EXPECT_EQ(run({"icons", "C:\\t32.exe"}).out, "1\n");
    const std::string png = m_dir.host("icon.png");
    // Must succeed before the image is looked at, since the next check reads the file written
    // here.
    ASSERT_EQ(run({"icons", "--extract", "0", QString::fromStdString(png), "C:\\t32.exe"}).status, 0);
    // QImage gives 0 x 0 for a file it cannot read, so the size also proves that a readable image
    // was written.
    EXPECT_EQ(QImage(QString::fromStdString(png)).size(), QSize(32, 32));
    // Icons count from 0, so with one icon in the file index 1 is the first that does not exist.
    EXPECT_EQ(run({"icons", "--extract", "1", QString::fromStdString(png), "C:\\t32.exe"}).status, 1);
}

} // namespace
