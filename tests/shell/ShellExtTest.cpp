// The folder-menu verb "Vexlor..." on a temporary XDG_DATA_HOME: the entries registering writes
// (accepted by desktop-file-validate, the program's path quoted), what the query answers, removal,
// a failing write's message, the Settings tab's box, and the engine tool's shellext command.
#include "../app/MainWindowFixture.h"

#include "app/ShellExtBox.h"
#include "platform/DesktopApps.h"
#include "platform/MessageBox.h"
#include "platform/ShellVerbs.h"
#include "shell/modReg.h"
#include "support/ProcessRun.h"
#include "support/TempDir.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace {

using modReg::ShellExtAction;
using modReg::ShellExtForDrivesAndFolders;
using modReg::ShellExtRegistration;

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}

bool Exists(const std::string& path) { return QFileInfo::exists(QString::fromStdString(path)); }

class ShellExt : public ::testing::Test {
protected:
    ShellExt() : m_dataHome("XDG_DATA_HOME", m_data.path())
    {
        m_previous = platform::SetMessagePresenter([this](const platform::MessageBoxRequest& request) {
            shown.push_back(request.text);
            return platform::IDOK;
        });
    }
    ~ShellExt() override { platform::SetMessagePresenter(m_previous); }

    std::string entry(const std::string& shellClass) const
    {
        return m_data.host("applications/" + platform::ShellVerbFileName(shellClass));
    }
    std::string serviceMenu(const std::string& shellClass) const
    {
        return m_data.host("kio/servicemenus/" + platform::ShellVerbFileName(shellClass));
    }

    testsupport::TempDir m_data;
    testsupport::ScopedEnv m_dataHome;
    std::vector<std::string> shown;
    platform::MessagePresenter m_previous;
    // A path with a blank and the characters an Exec line has to escape.
    const std::string program = "/opt/My Apps/a$b`c\"d\\e%f/vexlorv3";
};

TEST(RegErrorText, TableAndUndefinedCodes)
{
    const std::vector<std::pair<std::uint32_t, std::string>> table = {
        {2, "Bad Key Name, or Key Not Found"},
        {1010, "Bad Key Name, or Key Not Found"},
        {4, "Can't Read Key"},
        {1012, "Can't Read Key"},
        {5, "Access to this key is denied"},
        {8, "Out of memory"},
        {14, "Out of memory"},
        {87, "Invalid Parameter"},
        {234, "Error - There is more data than the buffer can handle!"},
        {1009, "The Registry Database is corrupt!"},
        {1015, "The Registry Database is corrupt!"},
        {1011, "Can't Open Key"},
        {1013, "Can't Write Key"},
        {6, "Undefined Key Error Code 6!"},
        {0, "Undefined Key Error Code 0!"},
    };
    for (const auto& [code, text] : table)
        EXPECT_EQ(modReg::RegErrorText(code), text) << code;
}

TEST(ExecQuoting, EscapesAsTheDesktopEntryRulesAsk)
{
    EXPECT_EQ(platform::QuoteExecArgument("/usr/bin/vexlorv3"), "\"/usr/bin/vexlorv3\"");
    EXPECT_EQ(platform::QuoteExecArgument("/a b/c"), "\"/a b/c\"");
    // '"' '`' '$' '\' take a backslash inside the quotes, then every backslash is doubled for the
    // string value, and '%' is doubled as a field code would be.
    EXPECT_EQ(platform::QuoteExecArgument("/x\"y"), "\"/x\\\\\"y\"");
    EXPECT_EQ(platform::QuoteExecArgument("/x$y`z"), "\"/x\\\\$y\\\\`z\"");
    EXPECT_EQ(platform::QuoteExecArgument("/x\\y"), "\"/x\\\\\\\\y\"");
    EXPECT_EQ(platform::QuoteExecArgument("/x%y"), "\"/x%%y\"");
    // A line break stays inside the value instead of ending the Exec line.
    EXPECT_EQ(platform::QuoteExecArgument("/x\ny\rz"), "\"/x\\ny\\rz\"");
}

TEST_F(ShellExt, RegisteringWritesEntriesADesktopAcceptsForBothClasses)
{
    EXPECT_EQ(ShellExtForDrivesAndFolders(ShellExtAction::Register, program), 0u);
    EXPECT_TRUE(shown.empty());
    for (const char* shellClass : {"Directory", "Drive"}) {
        const std::string text = ReadAll(entry(shellClass));
        EXPECT_NE(text.find("Name=Vexlor...\n"), std::string::npos) << shellClass;
        EXPECT_NE(text.find("Exec=" + platform::QuoteExecArgument(program) + " %f\n"), std::string::npos);
        const std::string menu = ReadAll(serviceMenu(shellClass));
        EXPECT_NE(menu.find("X-KDE-ServiceTypes=KonqPopupMenu/Plugin"), std::string::npos);
        EXPECT_NE(menu.find("[Desktop Action vexlorOpen]\nName=Vexlor...\n"), std::string::npos);
        // Dolphin offers only service menus that may be run.
        EXPECT_TRUE(QFileInfo(QString::fromStdString(serviceMenu(shellClass))).isExecutable());
    }
    EXPECT_NE(ReadAll(entry("Directory")).find("MimeType=inode/directory;\n"), std::string::npos);
    EXPECT_NE(ReadAll(entry("Drive")).find("MimeType=inode/mount-point;\n"), std::string::npos);

    const QString validate = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
    if (validate.isEmpty())
        GTEST_SKIP() << "desktop-file-validate is not installed";
    const testsupport::ProcessRun run = testsupport::RunProgram(validate, {QString::fromStdString(entry("Directory")),
                                                                           QString::fromStdString(entry("Drive"))});
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_EQ(run.out + run.err, "");
}

TEST_F(ShellExt, QueryAsksForTheFoldersEntryNamingThisProgram)
{
    EXPECT_EQ(ShellExtForDrivesAndFolders(ShellExtAction::Query, program), 2u);
    ShellExtForDrivesAndFolders(ShellExtAction::Register, program);
    EXPECT_EQ(ShellExtForDrivesAndFolders(ShellExtAction::Query, program), 0u);
    // The quoting undone gives this very path back; another program's entry is not ours.
    EXPECT_EQ(ShellExtRegistration("Directory", ShellExtAction::Query, "/opt/My Apps/vexlorv3"), 2u);
    // With only the drives' entry left the verb counts as not registered.
    EXPECT_EQ(ShellExtRegistration("Directory", ShellExtAction::Remove, program), 0u);
    EXPECT_EQ(ShellExtRegistration("Drive", ShellExtAction::Query, program), 0u);
    EXPECT_EQ(ShellExtForDrivesAndFolders(ShellExtAction::Query, program), 2u);

    // A line break in the program's path stays within the Exec line and is read back.
    const std::string twoLines = "/opt/two\nlines/vexlorv3";
    EXPECT_EQ(ShellExtRegistration("Directory", ShellExtAction::Register, twoLines), 0u);
    EXPECT_EQ(ShellExtRegistration("Directory", ShellExtAction::Query, twoLines), 0u);
    const std::string text = ReadAll(entry("Directory"));
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 9) << text;
}

TEST_F(ShellExt, RemovingTakesAllFourEntriesAway)
{
    ShellExtForDrivesAndFolders(ShellExtAction::Register, program);
    EXPECT_EQ(ShellExtForDrivesAndFolders(ShellExtAction::Remove, program), 0u);
    for (const char* shellClass : {"Directory", "Drive"}) {
        EXPECT_FALSE(Exists(entry(shellClass))) << shellClass;
        EXPECT_FALSE(Exists(serviceMenu(shellClass))) << shellClass;
    }
    // Nothing left to remove is only a code; no message.
    EXPECT_EQ(ShellExtForDrivesAndFolders(ShellExtAction::Remove, program), 2u);
    EXPECT_TRUE(shown.empty());
}

TEST_F(ShellExt, AFailingWriteIsShownOncePerClass)
{
    // A file where the applications folder should be: the entry cannot be written.
    m_data.writeFile("applications", "not a folder");
    EXPECT_EQ(ShellExtForDrivesAndFolders(ShellExtAction::Register, program), 1013u);
    EXPECT_EQ(shown, (std::vector<std::string>{"Can't Write Key", "Can't Write Key"}));
    EXPECT_EQ(ShellExtForDrivesAndFolders(ShellExtAction::Query, program), 2u);
}

TEST_F(ShellExt, TheSettingsBoxAsksWhenGreyedAndRegistersOrRemovesOnClicks)
{
    QCheckBox box(QStringLiteral("Vexlor in Explorer context menu"));
    box.setTristate(true);
    new app::ShellExtBox(box, program);
    box.show();
    box.setCheckState(Qt::PartiallyChecked);
    EXPECT_EQ(box.checkState(), Qt::Unchecked);
    EXPECT_FALSE(Exists(entry("Directory")));

    QTest::mouseClick(&box, Qt::LeftButton);
    EXPECT_EQ(box.checkState(), Qt::Checked);
    EXPECT_EQ(ShellExtForDrivesAndFolders(ShellExtAction::Query, program), 0u);
    // A click on the checked box unchecks it: the greyed state is not the user's to choose.
    QTest::mouseClick(&box, Qt::LeftButton);
    EXPECT_EQ(box.checkState(), Qt::Unchecked);
    EXPECT_FALSE(Exists(entry("Directory")));
    EXPECT_FALSE(Exists(serviceMenu("Drive")));

    ShellExtForDrivesAndFolders(ShellExtAction::Register, program);
    QCheckBox next;
    new app::ShellExtBox(next, program);
    next.setCheckState(Qt::PartiallyChecked);
    EXPECT_EQ(next.checkState(), Qt::Checked);

    // With only the drives' entries left the box starts unchecked, and leaves them be.
    ShellExtRegistration("Directory", ShellExtAction::Remove, program);
    QCheckBox drivesOnly;
    new app::ShellExtBox(drivesOnly, program);
    drivesOnly.setCheckState(Qt::PartiallyChecked);
    EXPECT_EQ(drivesOnly.checkState(), Qt::Unchecked);
    EXPECT_TRUE(Exists(entry("Drive")));
}

TEST_F(ShellExt, TheEngineToolRegistersTheWindowProgramBesideIt)
{
    const QString cli = QStringLiteral(VEXLOR_CLI_PATH);
    testsupport::RunOptions options;
    options.env = {{"XDG_DATA_HOME", m_data.path()}};
    testsupport::ProcessRun run = testsupport::RunProgram(cli, {"shellext", "query"}, options);
    EXPECT_EQ(run.out, "2 not registered\n");
    EXPECT_EQ(run.status, 0);
    run = testsupport::RunProgram(cli, {"shellext", "register"}, options);
    EXPECT_EQ(run.out, "0\n");
    EXPECT_EQ(run.status, 0);
    const std::string window = QFileInfo(cli).absolutePath().toStdString() + "/vexlorv3";
    EXPECT_NE(ReadAll(entry("Directory")).find("Exec=" + platform::QuoteExecArgument(window) + " %f"),
              std::string::npos);
    run = testsupport::RunProgram(cli, {"shellext", "query"}, options);
    EXPECT_EQ(run.out, "0 registered\n");
    run = testsupport::RunProgram(cli, {"shellext", "remove"}, options);
    EXPECT_EQ(run.out, "0\n");
    run = testsupport::RunProgram(cli, {"shellext", "bogus"}, options);
    EXPECT_EQ(run.status, 2);
}

// The desktop starts the registered entry on a folder: the Exec value with %f its host path.
class ShellExtStart : public MainWindowTest {
protected:
    ShellExtStart() : m_dataHome("XDG_DATA_HOME", m_data.path()) {}

    testsupport::TempDir m_data;
    testsupport::ScopedEnv m_dataHome;
};

TEST_F(ShellExtStart, TheFoldersEntryOpensTheHostFolderItIsStartedWith)
{
    m_drive.makeDir("My Folder");
    const std::string window = VEXLOR_WINDOW_PATH;
    ASSERT_EQ(ShellExtRegistration("Directory", ShellExtAction::Register, window), 0u);
    std::istringstream text(ReadAll(m_data.host("applications/" + platform::ShellVerbFileName("Directory"))));
    std::string exec;
    for (std::string line; std::getline(text, line);)
        if (line.rfind("Exec=", 0) == 0)
            exec = line.substr(5);
    const auto commands = platform::ExecArgumentVectors(exec, {m_drive.host("My Folder")});
    ASSERT_EQ(commands.size(), 1u) << exec;
    ASSERT_EQ(commands[0], (std::vector<std::string>{window, m_drive.host("My Folder")}));

    QProcess started;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment(); // the fixture's drives
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    started.setProcessEnvironment(environment);
    started.start(QString::fromStdString(commands[0][0]),
                  {QString::fromStdString(commands[0][1]), QStringLiteral("--quit-after-load")});
    // A window that never quits is the fault; the wait only bounds it.
    ASSERT_TRUE(started.waitForFinished(120000)) << "the window is still open";
    EXPECT_EQ(started.exitCode(), 0) << started.readAllStandardError().toStdString();
    // The folder it listed, as its settings keep it at exit.
    EXPECT_NE(SettingsText().find("C:\\My Folder"), std::string::npos) << SettingsText();
}

} // namespace
