// vexlorv3: the window.
#include "AppVersion.h"
#include "CommandLine.h"
#include "frmMain.h"
#include "widgets/QtMessagePresenter.h"

#include <QApplication>
#include <QIcon>

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    // Options first, before Qt looks for a display, so that --help and --version work anywhere.
    const app::CommandLine line = app::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    switch (line.action) {
    case app::CommandLine::Action::ShowHelp:
        std::fputs(app::HelpText().c_str(), stdout);
        return 0;
    case app::CommandLine::Action::ShowVersion:
        std::printf("VexlorV3 %s\n", app::VersionText(app::BuildVersion()).c_str());
        return 0;
    case app::CommandLine::Action::Fail:
        std::fprintf(stderr, "vexlorv3: %s\nTry 'vexlorv3 --help' for more information.\n", line.error.c_str());
        return 2;
    case app::CommandLine::Action::Run:
        break;
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName("VexlorV3");
    QApplication::setApplicationVersion(QString::fromStdString(app::VersionText(app::BuildVersion())));
    // Ties the window to the installed desktop entry (its icon in task bars and docks).
    QGuiApplication::setDesktopFileName(QStringLiteral(VEXLOR_DESKTOP_ID));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/vexlorv3/vexlorv3.svg")));
    widgets::InstallQtMessagePresenter();
    widgets::SupplyStyleMetrics();

    frmMain window(line.folder);
    if (!window.Form_Load())
        return 1;
    return app.exec();
}
