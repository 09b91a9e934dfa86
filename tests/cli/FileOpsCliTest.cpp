// vexlor-cli copy, move, trash and rename as a user runs them: each answer option, the exit
// statuses, host and Windows paths, and the trash read back.
#include "support/ProcessRun.h"
#include "support/TempDir.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <sys/stat.h>

namespace {

// Each test gets a fresh temporary folder, but the runs within one test share it, so a later step
// sees what an earlier one copied, moved or trashed.
class FileOpsCli : public testing::Test {
protected:
    // The folder c below m_dir is the program's drive C:, so "C:\\a.txt" and host("c/a.txt") name
    // the same file. XDG_DATA_HOME points into m_dir as well, which keeps the trash of the user
    // running the test out of it.
    testsupport::ProcessRun run(const QStringList& args)
    {
        testsupport::RunOptions options;
        options.drives = "C:=" + m_dir.host("c");
        options.env = {{"XDG_DATA_HOME", m_dir.host("xdg")}};
        return testsupport::RunProgram(QStringLiteral(VEXLOR_CLI_PATH), args, options);
    }
    // A file that can't be opened reads as an empty string, so comparing with a non-empty text
    // also checks that the file exists.
    std::string read(const std::string& relative) const
    {
        std::ifstream in(m_dir.host(relative), std::ios::binary);
        std::stringstream all;
        all << in.rdbuf();
        return all.str();
    }
    // lstat looks at the name itself, so a link counts as present even when its target is gone.
    bool exists(const std::string& relative) const
    {
        struct stat st {};
        return ::lstat(m_dir.host(relative).c_str(), &st) == 0;
    }
    QString host(const std::string& relative) const { return QString::fromStdString(m_dir.host(relative)); }

    testsupport::TempDir m_dir;
};

TEST_F(FileOpsCli, TheAnswerOptionsDecideEachConflict)
{
    const struct {
        const char* option; // nullptr: none given
        const char* after;  // c/dst/a.txt afterwards
        int status;
        const char* said; // the answer as stderr tells it
    } cases[] = {
        {nullptr, "old", 1, "[no]"},
        {"--no", "old", 1, "[no]"},
        {"--cancel", "old", 1, "[cancel]"},
        {"--yes", "new", 0, "[yes]"},
        {"--yes-to-all", "new", 0, "[yes to all]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.option ? c.option : "(none)");
        // Both files are written anew for each case, because a case answered with yes leaves "new"
        // in the destination and the next one must start from "old".
        m_dir.writeFile("c/src/a.txt", "new");
        m_dir.writeFile("c/dst/a.txt", "old");
        QStringList args{"copy"};
        if (c.option)
            args << c.option;
        // The source is a host path and the destination a Windows path, so the two forms are mixed
        // in one command.
        args << host("c/src/a.txt") << "C:\\dst";
        const testsupport::ProcessRun r = run(args);
        EXPECT_EQ(r.status, c.status) << r.err;
        // The question is reported on stderr even when an option has already decided the answer.
        EXPECT_NE(r.err.find("already contains a file named 'a.txt'"), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
        EXPECT_EQ(read("c/dst/a.txt"), c.after);
        EXPECT_EQ(read("c/src/a.txt"), "new");
    }
}

TEST_F(FileOpsCli, MoveRenameAndTrashWithTheirStatuses)
{
    m_dir.writeFile("c/one.txt", "1");
    m_dir.writeFile("c/two.txt", "2");
    m_dir.makeDir("xdg");
    // The folder "into" does not exist yet and is made by the move; the *.* at its end keeps the
    // name of each source.
    testsupport::ProcessRun r = run({"move", "C:\\one.txt", host("c/two.txt"), "C:\\into\\*.*"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(read("c/into/one.txt"), "1");
    EXPECT_EQ(read("c/into/two.txt"), "2");

    // The second argument is a bare name, and the file stays in its folder.
    r = run({"rename", "C:\\into\\one.txt", "first.txt"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(read("c/into/first.txt"), "1");

    // The confirmation is declined unless --yes is given.
    r = run({"trash", "C:\\into\\first.txt"});
    // A declined question counts as not done, so the status is 1 and the file is still there.
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(exists("c/into/first.txt"));
    r = run({"trash", "--yes", "C:\\into\\first.txt", host("c/into/two.txt")});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_FALSE(exists("c/into/first.txt"));
    EXPECT_EQ(read("xdg/Trash/files/two.txt"), "2");

    r = run({"trash", "--list"});
    EXPECT_EQ(r.status, 0) << r.err;
    // Raw cells double each backslash and the C++ literal doubles them again, so four here stand
    // for one in the path. The tab at the end makes the match cover the whole cell and not just
    // the start of a longer name.
    EXPECT_NE(r.out.find("C:\\\\into\\\\first.txt\t"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("C:\\\\into\\\\two.txt\t"), std::string::npos) << r.out;
}

TEST_F(FileOpsCli, FailuresAndBadArguments)
{
    m_dir.writeFile("c/a.txt", "a");
    m_dir.writeFile("c/b.txt", "b");
    // Status 1 means the operation was tried and failed; status 2 means the arguments were
    // refused, and stderr then shows the usage.
    const struct {
        QStringList args;
        int status;
        const char* said; // part of stderr
    } cases[] = {
        {{"copy", "C:\\missing.txt", "C:\\dst"}, 1, "Cannot copy missing.txt: The system cannot find"},
        {{"rename", "C:\\a.txt", "b.txt"}, 1, "already exists"},
        {{"move", "C:\\a.txt"}, 2, "usage"},
        {{"copy", "--sideways", "C:\\a.txt", "C:\\d"}, 2, "usage"},
        {{"rename", "C:\\a.txt", "sub\\b.txt"}, 2, "usage"},
        {{"trash"}, 2, "usage"},
        {{"trash", "--list", "C:\\a.txt"}, 2, "usage"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const testsupport::ProcessRun r = run(c.args);
        EXPECT_EQ(r.status, c.status);
        EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
    }
    // Neither the failed rename onto b.txt nor the refused commands may have touched the files.
    EXPECT_EQ(read("c/a.txt"), "a");
    EXPECT_EQ(read("c/b.txt"), "b");
}

TEST_F(FileOpsCli, AFileListAsADropHoldsItNamesTheSources)
{
    m_dir.writeFile("c/src/a b.txt", "ay");
    m_dir.writeFile("elsewhere/out.txt", "out"); // on no drive
    // On the host a backslash is an ordinary character in a name, but in a Windows path it
    // separates folders, so this file has no Windows path of its own.
    m_dir.writeFile("c/src/one\\two.txt", "x");
    m_dir.writeFile("c/src/plain.txt", "p");
    // The list mixes what such lists may hold: a comment line, an escaped space, a web link, a
    // file URI with and without a host name, and lines ending in CR LF or LF alone. %5C is the
    // backslash of the third file.
    const std::string list = "# dragged from a file manager\r\n"
                             "file://" +
                             m_dir.host("c/src") +
                             "/a%20b.txt\r\n"
                             "https://example.com/page.html\r\n"
                             "file://localhost" +
                             m_dir.host("elsewhere/out.txt") +
                             "\n"
                             "file://" +
                             m_dir.host("c/src") + "/one%5Ctwo.txt\r\n";
    m_dir.writeFile("list.txt", list);
    m_dir.writeFile("none.txt", "https://example.com/\r\n");
    m_dir.makeDir("c/dst");
    // The list's files first, then a source given as usual.
    testsupport::ProcessRun r = run({"copy", "--uri-list", host("list.txt"), "C:\\src\\plain.txt", "C:\\dst"});
    // The name that can't be used makes the status 1, but the other files are still copied, as the
    // next checks show.
    EXPECT_EQ(r.status, 1) << "a name was left out";
    EXPECT_NE(r.err.find("backslash"), std::string::npos) << r.err;
    EXPECT_EQ(read("c/dst/a b.txt"), "ay");
    EXPECT_EQ(read("c/dst/out.txt"), "out");
    EXPECT_EQ(read("c/dst/plain.txt"), "p");
    // It must arrive neither under its own name nor as a folder "one" made by splitting at the
    // backslash.
    EXPECT_FALSE(exists("c/dst/one\\two.txt"));
    EXPECT_FALSE(exists("c/dst/one"));

    // A list that can't be read or names no local file fails with 1. A missing list name, or the
    // option given to trash, is a usage error with 2.
    const struct {
        QStringList args;
        int status;
        const char* said;
    } refusals[] = {
        {{"move", "--uri-list", host("none.txt"), "C:\\dst"}, 1, "names no local file"},
        {{"move", "--uri-list", host("missing.txt"), "C:\\dst"}, 1, "missing.txt"},
        {{"move", "--uri-list"}, 2, "usage"},
        {{"trash", "--uri-list", host("list.txt")}, 2, "usage"},
    };
    for (const auto& c : refusals) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        r = run(c.args);
        EXPECT_EQ(r.status, c.status);
        EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
    }
    EXPECT_TRUE(exists("c/src/a b.txt"));
}

} // namespace
