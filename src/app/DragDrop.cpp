// DragDrop: reading drops on the list and the tree, and the "Drag" menu of a right-button drop.
#include "DragDrop.h"

#include "Coordination.h"
#include "FileCommands.h"
#include "MainMenus.h"
#include "fileinfo/modDFileInfo.h"
#include "platform/DropFiles.h"
#include "treectl/CKivTree.h"
#include "widgets/DrawSurface.h"
#include "widgets/VirtualKeys.h"

#include <QAction>
#include <QCursor>
#include <QDrag>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>

#include <utility>

namespace app {

// Returns the number of paths written to files, each followed by a NUL, so "a" and "bc" give 2 and
// five characters. Both outputs are cleared first, so data without a file list returns 0 and
// leaves nothing of an earlier drop. Refused paths are not counted; refused may be null.
int GetDroppedFiles(const QMimeData* data, std::string& files, std::vector<std::string>* refused)
{
    files.clear();
    if (refused)
        refused->clear();
    if (!data || !platform::OffersFileList(*data))
        return 0;
    platform::DroppedPaths dropped = platform::ReadFileList(*data);
    for (const std::string& path : dropped.paths) {
        files += path;
        files += '\0';
    }
    if (refused)
        *refused = std::move(dropped.refused);
    return static_cast<int>(dropped.paths.size());
}

void SetDragFiles(const std::vector<std::string>& paths, QMimeData& data)
{
    data.setData(QLatin1String(platform::kFileListFormat), platform::FileListData(paths));
}

DragDrop::DragDrop(QObject& owner, Parts parts) : QObject(&owner), m(parts)
{
    // The index is the drop state the tree reports: 0 copy, 1 move, 2 ask, 3 refused.
    for (int op = 0; op < static_cast<int>(m_picDragCur.size()); ++op)
        m_picDragCur[static_cast<std::size_t>(op)] = DragCursorPicture(op);
    MainMenus& menus = m.menus;
    for (std::size_t i = 0; i < menus.menDragOpt.size(); ++i) {
        menus.menDragOpt[i]->setEnabled(true);
        connect(menus.menDragOpt[i], &QAction::triggered, this, [this, i] { menDragOpt_Click(static_cast<int>(i)); });
    }
    menus.menDragCancel->setEnabled(true); // closes the menu, nothing else
    m.tree.Events().Drop = [this](const std::string& folder, const QMimeData* data, int idxOp) {
        OnTreeDrop(folder, data, idxOp);
    };
    m.picList.installEventFilter(this);
    m.picTree.installEventFilter(this);
}

DragDrop::~DragDrop() = default;

// Keeps target and paths in members because the menu's handler later gets only an index. Refused
// names are reported, but the remaining paths still go ahead; false means none remained.
bool DragDrop::takeDrop(const std::string& target, const QMimeData* data)
{
    m_dropTarget = target;
    std::vector<std::string> refused;
    GetDroppedFiles(data, m_dropSources, &refused);
    if (!refused.empty()) {
        std::string names;
        for (const std::string& path : refused)
            names += "\r\n" + path;
        modDFileInfo::ShowError("A name in these paths holds a backslash, which a Windows path cannot express; "
                                "they are left out:" +
                                    names,
                                "");
    }
    // With no files an operation would fall back to the list's selection.
    return !m_dropSources.empty();
}

void DragDrop::OnListDrop(const QMimeData* data)
{
    if (!takeDrop(m.coord.CurrentFolder(), data))
        return;
    // A right-button drop asks through the menu; otherwise the files are copied at once (operation
    // 2) into the current folder.
    if (m_listButton == widgets::RightButton)
        showDragMenu();
    else
        m.files.FileOperation(2, m_dropTarget, m_dropSources);
}

void DragDrop::OnTreeDrop(const std::string& folder, const QMimeData* data, int idxOp)
{
    // The range is tested first, so a refused drop (3) neither replaces the stored target and
    // paths nor shows a message.
    if (idxOp < 0 || idxOp > 2 || !takeDrop(folder, data))
        return; // a refused drop
    // Drop states and operation numbers differ: state 0 (copy) becomes operation 2, state 1 (move)
    // becomes operation 1.
    if (idxOp == 0)
        m.files.FileOperation(2, m_dropTarget, m_dropSources);
    else if (idxOp == 1)
        m.files.FileOperation(1, m_dropTarget, m_dropSources);
    else
        showDragMenu();
}

void DragDrop::showDragMenu()
{
    // The drag's own pointer would otherwise stay over the menu.
    QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
    QMenu& menu = *m.menus.menDrag;
    menu.setDefaultAction(m.menus.menDragOpt[1]);
    // Blocks until the menu closes. A chosen entry triggers menDragOpt_Click before exec returns,
    // so the operation uses what takeDrop just stored; cancelling starts nothing.
    menu.exec(QCursor::pos());
    menu.setDefaultAction(nullptr);
    // Override cursors are stacked, so each set needs its restore.
    QGuiApplication::restoreOverrideCursor();
}

// Entry 0 moves (operation 1); entry 1, the menu's default, copies (operation 2).
void DragDrop::menDragOpt_Click(int index) { m.files.FileOperation(index == 0 ? 1 : 2, m_dropTarget, m_dropSources); }

bool DragDrop::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &m.picList)
        return onListEvent(event);
    if (watched == &m.picTree)
        return onTreeEvent(event);
    return false;
}

bool DragDrop::onListEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* over = static_cast<QDragMoveEvent*>(event);
        OnListDragOver(widgets::MouseButtonsOf(over->buttons()));
        widgets::AcceptDropAsCopy(*over);
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        // Answered as a copy even if the menu then leads to a move, which FileOperation carries
        // out itself.
        widgets::AcceptDropAsCopy(*drop);
        OnListDrop(drop->mimeData());
        return true;
    }
    default: return false;
    }
}

bool DragDrop::onTreeEvent(QEvent* event)
{
    const QEvent::Type type = event->type();
    const bool dragEvent = type == QEvent::DragEnter || type == QEvent::DragMove || type == QEvent::DragLeave ||
                           type == QEvent::Drop;
    // Without a drag in m_drag the tree handles the event as usual. m_delivering lets events
    // through that arrive during the delivery below.
    if (!dragEvent || m_delivering || m_drag.isNull())
        return false;
    // The tree decides first; the feedback then shows what it decided, as the desktop asks the
    // source for its cursor after each notification to the target.
    QPointer<QDrag> drag = m_drag;
    m_delivering = true;
    // The cast is needed because event() is public in QObject but protected in QWidget. A drop can
    // open the menu inside this call, so the drag may be gone afterwards; hence the guarded
    // pointer.
    static_cast<QObject&>(m.picTree).event(event);
    m_delivering = false;
    if (drag)
        GiveFeedback(*drag);
    // The tree has already had the event; returning false would deliver it twice.
    return true;
}

} // namespace app
