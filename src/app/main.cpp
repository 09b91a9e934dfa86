// vexlorv3: the window.
#include "frmMain.h"
#include "widgets/QtMessagePresenter.h"

#include <QApplication>

#include <string>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("VexlorV3");
    widgets::InstallQtMessagePresenter();
    widgets::SupplyStyleMetrics();

    // The one optional argument is the start folder; further words belong to it (a path with
    // blanks given without quotes), as a Windows command line would hand them over.
    std::string commandLine;
    for (int i = 1; i < argc; ++i) {
        if (i > 1)
            commandLine += ' ';
        commandLine += argv[i];
    }

    frmMain window(commandLine);
    if (!window.Form_Load())
        return 1;
    return app.exec();
}
