/*
 * Shows the context menu for a set of paths and carries out the program's own entries chosen in
 * it. ShowShellContextMenu hands the current captions of the main menus to the menu, along with
 * callbacks for the help line and for the list's file menu, and gets a command number back.
 * RunOwnCommand maps that number to a main menu action, or to work on the list or tree. The
 * objects used are reached through the pointers in m_parts, which must stay valid as long as this
 * object is used.
 */
#include "ShellMenuCommands.h"

#include "Coordination.h"
#include "FileCommands.h"
#include "InfoPanel.h"
#include "MainMenus.h"
#include "StatusBar.h"
#include "fileinfo/Globals.h"
#include "shellmenu/mcmMenuDefs.h"
#include "treectl/CKivTree.h"
#include "widgets/DrawSurface.h"

#include <QAction>
#include <QLabel>
#include <QMenu>

namespace app {

namespace {

using namespace mcmMenuDefs;

// Caption i belongs to action i. RunOwnCommand relies on the same order when it turns a number
// back into an index.
std::vector<std::string> Captions(const std::vector<QAction*>& items)
{
    std::vector<std::string> captions;
    for (const QAction* item : items)
        captions.push_back(item->text().toStdString());
    return captions;
}

// The window keeps some of these entries hidden (Delete and Rename serve its pop-up File menu
// only) and greys others while its File menu shows a state of its own (the Drives view). The
// items' menu offers them on its own terms, so it runs their handlers whatever the entries show;
// a hidden or greyed action would ignore trigger().
void Run(QAction* item)
{
    if (item)
        emit item->triggered(false);
}

// An index outside the vector gives null, which Run ignores, so a number without an entry does
// nothing.
QAction* At(const std::vector<QAction*>& items, int index)
{
    return index >= 0 && static_cast<std::size_t>(index) < items.size() ? items[static_cast<std::size_t>(index)]
                                                                        : nullptr;
}

} // namespace

ShellMenuCommands::ShellMenuCommands(const Parts& parts) : QObject(parts.window), m_parts(parts) {}

void ShellMenuCommands::ShowShellContextMenu(const std::vector<std::string>& paths, QPoint at, const std::string& kind)
{
    if (ListBusy || paths.empty())
        return;
    const std::string shown = kind == "list" && m_parts.coord->CurrentJob() == ListJob::Drives ? "d" : kind;
    const MainMenus& menus = *m_parts.menus;
    OwnCaptions own;
    own.clipFiles = Captions(menus.menClipFiles);
    own.path = menus.menPath->text().toStdString();
    own.fileInfo = Captions(menus.menFileInfo);
    own.copyItems = Captions(menus.menCopyItems);
    // Only the entries that hold a destination; an empty list shows its "..." alone.
    own.copyTo = Captions(menus.menCopyToOpt);
    own.moveTo = Captions(menus.menMoveToOpt);
    // A negative id means that no entry needs help, so the status bar returns; other ids show
    // their line.
    auto help = [this](int id, const std::string& text) {
        if (id < 0)
            HideMenuHelp();
        else
            ShowMenuHelp(id, text);
    };
    // The position is captured by value, so the file menu opens where the right click was.
    const int number = ShellContextMenu(*m_parts.window, at, paths, shown, own, help,
                                        [this, at] { m_parts.files->ShowListFileMenu(at.x(), at.y()); });
    // Puts the status bar back before the command runs, whichever entry the last help call was
    // for.
    HideMenuHelp();
    RunOwnCommand(0, number);
}

void ShellMenuCommands::RunOwnCommand(int base, int number)
{
    number += base;
    if (number == 0)
        return;
    MainMenus& m = *m_parts.menus;
    // The number's distance from the first one of its group is the index: cmdClipFiles + 2 runs
    // menClipFiles[2]. This range ends before cmdPath, which has its own branch.
    if (number >= cmdClipFiles && number < cmdPath)
        Run(At(m.menClipFiles, number - cmdClipFiles));
    else if (number == cmdPath)
        Run(m.menPath);
    else if (number == cmdFileInfo || number == cmdFileInfo + 1)
        Run(At(m.menFileInfo, number - cmdFileInfo));
    else if (number == cmdCopyItems || number == cmdCopyItems + 1)
        Run(At(m.menCopyItems, number - cmdCopyItems));
    else if (number == cmdLinkMade)
        m_parts.coord->onRefresh();
    else if (number == cmdDelete)
        Run(m.menDelete);
    else if (number == cmdTreeDeleted) {
        // The parent's path is taken from the current folder before the refresh, and the same
        // string then names the node to select.
        CKivTree& tree = *m_parts.tree;
        const std::string parent = tree.ParentFolderPath(m_parts.coord->CurrentFolder());
        tree.RefreshFolder(parent, true);
        tree.SelectNode(true, parent);
    } else if (number == cmdRename)
        Run(m.menRename);
    else if (number == cmdCopyToBrowse)
        Run(m.menCopyToBrowse);
    else if (number == cmdMoveToBrowse)
        Run(m.menMoveToBrowse);
    else if (number >= cmdCopyTo && number < cmdMoveTo)
        Run(At(m.menCopyToOpt, number - cmdCopyTo));
    else if (number >= cmdMoveTo)
        Run(At(m.menMoveToOpt, number - cmdMoveTo));
}

void ShellMenuCommands::HideMenuHelp()
{
    m_parts.status->lblHelp->hide();
    m_parts.status->picStatus->show();
}

void ShellMenuCommands::ShowMenuHelp(int id, const std::string& text)
{
    StatusBar& status = *m_parts.status;
    status.picStatus->hide();
    std::string help = text;
    // Two groups replace the text passed in: the clipboard entries speak of all selected files,
    // and those from cmdPath to cmdFileInfo + 1 name what lblValue[15] shows at that moment.
    if (id >= cmdClipFiles && id < cmdPath)
        help = "... of all selected files";
    else if (id >= cmdPath && id <= cmdFileInfo + 1)
        help = "... of " + m_parts.panel->labels.lblValue[15]->text().toStdString();
    status.lblHelp->setText(QString::fromStdString(help));
    status.lblHelp->show();
}

} // namespace app
