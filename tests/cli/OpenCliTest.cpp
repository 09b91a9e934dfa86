// vexlor-cli open on a desktop of the test's own: the dry run's plan for each way an application
// is found, a real start with its recorded arguments, and the failures.
#include "support/FakeDesktop.h"
#include "support/ProcessRun.h"

#include <gtest/gtest.h>

namespace {

// Runs the tool against a temporary drive C: and a made-up desktop with two applications, both
// declared for text/plain. Each test writes the desktop's association files first and then starts
// the tool, so those files and the arguments decide which application is picked. The recorder
// behind both applications shows afterwards whether one ran and with what.
class OpenCli : public testing::Test {
protected:
    // The blank and the tab in the file names test that a path stays one argument and that the
    // printed plan escapes it. The applications differ in their arguments, so the plan shows which
    // one was taken.
    OpenCli()
    {
        m_drive.writeFile("a b.txt", "text\n");
        m_drive.writeFile("tab\tname.txt", "text\n");
        m_drive.makeDir("work");
        desktop.addApplication("editor", "Editor", "--new %F", "text/plain;");
        desktop.addApplication("viewer", "Viewer", "%f", "text/plain;");
    }
    testsupport::ProcessRun run(const QStringList& args)
    {
        testsupport::RunOptions options;
        options.drives = "C:=" + m_drive.path();
        options.env = desktop.environment();
        return testsupport::RunProgram(QStringLiteral(VEXLOR_CLI_PATH), args, options);
    }

    testsupport::TempDir m_drive;
    testsupport::FakeDesktop desktop;
};

TEST_F(OpenCli, TheDryRunTellsHowTheApplicationWasFoundAndWhatWouldStart)
{
    // Start of each expected command line, its parts separated by tabs. The application's name is
    // added directly after "runs/".
    const std::string command = "command\t" + desktop.recorder() + "\t" + desktop.folder().host("runs/");
    // The rows run through the order of choice: a default wins over the cache, else the first
    // cached entry is taken, --verb names an application itself, and with none left the plan is
    // "openwith" without a command. The folder is the second argument, or else the file's own. A
    // tab inside a name is printed as \t, since real tabs separate the fields.
    const struct {
        const char* mimeApps;
        const char* cache;
        QStringList args;
        std::string out;
    } cases[] = {
        {"[Default Applications]\ntext/plain=viewer.desktop\n",
         "text/plain=editor.desktop;\n",
         {"C:\\a b.txt", "C:\\work"},
         "default\tviewer.desktop\nfolder\t" + m_drive.host("work") + "\n" + command + "viewer\t" +
             m_drive.host("a b.txt") + "\n"},
        {"",
         "text/plain=editor.desktop;viewer.desktop;\n",
         {QString::fromStdString(m_drive.host("tab\tname.txt"))},
         "registered\teditor.desktop\nfolder\t" + m_drive.path() + "\n" + command + "editor\t--new\t" + m_drive.path() +
             "/tab\\tname.txt\n"},
        {"",
         "text/plain=editor.desktop;\n",
         {"--verb", "viewer.desktop", "C:\\a b.txt"},
         "verb\tviewer.desktop\nfolder\t" + m_drive.path() + "\n" + command + "viewer\t" + m_drive.host("a b.txt") +
             "\n"},
        {"", "image/png=editor.desktop;\n", {"C:\\a b.txt"}, "openwith\nfolder\t" + m_drive.path() + "\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.out);
        // Both files are written before every run, so each row decides by its own pair.
        desktop.writeMimeApps(c.mimeApps);
        desktop.writeCache(c.cache);
        QStringList args{"open", "--dry-run"};
        const testsupport::ProcessRun r = run(args + c.args);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, c.out);
    }
    // Checked after all the dry runs, as none of them may start anything.
    EXPECT_FALSE(desktop.ran("editor"));
    EXPECT_FALSE(desktop.ran("viewer"));
}

TEST_F(OpenCli, OpeningStartsTheProgramAndFailuresSayWhy)
{
    desktop.writeCache("text/plain=editor.desktop;\n");
    testsupport::ProcessRun r = run({"open", "C:\\a b.txt", "C:\\work"});
    EXPECT_EQ(r.status, 0) << r.err;
    // The record begins with the working folder, followed by the arguments. %F has become the host
    // path, still one argument despite its blank.
    EXPECT_EQ(desktop.waitForRun("editor"),
              (std::vector<std::string>{m_drive.host("work"), "--new", m_drive.host("a b.txt")}));

    // Now nothing is registered for text/plain. The dry run reports this case as "openwith" with
    // status 0, while a real open fails with 1.
    desktop.writeCache("image/png=editor.desktop;\n");
    r = run({"open", "C:\\a b.txt"});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("No application is associated with this file (type text/plain)"), std::string::npos) << r.err;
    r = run({"open", "--verb", "nothere.desktop", "C:\\a b.txt"});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("nothere.desktop"), std::string::npos) << r.err;
    r = run({"open", "C:\\missing.txt"});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("cannot find"), std::string::npos) << r.err;
    // No file, an unknown option and a third path are usage errors, told apart from failed opens
    // by status 2.
    for (const QStringList& bad :
         {QStringList{"open"}, QStringList{"open", "--what", "C:\\a b.txt"}, QStringList{"open", "a", "b", "c"}})
        EXPECT_EQ(run(bad).status, 2) << bad.join(' ').toStdString();
}

} // namespace
