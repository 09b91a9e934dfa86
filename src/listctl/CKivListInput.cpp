// CKivList: the mouse sequence on the surface (press, moves, release), the drag test, and the
// binding of the surface's input events to the list's handlers.
#include "listctl/CKivList.h"

#include "listctl/detail/ListInputState.h"

#include "widgets/DrawSurface.h"
#include "widgets/VirtualKeys.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>

#include <algorithm>
#include <cstdlib>

using widgets::AltMask;
using widgets::CtrlMask;
using widgets::ShiftMask;

namespace {

constexpr int kDragZone = 8;

} // namespace

void CKivList::attachInput()
{
    widgets::SurfaceHooks& hooks = m_surface->hooks();
    // The press and release name their button, a move the buttons held.
    const auto forward = [this](void (CKivList::*handler)(int, int, int, int), bool held) {
        return [this, handler, held](QMouseEvent* e) {
            const QPoint p = e->position().toPoint();
            const int buttons = held ? widgets::MouseButtonsOf(e->buttons()) : widgets::MouseButtonOf(e->button());
            (this->*handler)(buttons, widgets::ShiftStateOf(e->modifiers()), p.x(), p.y());
        };
    };
    hooks.mouseDown = forward(&CKivList::MouseDown, false);
    hooks.mouseMove = forward(&CKivList::MouseMove, true);
    hooks.mouseUp = forward(&CKivList::MouseUp, false);
    // A double click on a row is the host's (it opens the row); on a divider it fits the column.
    // Taken here, it does not reach the list as a second press, which would clear fDblClick
    // before the pending rename looks at it.
    hooks.doubleClick = [this](QMouseEvent* e) {
        const QPoint p = e->position().toPoint();
        if (e->button() == Qt::LeftButton && p.y() <= m_metrics.headerHeight && !m_input->editing)
            headerDoubleClick(p.x(), p.y());
    };
    hooks.keyDown = [this](QKeyEvent* e) { KeyDown(widgets::VirtualKeyOf(*e), widgets::ShiftStateOf(e->modifiers())); };
    // Qt gives a clicked widget the focus before it sees the press, so the press learns from
    // here that it was the click that brought the focus.
    hooks.focusIn = [this](QFocusEvent* e) {
        m_input->focusByClick = e->reason() == Qt::MouseFocusReason;
        OnFocusChanged(true);
    };
    hooks.focusOut = [this](QFocusEvent*) { OnFocusChanged(false); };
}

void CKivList::detachInput()
{
    if (!m_surface)
        return;
    widgets::SurfaceHooks& hooks = m_surface->hooks();
    hooks.mouseDown = nullptr;
    hooks.mouseMove = nullptr;
    hooks.mouseUp = nullptr;
    hooks.doubleClick = nullptr;
    hooks.keyDown = nullptr;
    hooks.focusIn = nullptr;
    hooks.focusOut = nullptr;
}

void CKivList::MouseDown(int button, int shift, int x, int y)
{
    listctl::detail::ListInputState& in = *m_input;
    if (in.inMouse)
        return;
    in.inMouse = true;
    ++in.serial;
    xMouseDown = static_cast<float>(x);
    yMouseDown = static_cast<float>(y);
    isFullHit = false;
    in.bandArmed = false;
    in.bandActive = false;
    in.dragCandidate = false;
    fDblClick = false;
    in.wasUnfocused = !m_hasFocus || in.focusByClick;
    in.focusByClick = false;
    SetCursorJumped(false);
    if (m_surface && !m_surface->hasFocus())
        m_surface->setFocus(Qt::MouseFocusReason);

    in.hitClass = HitTest(x, y);
    // The host may hit-test again before the release; the press keeps its own row.
    in.pressPosition = in.hitClass == HitName || in.hitClass == HitSelectedName ? in.hitPosition : -1;
    if (in.editing || in.hitClass == HitOutside || in.hitClass == HitBelowEmptyHeader)
        return;
    switch (in.hitClass) {
    case HitBeside:
        if (m_styleBits & StyleMultiSelect) {
            in.bandRect = ListRect{x, y, x, y};
            in.bandStartX = x;
            in.bandStartY = y;
            const int rowHeight = std::max(m_metrics.rowHeight, 1);
            in.bandAnchor = std::min(m_view.topRow + (y - m_metrics.headerHeight) / rowHeight, RowCount() - 1);
            in.bandOffset = y - listctl::RowTop(m_metrics, m_view, in.bandAnchor);
            in.bandEnd = in.bandAnchor;
            in.bandArmed = true;
        }
        break;
    case HitName:
        // Unfocused or with Ctrl the selection waits for the button-up.
        if (!in.wasUnfocused && !(shift & CtrlMask))
            MoveCursor(in.pressPosition, shift, 0, button, RaiseEvents::Yes);
        break;
    case HitSelectedName:
        // A selection pressed with the left button may be dragged: it waits for the button-up.
        if (button == widgets::RightButton)
            MoveCursor(in.pressPosition, shift, 0, button, RaiseEvents::Yes);
        break;
    case HitHeader:
    case HitEmptyHeader:
        if (button == widgets::LeftButton)
            headerMouseDown(x, y);
        break;
    default: break;
    }
}

void CKivList::MouseMove(int button, int shift, int x, int y)
{
    listctl::detail::ListInputState& in = *m_input;
    if (!in.inMouse) {
        headerHover(x, y);
        return;
    }
    if (in.dividerPressed || in.headerDown) {
        headerMouseMove(x, y);
    } else if (in.hitClass == HitBeside && in.bandArmed) {
        RubberBand(x, y);
    } else if (in.hitClass == HitName && in.dragCandidate) {
        in.dragCandidate = false;
        MoveCursor(in.pressPosition, shift, 0, button, RaiseEvents::Yes);
    }
}

void CKivList::MouseUp(int button, int shift, int x, int y)
{
    (void)y;
    listctl::detail::ListInputState& in = *m_input;
    if (!in.inMouse)
        return;
    in.inMouse = false;
    in.dragCandidate = false;
    if (in.dividerPressed || in.headerDown) {
        headerMouseUp(x);
        return;
    }
    const bool ctrlAlone = (shift & (ShiftMask | CtrlMask | AltMask)) == CtrlMask;
    switch (in.hitClass) {
    case HitBeside:
        in.bandArmed = false;
        if (in.bandActive) {
            if (m_surface) {
                const ListRect& r = in.bandRect;
                m_surface->DrawFocusRect(widgets::Rect{r.left, r.top, r.right, r.bottom});
                m_surface->Refresh();
            }
            in.bandActive = false;
            m_mixedSelection = true;
        } else if (button != widgets::RightButton && !in.wasUnfocused && m_selectedCount > 0) {
            // A click beside the names deselects all.
            ClearSelection();
            Redraw(0);
            RaiseStatusBytes(-1);
        }
        break;
    case HitName:
        MoveCursor(in.pressPosition, shift, 0, button,
                   ctrlAlone || in.wasUnfocused ? RaiseEvents::Yes : RaiseEvents::No);
        break;
    case HitSelectedName:
        if (button == widgets::LeftButton && (shift & (ShiftMask | CtrlMask | AltMask)) == 0 && !in.wasUnfocused)
            EditName(in.pressPosition, EditOpen, EditDelay::Delayed);
        else
            MoveCursor(in.pressPosition, shift, 0, button,
                       ctrlAlone || m_mixedSelection ? RaiseEvents::Yes : RaiseEvents::No);
        break;
    default: break;
    }
}

bool CKivList::IsDragStart(int x, int y)
{
    const listctl::detail::ListInputState& in = *m_input;
    if (!in.inMouse || (in.hitClass != HitName && in.hitClass != HitSelectedName))
        return false;
    const bool left = std::abs(x - static_cast<int>(xMouseDown)) > kDragZone ||
                      std::abs(y - static_cast<int>(yMouseDown)) > kDragZone;
    if (!left)
        return false;
    if (!IsSelected(RowAt(in.pressPosition))) {
        m_input->dragCandidate = true;
        return false;
    }
    return true;
}

bool CKivList::Editing() const { return m_input->editing; }
bool CKivList::InMouseSequence() const { return m_input->inMouse; }
bool CKivList::RubberBandActive() const { return m_input->bandActive; }
int CKivList::LastKeyCode() const { return m_input->lastKey; }

bool CKivList::IsIdle() const { return !m_headerTracking && !m_headerPressed && !m_input->bandActive; }

void CKivList::EndMouse()
{
    m_input->inMouse = false;
    m_input->dragCandidate = false;
    m_input->bandArmed = false;
}
