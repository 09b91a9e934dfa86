// The list's geometry routines (see ListGeometry.h).
#include "listctl/ListGeometry.h"

#include "listctl/CKivList.h"

#include <algorithm>

namespace listctl {

void ListMetrics::Derive(bool largeFonts)
{
    rowHeight = iconHeight + rowSpacing;
    textOffset = largeFonts ? 0 : 2;
}

// Counts whole rows only: a surface of 300 with a header of 20, a shown bar of 16 and rows of 18
// leaves 264, so 14 rows fit and 12 pixels stay over. A surface shorter than its header gives 0.
std::int32_t RowsPerPage(const ListMetrics& m, const ListView& v, bool hShown)
{
    const std::int32_t free = v.surfaceHeight - m.headerHeight - (hShown ? v.hBarHeight : 0);
    return m.rowHeight > 0 ? std::max<std::int32_t>(free / m.rowHeight, 0) : 0;
}

std::int32_t PageRowTop(const ListMetrics& m, std::int32_t pageRow) { return m.headerHeight + pageRow * m.rowHeight; }

std::int32_t RowTop(const ListMetrics& m, const ListView& v, std::int32_t position)
{
    return PageRowTop(m, position - v.topRow);
}

std::int32_t PageRowAt(const ListMetrics& m, std::int32_t y)
{
    if (y < m.headerHeight || m.rowHeight <= 0)
        return -1;
    return (y - m.headerHeight) / m.rowHeight;
}

// A point below the last row still gets a position, so the caller has to compare the result with
// the row count, as HitTest does.
std::int32_t PositionAt(const ListMetrics& m, const ListView& v, std::int32_t y)
{
    const std::int32_t pageRow = PageRowAt(m, y);
    return pageRow < 0 ? -1 : v.topRow + pageRow;
}

// Places the columns in display order starting at -hOffset, so columns scrolled off to the left
// get negative coordinates. The returned total does not depend on the scroll offset.
std::int32_t LayoutColumns(std::vector<ListColumn>& columns, const std::vector<std::int32_t>& order,
                           std::int32_t headerHeight, std::int32_t hOffset, std::int32_t textHeight)
{
    std::int32_t x = -hOffset;
    std::int32_t total = 0;
    for (std::int32_t index : order) {
        if (index < 0 || index >= static_cast<std::int32_t>(columns.size()))
            continue;
        ListColumn& c = columns[static_cast<std::size_t>(index)];
        // A hidden column gets a rectangle of zero width at the current x and shifts nothing after
        // it.
        const std::int32_t width = c.visible ? c.width : 0;
        c.left = x;
        c.right = x + width;
        c.top = 0;
        c.bottom = headerHeight;
        c.textRect = ListRect{c.left + 6, headerHeight - textHeight - 2, c.right - 6, headerHeight};
        x += width;
        total += width;
    }
    return total;
}

// The right edge is exclusive, so an x on the border of two columns belongs to the right one.
int ColumnAtX(const std::vector<ListColumn>& columns, const std::vector<std::int32_t>& order, std::int32_t x)
{
    for (std::int32_t index : order) {
        if (index < 0 || index >= static_cast<std::int32_t>(columns.size()))
            continue;
        const ListColumn& c = columns[static_cast<std::size_t>(index)];
        if (c.visible && x >= c.left && x < c.right)
            return index;
    }
    return -1;
}

ListRect NameRect(const ListColumn& column0, const ListMetrics& m, std::int32_t rowTop, std::int32_t nameTextWidth,
                  bool showIcons)
{
    ListRect r;
    r.left = column0.left + m.leftMargin + (showIcons ? m.iconWidth + m.iconGap : 0);
    r.top = rowTop;
    // The 8 pixels cover the insets of 2 and 4 in NameTextRect with 2 to spare: a text of 50 makes
    // a box of 58 and a text area of 52, unless the column's edge cuts the box.
    r.right = std::min(r.left + nameTextWidth + 8, column0.right);
    r.bottom = rowTop + m.rowHeight;
    return r;
}

ListRect NameTextRect(const ListRect& nameRect, const ListMetrics& m)
{
    return ListRect{nameRect.left + 2, nameRect.top + m.textOffset, nameRect.right - 4, nameRect.bottom};
}

ListRect CellRect(const ListColumn& column, const ListMetrics& m, std::int32_t rowTop)
{
    return ListRect{column.textRect.left, rowTop + m.textOffset, column.textRect.right, rowTop + m.rowHeight};
}

ScrollBarState ComputeScrollBars(const ListMetrics& m, const ListView& v, std::int32_t totalWidth,
                                 std::int32_t rowCount)
{
    ScrollBarState s;
    s.hShown = totalWidth > v.surfaceWidth;
    s.rowsPerPage = RowsPerPage(m, v, s.hShown);
    s.vShown = rowCount > s.rowsPerPage;
    // The vertical bar takes width from the columns, which may now need the horizontal bar too.
    if (s.vShown && !s.hShown) {
        // With a surface of 200 by 120, header and rows of 20, bars of 16, columns of 190 and 6
        // rows, 5 rows fit at first, so the vertical bar appears. Then 190 exceeds 184, the
        // horizontal bar follows and 4 rows fit. The maxima become 6 and 2. No further pass is
        // needed, since fewer rows per page cannot hide the vertical bar.
        s.hShown = totalWidth > v.surfaceWidth - v.vBarWidth;
        if (s.hShown)
            s.rowsPerPage = RowsPerPage(m, v, true);
    }
    const std::int32_t vShownWidth = s.vShown ? v.vBarWidth : 0;
    const std::int32_t hShownHeight = s.hShown ? v.hBarHeight : 0;
    s.hWidth = std::max<std::int32_t>(v.surfaceWidth - vShownWidth, 0);
    s.hMaximum = s.hShown ? totalWidth + vShownWidth - v.surfaceWidth : 0;
    s.hPageStep = v.surfaceWidth;
    s.vHeight = std::max<std::int32_t>(v.surfaceHeight - hShownHeight, 0);
    s.vMaximum = s.vShown ? rowCount - s.rowsPerPage : 0;
    s.vPageStep = std::max<std::int32_t>(s.rowsPerPage, 1);
    return s;
}

ListRect ScrollRectOf(const ListMetrics& m, const ListView& v)
{
    return ListRect{0, m.headerHeight, std::min(v.totalWidth, v.surfaceWidth - v.VShownWidth()),
                    v.surfaceHeight - v.HShownHeight()};
}

} // namespace listctl
