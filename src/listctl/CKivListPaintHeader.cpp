// CKivList: the header row of raised buttons with the column titles, the sort arrow and the
// pressed look of a header being clicked.
#include "listctl/CKivList.h"

#include "widgets/DrawSurface.h"

#include <algorithm>

using widgets::Rect;

namespace {

Rect ToRect(const ListRect& r) { return Rect{r.left, r.top, r.right, r.bottom}; }

Rect HeaderRect(const ListColumn& c) { return Rect{c.left, c.top, c.right, c.bottom}; }

constexpr std::uint32_t kTitleFlags = widgets::DT_SINGLELINE | widgets::DT_NOPREFIX | widgets::DT_END_ELLIPSIS;

// Four black lines, 2 to 8 pixels wide, two pixels apart: narrow on top for ascending.
void DrawSortArrow(widgets::DrawSurface& surface, int x, int y, bool descending)
{
    for (int k = 5; k <= 8; ++k) {
        const int line = k - 5;
        const int yy = descending ? y + 6 - 2 * line : y + 2 * line;
        surface.DrawLine(x - k + 8, yy, x + k, yy, 0x000000);
    }
}

} // namespace

void CKivList::PaintHeader(int flags)
{
    if (!m_surface || m_columns.empty())
        return;
    // Both corners belong to the band (rows 2 to header height - 3); the edges cover the rest.
    m_surface->FillRect(Rect{0, 2, m_view.surfaceWidth, m_metrics.headerHeight - 2}, m_btnFace);
    if (flags & RedrawLayout)
        LayoutColumns();
    int end = -m_view.hOffset;
    for (std::int32_t index : m_columnOrder) {
        const ListColumn& c = m_columns[static_cast<std::size_t>(index)];
        if (!c.visible)
            continue;
        m_surface->DrawEdge(HeaderRect(c), widgets::EDGE_RAISED, widgets::BF_SOFT | widgets::BF_RECT);
        DrawHeaderCell(c.title, c.textRect, index);
        end = std::max(end, c.right);
    }
    // The band right of the last column is one empty button.
    m_surface->DrawEdge(Rect{end, 0, m_view.surfaceWidth + 2, m_metrics.headerHeight}, widgets::EDGE_RAISED,
                        widgets::BF_SOFT | widgets::BF_RECT);
}

void CKivList::DrawHeaderCell(const std::string& title, ListRect rect, int column)
{
    if (!m_surface || !validColumn(column))
        return;
    const ListColumn& c = m_columns[static_cast<std::size_t>(column)];
    m_surface->SetTextColor(m_btnText);
    if (m_sortColumn != -1 && (m_sortColumn & 0x7FFFFFFF) == column) {
        const int titleWidth = m_surface->TextWidth(title);
        int x = 0;
        if (c.rightAligned) {
            x = std::max(rect.right - titleWidth - 20, rect.left);
            rect.left += 12;
        } else {
            x = std::min(titleWidth + rect.left + 16, rect.right - 10);
            rect.right -= 16;
        }
        DrawSortArrow(*m_surface, x, rect.bottom - 12, (m_sortColumn & kSortDescending) != 0);
    }
    m_surface->DrawText(title, ToRect(rect), kTitleFlags | (c.rightAligned ? widgets::DT_RIGHT : 0u));
    m_surface->SetTextColor(m_foreColour);
}

void CKivList::PressHeader(int column, bool pressed)
{
    if (!m_surface || column == -1 || !validColumn(column) || pressed == m_headerPressed)
        return;
    const ListColumn& c = m_columns[static_cast<std::size_t>(column)];
    m_surface->DrawEdge(HeaderRect(c), widgets::BDR_OUTER, widgets::BF_FLAT | widgets::BF_MIDDLE | widgets::BF_RECT);
    ListRect title = c.textRect;
    if (pressed) {
        // The title sinks with the button.
        title.left += 1;
        title.right += 1;
        title.top += 1;
        title.bottom += 1;
        m_pressedHeader = column;
    } else {
        m_surface->DrawEdge(HeaderRect(c), widgets::EDGE_RAISED, widgets::BF_SOFT | widgets::BF_RECT);
    }
    m_headerPressed = pressed;
    DrawHeaderCell(c.title, title, column);
}
