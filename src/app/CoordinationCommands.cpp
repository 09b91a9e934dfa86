// Coordination: the refresh and Go commands, the tree's path operations as the window uses
// them, and the pop-up menus of the list and the tree.
#include "Coordination.h"

#include "MainMenus.h"
#include "fileinfo/Globals.h"
#include "fileops/modSHfileOps.h"
#include "platform/ShellOpen.h"
#include "treectl/CKivTree.h"
#include "treemodel/modBrowseTree.h"
#include "widgets/DrawSurface.h"

#include <QAction>
#include <QMenu>

#include <algorithm>

namespace app {

void Coordination::onRefresh()
{
    if (m_mouseDownOnList)
        return;
    if (ListBusy) {
        // Refreshing during a listing stops it and lists the folder once, afterwards.
        StopListing = true;
        m_pending.reload = true;
        return;
    }
    reloadList();
    runPending();
}

void Coordination::onResetAll()
{
    if (ListBusy) {
        // Setting the job up again would drop the columns under the running listing.
        StopListing = true;
        m_pending.resetAll = true;
        return;
    }
    m_views.onResetAll();
    runPending();
}

void Coordination::onTreeRefresh()
{
    if (!m_tree)
        return;
    if (m_currentFolder != DrivesFolderName)
        m_tree->RefreshFolder(m_currentFolder, true);
    else
        BrowseFolders(m_currentFolder);
}

void Coordination::onDrives()
{
    if (m_tree)
        m_tree->SelectNode(0);
}

void Coordination::onReport()
{
    if (!m_reportFolder.empty())
        BrowseToPath(m_reportFolder);
}

void Coordination::BrowseFolders(const std::string& folder)
{
    modBrowseTree::BindTree(*m_tree);
    m_tree->BrowseFolders(folder.empty() ? std::string("C:\\") : folder, true);
}

void Coordination::BrowseToPath(const std::string& folder)
{
    if (m_tree)
        m_tree->BrowseToPath(folder, true, true);
}

// ---- Pop-ups --------------------------------------------------------------------------------

void Coordination::QueryPopup(bool fullHit, int x, int y)
{
    const QPoint at = m_picTree ? m_picTree->mapToGlobal(QPoint(x, y)) : QPoint(x, y);
    if (fullHit && m_tree)
        ShowShellMenu({m_tree->NodePath()}, at, "tree");
    else
        m_menus.menFavorites->exec(at);
}

void Coordination::showListPopup(QPoint released, QPoint at)
{
    const std::int16_t hit = m_list->HitTest(released.x(), released.y());
    if (hit == HitOutside)
        return;
    if (hit == HitHeader || hit == HitEmptyHeader) {
        m_menus.menColumns->exec(at);
    } else if (m_list->isFullHit) {
        std::vector<std::string> paths;
        m_list->GetSelectedPaths(paths, CursorFirst::Yes);
        ShowShellMenu(paths, at);
    } else {
        showEditMenu(at);
    }
}

void Coordination::showEditMenu(QPoint at)
{
    const bool folderJob = CurrentJob() == ListJob::Browse;
    m_menus.menNew->menuAction()->setEnabled(folderJob && !modSHfileOps::IsInRecycleBin(m_currentFolder));
    m_menus.menEdit->exec(at);
}

void Coordination::ShowShellMenu(const std::vector<std::string>& paths, QPoint at, const std::string& kind)
{
    if (ShellMenu)
        ShellMenu(paths, at, kind);
}

void Coordination::ShellOpenFile(const std::string& file, const std::string& workingFolder)
{
    // The default application, then the type's first verb, then the Open With dialog; the
    // desktop reports a program that cannot be started itself.
    platform::ShellOpenFile(file, workingFolder);
}

} // namespace app
