// The tree as a drop target: while data is dragged over it the folder under the pointer becomes
// a provisional current node (no drive test, no FolderSelected), the view scrolls while the
// pointer is in the top or bottom row, and DropOp tells the host what a drop would mean. A drop
// raises Drop; leave and drop return to the folder that was current before the drag.
#include "treectl/CKivTree.h"

#include "fileinfo/Globals.h"
#include "widgets/DrawSurface.h"
#include "widgets/VirtualKeys.h"

#include <QDragMoveEvent>
#include <QDropEvent>
#include <QTimer>

namespace {
// How often the last notification is repeated while the pointer rests in a scroll zone.
constexpr int kDragRepeatMs = 100;
constexpr int kEdgePixels = 3;
} // namespace

void CKivTree::OnDragOver(DragState state, int button, int x, int y)
{
    switch (state) {
    case DragState::Enter:
        m_dragging = true;
        m_dragStartNode = m_current;
        m_dragSourcePath = NodePath(m_current);
        RedrawNode(m_current); // the current caption takes the drag highlight
        return;
    case DragState::Leave: {
        if (!m_dragging)
            return; // nothing to restore
        const std::int32_t start = m_dragStartNode;
        const bool moved = m_current != start;
        EndDrag();
        if (moved && IsNodeShown(start))
            SelectRow(NodeRow(start)); // an ordinary selection again: FolderSelected reports it
        else
            RedrawNode(m_current);
        return;
    }
    case DragState::Over:
        m_lastDragOver = {button, x, y};
        MoveDragCurrent(x, y);
        m_dropOp = DecideDropOp(button);
        if (m_dragScroll != 0 && m_surface) {
            if (!m_dragRepeat) {
                m_dragRepeat = std::make_unique<QTimer>();
                m_dragRepeat->setInterval(kDragRepeatMs);
                QObject::connect(m_dragRepeat.get(), &QTimer::timeout, [this] { RepeatDragOver(); });
            }
            if (!m_dragRepeat->isActive())
                m_dragRepeat->start();
        } else if (m_dragRepeat) {
            m_dragRepeat->stop();
        }
        return;
    }
}

void CKivTree::MoveDragCurrent(int x, int y)
{
    const int rowHeight = m_metrics.rowHeight;
    const int height = m_view.clientHeight;
    if (y < rowHeight)
        m_dragScroll = -1;
    else if (y > height - m_view.ReservedHeight() - rowHeight)
        m_dragScroll = 1;
    else
        m_dragScroll = 0;
    // The last pixels of the surface change nothing, so a pointer on its way out to a
    // neighbour does not move the current node or scroll.
    if (x >= m_view.clientWidth - kEdgePixels || y >= height - kEdgePixels)
        return;
    std::int32_t row = (rowHeight > 0 ? y / rowHeight : 0) + m_view.topRow + m_dragScroll;
    if (!IsValidRow(row)) {
        row -= m_dragScroll;
        m_dragScroll = 0;
    }
    if (IsValidRow(row))
        SelectRow(row);
}

std::int16_t CKivTree::DecideDropOp(int button) const
{
    if (button == widgets::RightButton)
        return 2;
    const std::string target = NodePath(m_current);
    if (target == m_dragSourcePath || target == DrivesFolderName)
        return 3;
    // Both paths are built with an upper-case drive letter.
    if (!target.empty() && !m_dragSourcePath.empty() && target[0] == m_dragSourcePath[0])
        return 1;
    return 0;
}

void CKivTree::RepeatDragOver()
{
    if (!m_dragging) {
        if (m_dragRepeat)
            m_dragRepeat->stop();
        return;
    }
    OnDragOver(DragState::Over, m_lastDragOver.button, m_lastDragOver.x, m_lastDragOver.y);
}

bool CKivTree::DragRepeatActive() const { return m_dragRepeat && m_dragRepeat->isActive(); }

void CKivTree::OnDragDrop(const QMimeData* data)
{
    if (m_dragRepeat)
        m_dragRepeat->stop();
    const int op = m_dropOp;
    const std::string folder = NodePath(m_current);
    if (m_events.Drop)
        m_events.Drop(folder, data, op);
    // The operation may have moved folders into or out of the source folder.
    const std::string source = m_dragSourcePath;
    BrowseToPath(source, false, true);
    const std::int32_t back = FindNodeByPath(source).node;
    if (IsLiveNode(back))
        m_current = back;
    EndDrag();
    Redraw();
}

void CKivTree::EndDrag()
{
    if (m_dragRepeat)
        m_dragRepeat->stop();
    m_dropOp = -1;
    m_dragScroll = 0;
    m_dragging = false;
    m_dragStartNode = 0;
}

void CKivTree::AttachDropTarget()
{
    widgets::SurfaceHooks& hooks = m_surface->hooks();
    const auto over = [this](QDragMoveEvent* e, DragState state) {
        const QPoint at = e->position().toPoint();
        OnDragOver(state, widgets::MouseButtonsOf(e->buttons()), at.x(), at.y());
        widgets::AcceptDropAsCopy(*e);
    };
    hooks.dragEnter = [over](QDragEnterEvent* e) { over(e, DragState::Enter); };
    hooks.dragMove = [over](QDragMoveEvent* e) { over(e, DragState::Over); };
    hooks.dragLeave = [this](QDragLeaveEvent*) { OnDragOver(DragState::Leave, 0, 0, 0); };
    hooks.drop = [this](QDropEvent* e) {
        widgets::AcceptDropAsCopy(*e);
        OnDragDrop(e->mimeData());
    };
}
