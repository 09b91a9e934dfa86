// The engine tool's default settings are the file the program writes at its first exit when
// the user changed nothing: both come from one walk, and this keeps them from drifting apart.
#include "MainWindowFixture.h"

#include <QProcess>

namespace {

// The Find tab's default time range is "the previous day up to now", taken by each process from
// its own clock: the two texts may differ by the second that passed between them.
std::string WithoutTimeRange(const std::string& settings)
{
    std::string kept;
    std::size_t start = 0;
    while (start < settings.size()) {
        std::size_t end = settings.find('\n', start);
        end = end == std::string::npos ? settings.size() : end + 1;
        const std::string line = settings.substr(start, end - start);
        if (line.rfind("DateFrom=", 0) != 0 && line.rfind("DateTo=", 0) != 0)
            kept += line;
        start = end;
    }
    return kept;
}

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

    EXPECT_NE(written.find("\r\nDateFrom="), std::string::npos);
    EXPECT_NE(defaults.find("\r\nDateTo="), std::string::npos);
    EXPECT_EQ(WithoutTimeRange(defaults), WithoutTimeRange(written));
}

} // namespace
