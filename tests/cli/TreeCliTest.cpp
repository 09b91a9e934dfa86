// vexlor-cli tree as a user runs it: the tree the window builds at start, printed, and what a
// run of keys selects.
#include "support/ProcessRun.h"
#include "support/TempDir.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <pwd.h>
#include <unistd.h>

using testsupport::TempDir;
namespace fs = std::filesystem;

namespace {

class CliTree : public ::testing::Test {
protected:
    TempDir dir;
    std::string drives;

    void SetUp() override
    {
        dir.makeDir("c/Apps/Tools/Old");
        dir.makeDir("c/apps2");
        dir.makeDir("c/Users/ann");
        dir.writeFile("c/readme.txt", "not a folder");
        dir.makeDir("d/Backup");
        drives = "C:=" + dir.host("c") + ":fixed;D:=" + dir.host("d") + ":fixed";
    }
    testsupport::ProcessRun Tree(const QStringList& args) const
    {
        return testsupport::RunProgram(QStringLiteral(VEXLOR_CLI_PATH), QStringList{"tree"} + args, drives);
    }
};

TEST_F(CliTree, PrintsTheFolderReportedAndEveryRowWithItsBox)
{
    const auto run = Tree({"C:\\apps\\tools"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "C:\\Apps\\Tools\\\n"
                       "- Computer\n"
                       "  - Local Disk (C:)\n"
                       "    - Apps\n"
                       "      - Tools\n"
                       "          Old\n"
                       "      apps2\n"
                       "    + Users\n"
                       "  + Local Disk (D:)\n");

    // A host path inside a drive is the same folder.
    const auto host = Tree({QString::fromStdString(dir.host("c/Apps/Tools"))});
    EXPECT_EQ(host.status, 0) << host.err;
    EXPECT_EQ(host.out, run.out);
}

TEST_F(CliTree, AWalkThatEndsHigherUpExitsOne)
{
    struct Case {
        const char* path;
        const char* firstLine;
    } cases[] = {
        {"C:\\Apps\\Nosuch\\Deeper", "C:\\Apps\\"},
        {"Q:\\Elsewhere", "Computer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const auto run = Tree({c.path});
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.out.substr(0, run.out.find('\n')), c.firstLine);
        EXPECT_NE(run.err.find(c.path), std::string::npos);
    }
    const auto root = Tree({"Computer"});
    EXPECT_EQ(root.status, 0);
    EXPECT_EQ(root.out, "Computer\n- Computer\n  + Local Disk (C:)\n  + Local Disk (D:)\n");
}

TEST_F(CliTree, KeysPrintTheFolderEachReports)
{
    // Rows: Computer, C:, Apps, Tools, Old, apps2, Users, D: - fewer than the page of 20.
    const auto run = Tree(
        {"C:\\Apps\\Tools", "--keys", "Down,Up,Left,Left,Right,Right,Home,PageDown,End,Down,Enter,PageUp"});
    EXPECT_EQ(run.status, 0) << run.err;
    const std::string keys = run.out.substr(run.out.find("  + Local Disk (D:)\n") + 20);
    EXPECT_EQ(keys, "C:\\Apps\\Tools\\Old\\\n" // Down
                    "C:\\Apps\\Tools\\\n"      // Up
                    "C:\\Apps\\Tools\\\n"      // Left: closes Tools
                    "C:\\Apps\\\n"             // Left: to the parent
                    "C:\\Apps\\Tools\\\n"      // Right: Apps is open, to its first child
                    "C:\\Apps\\Tools\\\n"      // Right: opens Tools again
                    "Computer\n"               // Home
                    "D:\\\n"                   // Page Down stops at the last row
                    "D:\\\n"                   // End
                    "D:\\\n"                   // Down on the last row
                    "D:\\\n"                   // Enter opens D:
                    "Computer\n");             // Page Up stops at row 0
}

TEST_F(CliTree, PageKeysMoveByTwentyRows)
{
    for (int i = 0; i < 30; ++i)
        dir.makeDir("d/Many/m" + std::string(i < 10 ? "0" : "") + std::to_string(i));
    // Rows: Computer, C:, D:, Backup, Many, m00 (row 5) ... m29 (row 34).
    const auto run = Tree({"D:\\Many", "--keys", "Home,PageDown,PageDown,PageUp,PageUp"});
    EXPECT_EQ(run.status, 0) << run.err;
    const std::string keys = run.out.substr(run.out.find("m29\n") + 4);
    EXPECT_EQ(keys, "Computer\nD:\\Many\\m14\\\nD:\\Many\\m29\\\nD:\\Many\\m10\\\nComputer\n");
}

TEST_F(CliTree, AnUnreadableFolderIsSilentWhenProbedAndReportedWhenOpened)
{
    // Root reads every folder, so as root the tool runs as the unprivileged user "nobody".
    QString program = QStringLiteral(VEXLOR_CLI_PATH);
    QStringList prefix;
    if (geteuid() == 0) {
        if (!fs::exists("/usr/sbin/runuser") || getpwnam("nobody") == nullptr)
            GTEST_SKIP() << "needs runuser and the user nobody to run without root's rights";
        prefix = {"-u", "nobody", "--", program};
        program = QStringLiteral("/usr/sbin/runuser");
        fs::permissions(dir.path(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec |
                                        fs::perms::group_read | fs::perms::others_read);
    }
    dir.makeDir("c/Users/closed/inside");
    fs::permissions(dir.host("c/Users/closed"), fs::perms::none);
    auto tree = [&](const char* path) {
        return testsupport::RunProgram(program, prefix + QStringList{"tree", path}, drives);
    };

    const auto probed = tree("C:\\Users");
    EXPECT_EQ(probed.status, 0) << probed.err;
    EXPECT_NE(probed.out.find("\n    - Users\n        ann\n        closed\n"), std::string::npos) << probed.out;
    EXPECT_EQ(probed.err.find("Access is denied."), std::string::npos) << probed.err;

    const auto opened = tree("C:\\Users\\closed\\inside");
    fs::permissions(dir.host("c/Users/closed"), fs::perms::owner_all);
    EXPECT_EQ(opened.status, 1);
    EXPECT_EQ(opened.out.substr(0, opened.out.find('\n')), "C:\\Users\\closed\\");
    EXPECT_NE(opened.err.find("Access is denied."), std::string::npos) << opened.err;
}

TEST_F(CliTree, BadArgumentsExitTwo)
{
    for (const QStringList& args :
         {QStringList{}, QStringList{"C:\\", "--keys", "Down,Sideways"}, QStringList{"C:\\", "--keys"},
          QStringList{"C:\\", "D:\\"}, QStringList{"--depth", "C:\\"}}) {
        SCOPED_TRACE(args.join(' ').toStdString());
        const auto run = Tree(args);
        EXPECT_EQ(run.status, 2);
        EXPECT_TRUE(run.out.empty());
        EXPECT_NE(run.err.find("usage: vexlor-cli tree"), std::string::npos);
    }
}

} // namespace
