// The engine tool's default settings are the file the program writes at its first exit when
// the user changed nothing: both come from one walk, and this keeps them from drifting apart.
#include "MainWindowFixture.h"

#include <QProcess>

namespace {

class FirstExit : public MainWindowTest {};

TEST_F(FirstExit, WritesWhatTheEngineToolGivesAsDefaults)
{
    Start();
    window->close();
    window.reset();
    const std::string written = SettingsText();
    ASSERT_FALSE(written.empty());

    QProcess cli;
    cli.setProcessEnvironment(QProcessEnvironment::systemEnvironment()); // the fixture's drives and home
    cli.start(QStringLiteral(VEXLOR_CLI_PATH), {"settings", "--defaults"});
    ASSERT_TRUE(cli.waitForFinished(60000));
    ASSERT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().toStdString();
    const std::string defaults = cli.readAllStandardOutput().toStdString();

    EXPECT_EQ(defaults, written);
}

} // namespace
