// --quit-after-load: the window lists its start folder, paints it once and exits by itself as
// at any close, saving its settings.
#include "MainWindowFixture.h"

#include <QProcess>

namespace {

class QuitAfterLoad : public MainWindowTest {};

TEST_F(QuitAfterLoad, ExitsByItselfAfterThePaintAndSavesAsAtAnyExit)
{
    QProcess window;
    window.setProcessEnvironment(QProcessEnvironment::systemEnvironment()); // the fixture's drives and home
    window.start(QStringLiteral(VEXLOR_WINDOW_PATH), {"-platform", "offscreen", "--quit-after-load", "C:\\sub"});
    // A window that never quits is the fault; the wait only bounds it.
    ASSERT_TRUE(window.waitForFinished(120000)) << "the window is still open";
    EXPECT_EQ(window.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(window.exitCode(), 0) << window.readAllStandardError().toStdString();
    EXPECT_NE(SettingsText().find("C:\\sub"), std::string::npos);
}

} // namespace
