// CKivList: the rows of a page, the name box with its selection look, icons and cells.
#include "listctl/CKivList.h"

#include "platform/ShellInfo.h"
#include "widgets/CImgList.h"
#include "widgets/DrawSurface.h"

using widgets::Rect;

namespace {

// Paints the rows of a page from top to bottom. PaintRows clears each row's band, then sends
// column 0 to PaintNameCell and the other visible columns to DrawCell, which draws the text from
// FormatCell. Display positions and row numbers are kept apart: RowAt turns the first into the
// second, and PaintNameCell needs both. The text colour is state of the surface, so PaintNameCell
// sets it back to m_foreColour for the cells that follow.
Rect ToRect(const ListRect& r) { return Rect{r.left, r.top, r.right, r.bottom}; }

// DT_NOPREFIX keeps an ampersand in a file name as a plain character instead of underlining the
// next one.
constexpr std::uint32_t kCellFlags = widgets::DT_SINGLELINE | widgets::DT_NOPREFIX | widgets::DT_NOCLIP |
                                     widgets::DT_END_ELLIPSIS;

} // namespace

// first and last count rows from the top of the page, both inclusive. With topRow 40, r = 3 paints
// position 43.
void CKivList::PaintRows(int first, int last)
{
    if (!m_surface)
        return;
    const int count = RowCount();
    const int width = m_view.surfaceWidth;
    for (int r = first; r <= last; ++r) {
        const int p = m_view.topRow + r;
        const int y = listctl::PageRowTop(m_metrics, r);
        const int bottom = y + m_metrics.rowHeight;
        // The full width is cleared first, which removes old text. The cursor row's colour then
        // covers only the width of the columns.
        m_surface->FillRect(Rect{0, y, width, bottom}, m_backColour);
        if ((m_styleBits & StyleHighlightRow) && p == m_cursorPos)
            m_surface->FillRect(Rect{0, y, m_view.totalWidth, bottom}, colSelRow);
        // The first position past the end clears everything below it and stops. With 5 rows and
        // topRow 0 this happens at r = 5.
        if (p >= count) {
            m_surface->FillRect(Rect{0, bottom, width, m_view.surfaceHeight}, m_backColour);
            return;
        }
        const int row = RowAt(p);
        for (int c = 0; c < ColumnCount(); ++c) {
            const ListColumn& column = m_columns[static_cast<std::size_t>(c)];
            // Skips columns scrolled out on either side; left and right already include the
            // horizontal offset.
            if (!column.visible || column.left >= width || column.right <= 0)
                continue;
            // No erase is needed, as the whole band was filled above.
            if (c == 0)
                PaintNameCell(row, p, false);
            else
                DrawCell(c, row, listctl::CellRect(column, m_metrics, y));
        }
    }
}

// Draws in whatever text colour the surface has at the moment, which is how a selected name gets
// its highlight colour.
void CKivList::DrawCell(int column, int row, const ListRect& rect)
{
    if (!m_surface || !validColumn(column))
        return;
    const std::uint32_t flags = kCellFlags |
                                (m_columns[static_cast<std::size_t>(column)].rightAligned ? widgets::DT_RIGHT : 0u);
    m_surface->DrawText(FormatCell(column, row), ToRect(rect), flags);
}

int CKivList::NameTextWidth(int row) const
{
    if (!m_surface || row < 0 || row >= RowCount())
        return 0;
    const char prefix = KindPrefix(row);
    if (!m_prefixMode || prefix == '\0')
        return m_surface->TextWidth(std::string(Name(row)));
    // Measured with its prefix, as stored, then the prefix taken off again.
    const std::string stored = std::string(1, prefix).append(Name(row));
    // If the stored text measures 65 and the prefix alone 9, the name counts as 56 wide.
    return m_surface->TextWidth(stored) - m_surface->TextWidth(std::string(1, prefix));
}

// Uses the same NameRect calculation as PaintNameCell, so the rubber band tests against the box
// that is drawn. Without columns the rectangle is empty.
ListRect CKivList::NameRectAt(int position) const
{
    if (m_columns.empty())
        return {};
    return listctl::NameRect(m_columns[0], m_metrics, listctl::RowTop(m_metrics, m_view, position),
                             NameTextWidth(RowAt(position)), (m_styleBits & StyleShowIcons) != 0);
}

// row selects the data and position the place on screen; they must belong together. erase is for
// repainting one name without clearing its row first.
void CKivList::PaintNameCell(int row, int position, bool erase)
{
    if (!m_surface || m_columns.empty() || row < 0 || row >= RowCount())
        return;
    const ListColumn& c0 = m_columns[0];
    const int top = listctl::RowTop(m_metrics, m_view, position);
    const bool showIcons = (m_styleBits & StyleShowIcons) != 0;
    if (showIcons)
        DrawRowIcon(row, c0.left + m_metrics.leftMargin, top);

    const ListRect box = listctl::NameRect(c0, m_metrics, top, NameTextWidth(row), showIcons);
    const ListRect text = listctl::NameTextRect(box, m_metrics);
    if (erase)
        m_surface->FillRect(ToRect(box), m_backColour);
    if (IsSelected(row)) {
        // Without the focus a selected name gets the button colour and keeps the normal text
        // colour, so the selection stays visible but muted.
        if (m_hasFocus) {
            m_surface->FillRect(ToRect(box), m_highlight);
            m_surface->SetTextColor(m_highlightText);
        } else {
            m_surface->FillRect(ToRect(box), m_btnFace);
        }
    }
    DrawCell(0, row, text);
    // The cursor frame shows only with the focus, whether or not the row is selected. It is drawn
    // under the highlight colours, and the previous ones are put back.
    if (position == m_cursorPos && m_hasFocus) {
        const platform::Colour oldText = m_surface->SetTextColor(m_highlightText);
        const platform::Colour oldBack = m_surface->SetBkColor(m_highlight);
        m_surface->DrawFocusRect(ToRect(box));
        m_surface->SetTextColor(oldText);
        m_surface->SetBkColor(oldBack);
    }
    // Undoes the highlight text colour; without this the remaining cells of a selected row would
    // be drawn in it.
    m_surface->SetTextColor(m_foreColour);
}

// The tag's source decides which list iconIndex refers to: 1 means the system image list, other
// values the list's own strip. If that strip is not initialised, no icon is drawn.
void CKivList::DrawRowIcon(int row, int x, int y)
{
    if (!m_surface || row < 0 || row >= RowCount())
        return;
    const RowTag tag = Tag(row);
    const bool blended = IsSelected(row) && m_hasFocus;
    if (tag.source != 1) {
        // Icons kept in the list's own strip; the blended look is stored under the key + "*".
        if (m_images && m_images->IsInitialised())
            m_images->Draw(tag.iconIndex, *m_surface, x, y);
        return;
    }
    // Always masked: the row under the icon is painted first and may be the Highlight Row
    // fill or another back colour, never just the window colour the opaque form would put there.
    std::uint32_t style = tag.drawStyle | platform::ILD_TRANSPARENT;
    if (blended)
        style |= platform::ILD_FOCUS;
    m_surface->DrawSystemIcon(m_systemImageList, tag.iconIndex, x, y, style);
}
