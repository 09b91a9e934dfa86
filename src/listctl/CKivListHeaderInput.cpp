// CKivList: the gestures on the column header. A click sorts, a dragged header moves its
// column (Column Drag style), a dragged divider sets a column's width and a double-clicked one
// fits the column to its content. The feedback is drawn with an inverting pen straight on the
// surface, so drawing a shape again erases it.
#include "listctl/CKivList.h"

#include "listctl/detail/ListInputState.h"

#include "widgets/DrawSurface.h"

#include <algorithm>
#include <cstdlib>

using widgets::DrawMode;

namespace {

// A divider reacts from 7 pixels left of a column's right edge to 6 pixels right of it.
constexpr int kDividerLeftReach = 8;
constexpr int kDividerRightReach = 7;
// A header dragged no further than this still counts as a click.
constexpr int kColumnDragZone = 16;
// A dragged divider leaves the column at least 24 pixels wide.
constexpr int kMinDraggedWidth = 24;
constexpr platform::Colour kInvertingPen = 0x000000;

// Both edges count, unlike in ColumnAtX, so a border pixel lies in two neighbours and the search
// order of the caller decides which one wins.
bool Spans(const ListColumn& c, int x) { return c.visible && x >= c.left && x <= c.right; }

} // namespace

void CKivList::SetColumnWidth(int column, int width)
{
    if (!validColumn(column))
        return;
    m_columns[column].width = width;
    Redraw(RedrawHeader | RedrawLayout);
}

// Both arguments are places in the display order, not column indexes. A toPosition of -1 is what
// DisplayPositionAt returns for a point outside the columns, and it leaves the order alone.
void CKivList::MoveColumn(int fromPosition, int toPosition)
{
    const int count = static_cast<int>(m_columnOrder.size());
    if (toPosition == -1 || fromPosition < 0 || fromPosition >= count || toPosition < 0 || toPosition >= count)
        return;
    const auto from = m_columnOrder.begin() + fromPosition;
    const auto to = m_columnOrder.begin() + toPosition;
    // The rotation shifts the columns in between by one place: with order 0 1 2 3, moving 0 to 2
    // gives 1 2 0 3, and moving 3 to 1 gives 0 3 1 2.
    if (fromPosition < toPosition)
        std::rotate(from, from + 1, to + 1);
    else
        std::rotate(to, from, from + 1);
    Redraw(RedrawHeader | RedrawLayout);
}

int CKivList::ColumnAt(int x) const
{
    for (int c = 0; c < ColumnCount(); ++c) {
        if (Spans(m_columns[c], x))
            return c;
    }
    return -1;
}

// Walks the display order, so on a shared border the column displayed first wins, while ColumnAt
// prefers the lower column index.
int CKivList::DisplayPositionAt(int x) const
{
    for (std::size_t p = 0; p < m_columnOrder.size(); ++p) {
        const int column = m_columnOrder[p];
        if (validColumn(column) && Spans(m_columns[column], x))
            return static_cast<int>(p);
    }
    return -1;
}

int CKivList::DisplayPositionOf(int column) const
{
    if (!validColumn(column) || !m_columns[column].visible)
        return -1;
    const auto at = std::find(m_columnOrder.begin(), m_columnOrder.end(), column);
    return at == m_columnOrder.end() ? -1 : static_cast<int>(at - m_columnOrder.begin());
}

int CKivList::DividerColumn() const { return m_input->dividerColumn; }

void CKivList::headerHover(int x, int y)
{
    listctl::detail::ListInputState& in = *m_input;
    // A pressed divider stays the current one even when the pointer leaves its reach, since the
    // drag and the release both work on dividerColumn.
    if (in.dividerPressed)
        return;
    if (y <= m_metrics.headerHeight) {
        for (int c = 0; c < ColumnCount(); ++c) {
            const ListColumn& col = m_columns[c];
            if (col.visible && col.right - kDividerLeftReach < x && x < col.right + kDividerRightReach) {
                in.dividerColumn = c;
                if (m_surface)
                    m_surface->setCursor(m_dragCursor);
                return;
            }
        }
    }
    // The cursor is reset only on the way out of a divider's reach, not on each move elsewhere.
    if (in.dividerColumn != -1) {
        if (m_surface)
            m_surface->unsetCursor();
        in.dividerColumn = -1;
    }
}

void CKivList::drawDividerLine(int x, int bottom) { m_surface->DrawLine(x, 0, x, bottom, kInvertingPen); }

void CKivList::headerMouseDown(int x, int y)
{
    listctl::detail::ListInputState& in = *m_input;
    // A press without a move before it (a touch, a synthesized click) finds its divider here.
    headerHover(x, y);
    in.columnDragging = false;
    if (in.dividerColumn == -1) {
        // Right of the last column there is no button to press.
        const int column = ColumnAt(x);
        in.headerDown = column != -1;
        PressHeader(column, true);
    } else {
        // The focus repaint ran before the press reached the list, so the line is not painted over.
        in.dividerPressed = true;
        in.dividerDragging = false;
        in.dividerGrab = 0;
        if (m_surface) {
            // The inverting mode has to be set before the first line is drawn, because the move or
            // release removes this line by drawing it again.
            m_surface->SetDrawMode(DrawMode::NotXorPen);
            drawDividerLine(m_columns[in.dividerColumn].right, m_metrics.headerHeight);
            m_surface->Refresh();
        }
    }
    m_headerTracking = in.headerDown || in.dividerPressed;
}

// The columns went away under a press (the job changed): the gesture ends without effect.
bool CKivList::headerGestureLost()
{
    listctl::detail::ListInputState& in = *m_input;
    // The later steps index m_columns with these two values unchecked, so headerMouseMove and
    // headerMouseUp call this first.
    const bool lost = (in.dividerPressed && !validColumn(in.dividerColumn)) ||
                      (in.headerDown && !validColumn(m_pressedHeader));
    if (lost) {
        in.dividerPressed = in.dividerDragging = in.headerDown = in.columnDragging = false;
        in.dividerColumn = -1;
        m_headerTracking = false;
        m_headerPressed = false;
        if (m_surface)
            m_surface->SetDrawMode(DrawMode::CopyPen);
    }
    return lost;
}

void CKivList::headerMouseMove(int x, int y)
{
    const listctl::detail::ListInputState& in = *m_input;
    if (headerGestureLost())
        return;
    if (in.dividerPressed) {
        // Without the column drag style the header acts as a button that comes up while the
        // pointer is outside it. With the style, a press at x 100 is still a click at 116 and
        // becomes a drag at 117. From then on columnDragging keeps it a drag, even if the pointer
        // comes back.
        dragDivider(x);
    } else if (in.headerDown && !(m_styleBits & StyleColumnDrag)) {
        const ListColumn& c = m_columns[m_pressedHeader];
        const bool inside = x >= c.left && x < c.right && y >= c.top && y < c.bottom;
        PressHeader(m_pressedHeader, inside);
    } else if (in.headerDown && (in.columnDragging || std::abs(x - static_cast<int>(xMouseDown)) > kColumnDragZone)) {
        dragColumnOutline(x);
    }
}

void CKivList::dragColumnOutline(int x)
{
    listctl::detail::ListInputState& in = *m_input;
    if (!m_surface)
        return;
    const ListColumn& c = m_columns[m_pressedHeader];
    ListRect& r = in.dragRect;
    if (!in.columnDragging) {
        // The first step has no earlier outline to erase, so it only takes the column's rectangle
        // and notes where in it the pointer is. Each later step erases the old frame first, while
        // dragRect still holds its coordinates.
        r = ListRect{c.left, c.top, c.right, c.bottom - 1};
        in.columnDragging = true;
        m_surface->SetDrawMode(DrawMode::NotXorPen);
        in.dragGrab = x - r.left;
    } else {
        m_surface->FrameBox(r.left, r.top, r.right, r.bottom, kInvertingPen);
    }
    r.left = x - in.dragGrab;
    r.right = x + c.width - in.dragGrab;
    m_surface->FrameBox(r.left, r.top, r.right, r.bottom, kInvertingPen);
    m_surface->Refresh();
}

void CKivList::dragDivider(int x)
{
    listctl::detail::ListInputState& in = *m_input;
    const ListColumn& c = m_columns[in.dividerColumn];
    // The line is drawn at x + dividerGrab and the release sets the width to line - left + 1. With
    // left 100 and a grab of 3, x stops at 120, the line at 123 and the width at 24.
    x = std::max(x, c.left - in.dividerGrab + kMinDraggedWidth - 1);
    if (!m_surface)
        return;
    if (!in.dividerDragging) {
        // This erases the short line of the press. The grab taken below keeps the pointer's
        // distance from the edge, so the long line starts at c.right instead of jumping to the
        // pointer.
        drawDividerLine(c.right, m_metrics.headerHeight);
        in.dividerDragging = true;
        in.dividerGrab = c.right - x;
        m_surface->SetDrawMode(DrawMode::NotXorPen);
    } else {
        drawDividerLine(in.dividerLineX, m_view.surfaceHeight);
    }
    in.dividerLineX = x + in.dividerGrab;
    drawDividerLine(in.dividerLineX, m_view.surfaceHeight);
    m_surface->Refresh();
}

void CKivList::headerMouseUp(int x)
{
    listctl::detail::ListInputState& in = *m_input;
    if (headerGestureLost())
        return;
    if (in.dividerPressed) {
        const int column = in.dividerColumn;
        const ListColumn& c = m_columns[column];
        if (m_surface) {
            // Erasing must repeat the exact line on screen: the long one at dividerLineX after a
            // drag, otherwise the short one in the header. Only then may the pen go back to
            // normal.
            drawDividerLine(in.dividerDragging ? in.dividerLineX : c.right,
                            in.dividerDragging ? m_view.surfaceHeight : m_metrics.headerHeight);
            m_surface->SetDrawMode(DrawMode::CopyPen);
        }
        // Kept in a local because the gesture's state is cleared before the new width triggers a
        // redraw.
        const bool dragged = in.dividerDragging;
        in.dividerPressed = false;
        in.dividerDragging = false;
        in.dividerColumn = -1;
        m_headerTracking = false;
        if (dragged) {
            if (m_surface)
                m_surface->unsetCursor();
            SetColumnWidth(column, in.dividerLineX - c.left + 1);
        } else if (m_surface) {
            m_surface->Refresh();
        }
        return;
    }
    if (!in.headerDown)
        return;
    in.headerDown = false;
    m_headerTracking = false;
    const int column = m_pressedHeader;
    const bool dragged = in.columnDragging;
    in.columnDragging = false;
    if (dragged) {
        if (m_surface) {
            const ListRect& r = in.dragRect;
            m_surface->FrameBox(r.left, r.top, r.right, r.bottom, kInvertingPen);
            m_surface->SetDrawMode(DrawMode::CopyPen);
        }
        // A release outside the columns gives position -1, so the column stays where it was.
        MoveColumn(DisplayPositionOf(column), DisplayPositionAt(x));
    } else if (m_headerPressed) {
        // m_headerPressed tells whether the button is still down, so a press that was moved off
        // the header and released there does not sort.
        SortBy(-1, SortToggle::Toggle);
        Redraw(0);
    }
    PressHeader(column, false);
    PaintHeader(0);
    if (m_surface)
        m_surface->Refresh();
}

void CKivList::headerDoubleClick(int x, int y)
{
    // The release before the double click ended the divider's press, so find it again.
    headerHover(x, y);
    if (m_input->dividerColumn != -1)
        AutoFitColumn(m_input->dividerColumn);
}

// A drive row's leading letter only orders the rows: it takes no room on screen.
std::string CKivList::shownName(int row) const
{
    const std::string_view name = Name(row);
    return std::string(m_job == ListJob::Drives && !name.empty() ? name.substr(1) : name);
}

void CKivList::AutoFitColumn(int column)
{
    if (!m_surface || !validColumn(column))
        return;
    const ListColumn& c = m_columns[column];
    const auto prefixOf = [&](int row) { return m_prefixMode ? std::string(1, KindPrefix(row)) : std::string(); };
    int content = 0;
    if (c.type == ColumnType::Date) {
        // A date column is measured by its first row alone, and an empty list leaves the content
        // at 0.
        if (RowCount() > 0)
            content = m_surface->TextWidth(FormatCell(column, 0));
    } else {
        int widestRow = -1;
        int widest = 0;
        for (int row = 0; row < RowCount(); ++row) {
            const std::string stored = prefixOf(row) + (column == 0 ? shownName(row) : CellText(column, row));
            const int width = m_surface->TextWidth(stored);
            // The test for -1 accepts the first row even if its text has no width, so any
            // non-empty list has a widest row.
            if (widestRow == -1 || width > widest) {
                widest = width;
                widestRow = row;
            }
        }
        if (widestRow != -1) {
            // The kind prefix took part in choosing the widest row but is not part of the column's
            // content, so its width comes off again.
            content = widest - m_surface->TextWidth(prefixOf(widestRow));
            if (c.type == ColumnType::Number && column != 0) {
                const std::string stored = CellText(column, widestRow);
                // For a text of spaces only the search finds nothing, and the limit to the size
                // turns that into an empty string where substr would throw.
                const std::string digits = stored.substr(std::min(stored.find_first_not_of(' '), stored.size()));
                // Swaps the stored text's width for that of the formatted size: if the stored text
                // takes 60 and the formatted one 48, content drops by 12 to 48.
                content -= m_surface->TextWidth(stored) - m_surface->TextWidth(FormatSize(digits, c.sizeFormat));
            }
        }
    }
    if (column == 0 && (m_styleBits & StyleShowIcons))
        content += m_metrics.iconWidth + m_metrics.iconGap - 4;
    const int width = content + c.unitWidth + m_metrics.leftMargin + 10;
    if (width != c.width) {
        SetColumnWidth(column, width);
        // The new width moves the edge that the double click found, so the divider cursor and
        // dividerColumn are dropped until the next hover finds a divider again.
        m_surface->unsetCursor();
        m_input->dividerColumn = -1;
    }
}
