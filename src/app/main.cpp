// vexlorv3: the window.
#include "AppVersion.h"
#include "CommandLine.h"
#include "QuitAfterFirstPaint.h"
#include "StartupPaths.h"
#include "frmMain.h"
#include "listing/ListingPrefetch.h"
#include "platform/Desktop.h"
#include "platform/Locations.h"
#include "treemodel/SubfolderPrefetch.h"
#include "widgets/OpenWithDialog.h"
#include "widgets/QtFileResponder.h"
#include "widgets/QtMessagePresenter.h"

#include <QApplication>
#include <QIcon>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// The help and the version go to standard output; a full disk or a closed pipe is a failure.
int Print(const std::string& text)
{
    if (std::fputs(text.c_str(), stdout) < 0 || std::fflush(stdout) != 0) {
        std::fputs("vexlorv3: cannot write the output\n", stderr);
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    // Options first, before Qt looks for a display, so that --help and --version work anywhere.
    const app::CommandLine line = app::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    switch (line.action) {
    case app::CommandLine::Action::ShowHelp: return Print(app::HelpText());
    case app::CommandLine::Action::ShowVersion:
        return Print("VexlorV3 " + app::VersionText(app::BuildVersion()) + "\n");
    case app::CommandLine::Action::Fail:
        std::fprintf(stderr, "vexlorv3: %s\nTry 'vexlorv3 --help' for more information.\n", line.error.c_str());
        return 2;
    case app::CommandLine::Action::Run: break;
    }

    // The tree opens the start folder by reading every entry of it, and the list lists it: a
    // large folder is read while the window is being made.
    if (const std::string start = startup::HostFolderToOpen(line.folder); !start.empty()) {
        modBrowseTree::PrefetchSubfolders(start);
        modBrowseList::PrefetchListing(start, "*.*");
    }

    platform::InstallGuiDesktop();
    QApplication application(argc, argv);
    QApplication::setApplicationName("VexlorV3");
    QApplication::setApplicationVersion(QString::fromStdString(app::VersionText(app::BuildVersion())));
    // Ties the window to the installed desktop entry (its icon in task bars and docks).
    QGuiApplication::setDesktopFileName(QString::fromLatin1(platform::ExecutableName()));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/vexlorv3/vexlorv3.svg")));
    widgets::InstallQtMessagePresenter();
    widgets::InstallQtFileResponder();
    widgets::InstallQtOpenWithPresenter();
    widgets::SupplyStyleMetrics();

    frmMain window(line.folder);
    const bool loaded = window.Form_Load();
    modBrowseTree::DropPrefetch();
    modBrowseList::DropListing();
    if (!loaded)
        return 1;
    // The start folder was listed and sorted during the load; its first paint follows.
    if (line.quitAfterLoad && window.List().Surface())
        app::QuitAfterFirstPaint(*window.List().Surface());
    return application.exec();
}
