// FileCommands: the operations on the list's items and what the window does after them.
#include "FileCommands.h"

#include "Coordination.h"
#include "InfoPanel.h"
#include "MainMenus.h"
#include "RecentFolders.h"
#include "fileinfo/Globals.h"
#include "fileinfo/modDFileInfo.h"
#include "fileops/modSHfileOps.h"
#include "listctl/CKivList.h"
#include "platform/AsciiCase.h"
#include "platform/Drives.h"
#include "treectl/CKivTree.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QMenu>

#include <algorithm>

namespace app {
namespace {

// Cuts a NUL-separated list into its paths and skips empty pieces, so a missing, single or doubled
// final NUL makes no difference: "a", NUL, "b", NUL gives "a" and "b". An empty list gives no
// paths, which FileOperation takes as nothing to do.
std::vector<std::string> SplitAtNul(const std::string& list)
{
    std::vector<std::string> paths;
    std::size_t start = 0;
    while (start < list.size()) {
        const std::size_t nul = list.find('\0', start);
        const std::size_t end = nul == std::string::npos ? list.size() : nul;
        if (end > start)
            paths.push_back(list.substr(start, end - start));
        start = end + 1;
    }
    return paths;
}

// Both names get the same backslash treatment and ASCII case folding before they are compared, so
// "C:\Temp" and "c:\temp" count as one folder.
bool SameFolder(const std::string& a, const std::string& b)
{
    return platform::FoldAscii(modDFileInfo::AddBackslash(a)) == platform::FoldAscii(modDFileInfo::AddBackslash(b));
}

// The context is the receiver of the connection, so Qt drops the handler when that object is
// destroyed and a captured this cannot outlive it.
void Connect(QObject* context, QAction* item, std::function<void()> handler)
{
    item->setEnabled(true);
    QObject::connect(item, &QAction::triggered, context, std::move(handler));
}

} // namespace

std::string PickFolder(QWidget& owner, const std::string& title)
{
    // The shell's picker without a root opens at the top of the namespace; here that is the
    // first drive, never the folder the program happened to be started from.
    const std::vector<platform::Drive>& drives = platform::DriveMap();
    const QString top = drives.empty() ? QString() : QString::fromStdString(drives.front().hostRoot);
    const QString chosen = QFileDialog::getExistingDirectory(&owner, QString::fromStdString(title), top);
    // A cancelled dialog yields an empty string, and browseDestination takes an empty result as
    // "do nothing".
    if (chosen.isEmpty())
        return {};
    // The dialog speaks host paths, while the rest of the class works with Windows paths.
    return platform::ToWindowsPath(chosen.toStdString());
}

FileCommands::FileCommands(QObject& owner, Parts parts) : QObject(&owner), m(parts)
{
    // A replaceable function rather than a direct call: browseDestination goes through this
    // member, so a caller can put another picker in its place.
    BrowseForFolder = PickFolder;
    MainMenus& menus = m.menus;
    Connect(this, menus.menCopyToBrowse, [this] { menCopyToBrowse_Click(); });
    Connect(this, menus.menMoveToBrowse, [this] { menMoveToBrowse_Click(); });
    Connect(this, menus.menDelete, [this] { menDelete_Click(); });
    Connect(this, menus.menRename, [this] { menRename_Click(); });
    Connect(this, menus.menOpen, [this] { menOpen_Click(); });
    Connect(this, menus.menProp, [this] { menProp_Click(); });
    Connect(this, menus.menSelectAll, [this] { menSelectAll_Click(); });
    Connect(this, menus.menSelInvert, [this] { menSelInvert_Click(); });
    for (std::size_t i = 0; i < menus.menNewOpt.size(); ++i)
        Connect(this, menus.menNewOpt[i], [this, i] { menNewOpt_Click(static_cast<int>(i)); });
    // These items get no handler here. A chosen destination comes back through DestinationChosen
    // below, and the placeholder through the menu's own triggered signal.
    for (auto* items : {&menus.menCopyToOpt, &menus.menMoveToOpt})
        for (QAction* item : *items)
            item->setEnabled(true);
    // The placeholder "..." of an empty list of destinations acts as "Browse...".
    for (bool copy : {true, false}) {
        // The menu's signal fires for each of its items, so the test admits only the first one,
        // and only while its text is still "...". The items are looked up at the click, not when
        // the connection is made.
        connect(copy ? menus.menCopyTo : menus.menMoveTo, &QMenu::triggered, this, [this, copy](QAction* item) {
            const auto& items = copy ? m.menus.menCopyToOpt : m.menus.menMoveToOpt;
            if (!items.empty() && item == items.front() && item->text() == QLatin1String("..."))
                browseDestination(copy);
        });
    }
    // Empty sources make FileOperation use the list's selected items.
    m.recent.DestinationChosen = [this](Destination which, const std::string& folder) {
        FileOperation(which == Destination::Copy ? 2 : 1, folder, {});
    };
    connect(menus.menFile, &QMenu::aboutToShow, this, &FileCommands::UpdateFileMenu);
    connect(menus.menEdit, &QMenu::aboutToShow, this, &FileCommands::UpdateEditMenu);
}

// Collects the sources, checks the destination, runs the shell operation and then refreshes the
// views. An empty source list means the list's selection. Nothing happens while the list is busy,
// without any source, or when a move or copy has no real folder as its destination.
void FileCommands::FileOperation(std::uint32_t op, const std::string& destination, std::string sources)
{
    if (m.coord.PopupShown())
        QCoreApplication::processEvents(); // the menu goes away before the work
    KeyHeld = false;
    // Tested after processEvents, because the events handled there may themselves have started
    // work on the list.
    if (ListBusy)
        return;
    if (sources.empty()) {
        std::vector<std::string> selected;
        m.list.GetSelectedPaths(selected, CursorFirst::No);
        for (const std::string& path : selected)
            sources += path + '\0';
    }
    const std::vector<std::string> paths = SplitAtNul(sources);
    if (paths.empty())
        return;
    // Asked before the operation, since a moved or deleted folder can no longer be recognised at
    // its old path afterwards.
    const bool anyFolder = std::any_of(paths.begin(), paths.end(), modDFileInfo::IsFolder);
    std::string target = destination;
    if (op == 1 || op == 2) {
        if (target.empty() || target == DrivesFolderName)
            return;
        // A destination that is not an existing folder gets a wildcard: "C:\New" becomes
        // "C:\New\*.*". Only target changes; refreshAfter still needs the plain destination.
        if (!modDFileInfo::IsFolder(target))
            target = modDFileInfo::AddBackslash(target) + "*.*";
    }
    // Qt stacks override cursors, so each one set needs its restore. Any early return belongs
    // above this line.
    QApplication::setOverrideCursor(Qt::BusyCursor);
    std::string joined;
    // NULs go between the paths, with none added after the last: "a" and "b" become "a", NUL, "b".
    for (const std::string& path : paths)
        joined += (joined.empty() ? "" : std::string(1, '\0')) + path;
    modSHfileOps::ShellFileOp(op, reinterpret_cast<std::uintptr_t>(&m.window), joined, target);
    refreshAfter(op, destination, paths, anyFolder);
    QApplication::restoreOverrideCursor();
}

// Brings the list, the information panel and the tree up to date. It is not told how the operation
// ended, so after a move or delete it looks at which sources still exist.
void FileCommands::refreshAfter(std::uint32_t op, const std::string& destination,
                                const std::vector<std::string>& sources, bool anyFolder)
{
    const std::string& current = m.coord.CurrentFolder();
    if (op == 1 || op == 3) {
        // One vanished source is enough to reload. If all are still there, as after a cancelled
        // delete, the list and its cursor stay untouched.
        const bool oneGone = std::any_of(sources.begin(), sources.end(),
                                         [](const std::string& p) { return !modDFileInfo::PathExists(p); });
        if (oneGone) {
            const int position = m.list.CursorPos();
            m.list.Reload();
            // The cursor stays at its old position where it can: position 5 in a list now 4 rows
            // long becomes 3, and -1 becomes 0. The row count test matters because clamp needs an
            // upper bound not below 0.
            if (m.list.RowCount() > 0)
                m.list.SelectRow(std::clamp(position, 0, m.list.RowCount() - 1));
        }
        // The panel must not go on describing a file that has just gone.
        if (!CurrentFile.empty() && !modDFileInfo::PathExists(CurrentFile))
            m.panel.ClearFileInfo();
    } else if (op == 2 && SameFolder(destination, current)) {
        m.list.Reload();
    }
    // Without a folder among the sources the tree needs no refresh.
    if (!anyFolder)
        return;
    if (op == 1 || op == 3) {
        // After a search the tree is brought back through BrowseFolders; otherwise the branch of
        // the current folder is read again, except for the drives view.
        if (m.coord.CurrentJob() == ListJob::Find)
            m.coord.BrowseFolders(current);
        else if (current != DrivesFolderName)
            m.tree.RefreshFolder(current, true);
    }
    if (op == 1 || op == 2)
        m.tree.RefreshFolder(destination, true);
}

void FileCommands::browseDestination(bool copy)
{
    const std::string folder = BrowseForFolder ? BrowseForFolder(m.window, copy ? "Select Copy Destination"
                                                                                : "Select Move Destination")
                                               : std::string();
    if (folder.empty())
        return;
    // The destination is remembered before the operation runs, so it stays among the recent ones
    // even when FileOperation then returns early.
    const std::string withSlash = modDFileInfo::AddBackslash(folder);
    m.recent.PutDestination(copy ? Destination::Copy : Destination::Move, withSlash);
    FileOperation(copy ? 2 : 1, withSlash, {});
}

// Edits the cursor row, whatever else is selected, and needs a row under the cursor.
void FileCommands::menRename_Click()
{
    if (m.list.RowCount() > 0 && m.list.CursorPos() >= 0)
        m.list.EditName(m.list.CursorPos(), EditOpen, EditDelay::Now);
}

void FileCommands::menOpen_Click()
{
    if (!CurrentFile.empty())
        m.coord.ShellOpenFile(CurrentFile, m.coord.CurrentFolder());
}

void FileCommands::menProp_Click()
{
    // Properties shows the item in the General File Info tab.
    if (CurrentFile.empty())
        return;
    m.panel.Tabs().SelectTab(0, 0, 0);
    m.panel.ShowFileInfo(CurrentFile);
}

// Ignored while a mouse button is held on the list. The argument of SelectAll tells the two
// commands apart: false selects, true inverts.
void FileCommands::menSelectAll_Click()
{
    if (!m.coord.MouseDownOnList())
        m.list.SelectAll(false);
}

void FileCommands::menSelInvert_Click() { m.list.SelectAll(true); }

void FileCommands::UpdateFileMenu()
{
    const ListJob job = m.coord.CurrentJob();
    const bool enabled = !CurrentFile.empty() && job != ListJob::Drives;
    MainMenus& menus = m.menus;
    for (QAction* item : menus.menFileInfo)
        item->setEnabled(enabled);
    for (QAction* item : menus.menClipFiles)
        item->setEnabled(enabled);
    for (QAction* item : {menus.menPath, menus.menOpen, menus.menCopyTo->menuAction(), menus.menMoveTo->menuAction(),
                          menus.menDelete, menus.menRename, menus.menLike})
        item->setEnabled(enabled);
    // Properties stays available in the drives view, where the other items are off.
    menus.menProp->setEnabled(enabled || job == ListJob::Drives);
}

// New items can be made only in a browsed folder outside the recycle bin.
void FileCommands::UpdateEditMenu()
{
    m.menus.menNew->menuAction()->setEnabled(m.coord.CurrentJob() == ListJob::Browse &&
                                             !modSHfileOps::IsInRecycleBin(m.coord.CurrentFolder()));
}

// Borrows the menu bar's File menu: Open and Properties are shown and Exit hidden for this one
// use. exec returns only when the menu has closed, so the lines after it put the menu back into
// its menu bar state.
void FileCommands::ShowListFileMenu(int x, int y)
{
    MainMenus& menus = m.menus;
    menus.menOpen->setVisible(true);
    menus.menProp->setVisible(!modSHfileOps::IsInRecycleBin(m.coord.CurrentFolder()));
    menus.menExit->setVisible(false);
    UpdateFileMenu();
    menus.menFile->setDefaultAction(menus.menOpen);
    menus.menFile->exec(QPoint(x, y));
    menus.menFile->setDefaultAction(nullptr);
    menus.menOpen->setVisible(false);
    menus.menProp->setVisible(false);
    menus.menExit->setVisible(true);
}

} // namespace app
