/*
 * Gives the information panel its view of the window through callbacks and widget pointers in its
 * host, then connects the copy items of the File menu. The callbacks ask the list at each call and
 * keep references, so window must outlive their use.
 */
#include "FileInfoWiring.h"

#include "MainMenus.h"
#include "frmMain.h"
#include "widgets/DrawSurface.h"

#include <QAction>

namespace app {

void ConnectFileInfo(frmMain& window)
{
    InfoPanel& panel = window.Panel();
    FileInfoHost& host = panel.host;
    host.listedName = [&window] { return window.List().GetCellText(0); };
    host.location = [&window] {
        CKivList& list = window.List();
        // Search results can come from many folders, so the path is the list's own there.
        return list.Job() == ListJob::Find ? list.GetPath(PathPart::FolderOnly) : window.Coord().CurrentFolder();
    };
    host.focusList = [&window] {
        if (widgets::DrawSurface* surface = window.List().Surface())
            surface->setFocus();
    };
    host.menLike = window.Menus().menLike;
    host.lblSelFile = window.Status().lblSelFile;
    host.lblBytes = window.Status().lblBytes;
    host.picIcon3 = window.Status().picIcon3;
    panel.ConnectStatusCopies();
    const std::vector<QAction*>& items = window.Menus().menFileInfo;
    for (std::size_t i = 0; i < items.size(); ++i)
        QObject::connect(items[i], &QAction::triggered, &window,
                         [&panel, i] { panel.cmdCopyVer_Click(static_cast<int>(i)); });
}

} // namespace app
