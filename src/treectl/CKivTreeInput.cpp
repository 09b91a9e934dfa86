// Keys, mouse and focus on the tree's surface: the arrow and page keys move the current node,
// a click on a plus/minus box opens or closes, a click on a caption selects, a right click asks
// the host for a menu, a double click toggles.
#include "treectl/CKivTree.h"

#include "widgets/DrawSurface.h"
#include "widgets/VirtualKeys.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>

#include <algorithm>

namespace {
bool Inside(const widgets::Rect& r, int x, int y, int rightEdge, int bottomEdge)
{
    return x >= r.left && x <= rightEdge && y >= r.top && y <= bottomEdge;
}
} // namespace

namespace {

TreeKey TreeKeyOf(int keyCode)
{
    switch (keyCode) {
    case widgets::VK_DOWN: return TreeKey::Down;
    case widgets::VK_UP: return TreeKey::Up;
    case widgets::VK_RETURN: return TreeKey::Enter;
    case widgets::VK_LEFT: return TreeKey::Left;
    case widgets::VK_RIGHT: return TreeKey::Right;
    case widgets::VK_HOME: return TreeKey::Home;
    case widgets::VK_END: return TreeKey::End;
    case widgets::VK_PRIOR: return TreeKey::PageUp;
    case widgets::VK_NEXT: return TreeKey::PageDown;
    default: return TreeKey::None;
    }
}

} // namespace

void CKivTree::OnKeyDown(int keyCode) { TreeModel::OnKeyDown(TreeKeyOf(keyCode)); }

void CKivTree::OnKeyUp(int) { TreeModel::OnKeyUp(); }

std::int32_t CKivTree::PlusMinusHitTest(int x, int y) const
{
    if (y < 0)
        return -1;
    std::int32_t row = y / m_metrics.rowHeight + m_view.topRow;
    std::int32_t n = RowNode(row);
    if (n <= 0)
        return -1; // invalid row, or the root, which has no box
    const TreeNode& t = Node(n);
    if (t.ChildCount == 0 && !t.HasUnloaded)
        return -1;
    widgets::Rect box = GeometryOf(n).plusMinus;
    return Inside(box, x, y, box.left + 8, box.top + 8) ? row : -1;
}

std::int32_t CKivTree::NodeHitTest(int x, int y) const
{
    if (y < 0)
        return -1;
    std::int32_t row = y / m_metrics.rowHeight + m_view.topRow;
    std::int32_t n = RowNode(row);
    if (n < 0)
        return -1;
    widgets::Rect box = GeometryOf(n).nodeBox;
    return Inside(box, x, y, box.right, box.top + m_metrics.baseRowHeight) ? row : -1;
}

void CKivTree::OnMouseDown(int x, int y)
{
    m_fullHit = false;
    if (m_nodes.empty())
        return;
    std::int32_t row = PlusMinusHitTest(x, y);
    if (row >= 0) {
        m_lastHitRow = row;
        ToggleNode(RowNode(row));
        return;
    }
    row = NodeHitTest(x, y);
    m_lastHitRow = row;
    SelectRow(row); // an empty spot selects nothing but still reports the current folder
    m_fullHit = row != -1;
}

void CKivTree::OnMouseUp(Qt::MouseButton button, int x, int y)
{
    if (button == Qt::RightButton && m_events.QueryPopup)
        m_events.QueryPopup(m_fullHit, x, y);
}

void CKivTree::OnDoubleClick()
{
    if (!m_nodes.empty() && m_lastHitRow != -1 && IsValidRow(m_lastHitRow))
        ToggleNode(RowNode(m_lastHitRow));
}

void CKivTree::AttachInput()
{
    widgets::SurfaceHooks& hooks = m_surface->hooks();
    hooks.mouseDown = [this](QMouseEvent* e) {
        m_surface->setFocus(Qt::MouseFocusReason);
        OnMouseDown(e->position().toPoint().x(), e->position().toPoint().y());
    };
    hooks.mouseUp = [this](QMouseEvent* e) {
        OnMouseUp(e->button(), e->position().toPoint().x(), e->position().toPoint().y());
    };
    hooks.doubleClick = [this](QMouseEvent*) { OnDoubleClick(); };
    hooks.keyDown = [this](QKeyEvent* e) {
        const int code = widgets::VirtualKeyOf(*e);
        const int shift = widgets::ShiftStateOf(e->modifiers());
        if (m_events.KeyDown && !m_events.KeyDown(code, shift))
            return;
        OnKeyDown(code);
    };
    hooks.keyUp = [this](QKeyEvent* e) {
        if (e->isAutoRepeat())
            return; // a held key repeats its key-down only; the flag stays until the release
        const int code = widgets::VirtualKeyOf(*e);
        if (m_events.KeyUp)
            m_events.KeyUp(code, widgets::ShiftStateOf(e->modifiers()));
        OnKeyUp(code);
    };
    hooks.focusIn = [this](QFocusEvent*) { SetFocused(true); };
    hooks.focusOut = [this](QFocusEvent*) { SetFocused(false); };
    AttachDropTarget();
}
