// vexlor-cli-gui: the engine tool's commands that render icons, measure text or read the
// screen; vexlor-cli hands them here. Any other command runs here as well.
#include "cli/Start.h"

#include "platform/Desktop.h"

#include <QGuiApplication>

#include <cstring>

namespace cli {
int RunIcons(const Args& args);
}

namespace {

// Icons, fonts and the screen's size need a GUI application object, but never a real screen.
std::unique_ptr<QCoreApplication> MakeGuiApplication(int& argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return std::make_unique<QGuiApplication>(argc, argv);
}

cli::Runner RunnerFor(const char* name) { return std::strcmp(name, "icons") == 0 ? cli::RunIcons : nullptr; }

} // namespace

int main(int argc, char** argv)
{
    platform::InstallGuiDesktop();
    const cli::GuiSupport gui{MakeGuiApplication, RunnerFor};
    return cli::Main(argc, argv, &gui);
}
