// CKivList: moving the cursor and the selection with it (plain, Ctrl, Shift and right-button
// moves), selecting everything and nothing, and the rows a move repaints.
#include "listctl/CKivList.h"

#include "listctl/detail/ListInputState.h"

#include "widgets/DrawSurface.h"
#include "widgets/VirtualKeys.h"

#include <algorithm>
#include <cstdlib>

using widgets::CtrlMask;
using widgets::ShiftMask;

void CKivList::repaintPosition(int position)
{
    const int pageRow = position - m_view.topRow;
    if (pageRow >= 0 && pageRow <= m_view.rowsPerPage)
        PaintRows(pageRow, pageRow);
}

// Rows from the anchor to position become the selection. A range that continues the last one
// changes only the rows between its old and its new end, so holding Shift+Down stays cheap.
void CKivList::selectRange(int position)
{
    listctl::detail::ListInputState& in = *m_input;
    const int anchor = m_anchor;
    int direction = position > anchor ? 1 : (position < anchor ? -1 : 0);
    if (direction == 0)
        direction = in.rangeActive ? in.rangeDirection : 1;
    const auto set = [this](int from, int to, Selection selection) {
        const int step = from <= to ? 1 : -1;
        for (int p = from;; p += step) {
            SetSelected(RowAt(p), selection);
            if (p == to)
                break;
        }
    };
    if (in.rangeActive && direction == in.rangeDirection) {
        const int end = in.rangeEnd;
        if ((position - end) * direction > 0)
            set(end, position, Selection::Set);
        else if (position != end)
            set(end, position + direction, Selection::Clear);
    } else if (in.rangeActive) {
        // The range crossed the anchor: the old side goes, the new side comes.
        set(in.rangeEnd, anchor, Selection::Clear);
        set(anchor, position, Selection::Set);
    } else {
        // A range replaces whatever else was selected (after a Ctrl click, a band, select-all),
        // so the selected count stays the count of the range.
        if (in.toggledRow || m_mixedSelection)
            ClearSelection();
        set(anchor, position, Selection::Set);
    }
    in.rangeEnd = position;
    in.rangeDirection = direction;
}

void CKivList::MoveCursor(int position, int shift, int keyShift, int button, RaiseEvents raise)
{
    const int count = RowCount();
    if (count == 0)
        return;
    position = std::clamp(position, 0, count - 1);
    listctl::detail::ListInputState& in = *m_input;
    ++in.serial;

    bool keep = false, toggle = false, range = false;
    if (m_styleBits & StyleMultiSelect) {
        if (button == widgets::RightButton) {
            keep = IsSelected(RowAt(position));
        } else {
            keep = (keyShift & CtrlMask) != 0;
            toggle = (shift & CtrlMask) != 0 && !keep;
            range = (shift & ShiftMask) != 0;
        }
    }
    if (!range && !keep)
        m_anchor = -1;
    else if (m_anchor == -1)
        m_anchor = m_cursorPos;

    const bool wasMixed = m_mixedSelection;
    const bool lastWasKeep = in.keptSelection;
    bool minimal = false;
    if (!keep) {
        if (range) {
            // Clearing a mixed selection first touches rows off the old and new cursor rows.
            const bool clears = !in.rangeActive && (in.toggledRow || wasMixed);
            selectRange(position);
            m_selectedCount = std::abs(position - m_anchor) + 1;
            const bool arrowKey = in.lastKey == widgets::VK_UP || in.lastKey == widgets::VK_DOWN;
            minimal = keyShift != 0 && arrowKey && !lastWasKeep && !clears;
        } else if (toggle) {
            const int row = RowAt(position);
            SetSelected(row, IsSelected(row) ? Selection::Clear : Selection::Set);
            minimal = true;
        } else {
            if (wasMixed)
                ClearSelection();
            else
                SetSelected(m_currentRow, Selection::Clear);
            SetSelected(RowAt(position), Selection::Set);
            m_selectedCount = 1;
            minimal = !wasMixed;
        }
    }
    in.keptSelection = keep;
    in.toggledRow = toggle;
    in.rangeActive = range && !keep;

    const int oldPosition = m_cursorPos;
    SetCursor(position);
    if (minimal) {
        repaintPosition(oldPosition);
        if (position != oldPosition)
            repaintPosition(position);
    } else {
        Redraw(0);
    }
    EnsureVisible(position);
    m_mixedSelection = keep || toggle || m_selectedCount > 1;

    if (raise == RaiseEvents::Yes) {
        if (m_events.FileSelected)
            m_events.FileSelected(GetPath(PathPart::Full, m_cursorPos));
        RaiseStatusBytes(m_currentRow);
    }
}

void CKivList::SelectRow(int position)
{
    const int count = RowCount();
    if (count == 0)
        return;
    MoveCursor(std::clamp(position, 0, count - 1), 0, 0, 0, RaiseEvents::Yes);
}

void CKivList::SelectAll(bool invert)
{
    const int count = RowCount();
    for (int row = 0; row < count; ++row) {
        RowTag tag = Tag(row);
        tag.state = invert ? static_cast<std::uint8_t>(tag.state ^ RowSelected)
                           : static_cast<std::uint8_t>(RowSelected);
        SetTag(row, tag);
    }
    m_selectedCount = invert ? std::abs(m_selectedCount - count) : count;
    m_mixedSelection = true;
    m_input->rangeActive = false;
    ++m_input->serial;
    if (m_surface)
        m_surface->setFocus(Qt::OtherFocusReason);
    Redraw(0);
    RaiseStatusBytes(m_currentRow);
}

void CKivList::selectionCleared()
{
    m_input->rangeActive = false;
    ++m_input->serial;
}
