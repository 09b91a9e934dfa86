// CKivList: the rubber band. A press beside the names and a drag select every row whose name
// box the band's columns overlap, between the row where the band started and the row under
// the pointer; dragging past the top or bottom scrolls.
#include "listctl/CKivList.h"

#include "listctl/detail/ListInputState.h"

#include "widgets/DrawSurface.h"

#include <QScrollBar>

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int kBandZone = 4;

widgets::Rect ToRect(const ListRect& r) { return widgets::Rect{r.left, r.top, r.right, r.bottom}; }

// The band's left edge within the name's span, or the name's left edge within the band's.
bool OverlapsHorizontally(const ListRect& name, const ListRect& band)
{
    return (band.left >= name.left && band.left <= name.right) || (name.left >= band.left && name.left <= band.right);
}

} // namespace

void CKivList::bandAutoScroll(int y)
{
    listctl::detail::ListInputState& in = *m_input;
    if (!m_view.vShown)
        return;
    const int rowHeight = std::max(m_metrics.rowHeight, 1);
    const int maximum = std::max(RowCount() - m_view.rowsPerPage, 0);
    int top = m_view.topRow;
    if (y > m_view.surfaceHeight - m_view.HShownHeight() && top < maximum)
        top = std::min(top + 1 + std::abs((y - m_view.surfaceHeight) / rowHeight), maximum);
    else if (y < 0 && top > 0)
        top = std::max(top - (std::abs(y / rowHeight) + 1), 0);
    if (top == m_view.topRow)
        return;
    const bool down = top > m_view.topRow;
    if (m_vScroll)
        m_vScroll->setValue(top);
    else
        ScrollToRow(top);
    // The start point moves with its row.
    in.bandStartY = std::max(listctl::RowTop(m_metrics, m_view, in.bandAnchor) + in.bandOffset, m_metrics.headerHeight);
    if (down)
        in.bandRect.top = in.bandStartY;
    else
        in.bandRect.bottom = in.bandStartY;
}

void CKivList::RubberBand(int x, int y)
{
    listctl::detail::ListInputState& in = *m_input;
    if (!in.bandActive) {
        if (std::abs(x - static_cast<int>(xMouseDown)) <= kBandZone &&
            std::abs(y - static_cast<int>(yMouseDown)) <= kBandZone)
            return;
        ClearSelection();
        Redraw(0);
        in.bandActive = true;
        in.bandCount = -1;
    } else if (m_surface) {
        m_surface->DrawFocusRect(ToRect(in.bandRect)); // drawn by inversion: drawing again erases
    }

    const int cx = std::clamp(x, 0, std::max(m_view.surfaceWidth - m_view.VShownWidth(), 0));
    const int cy = std::clamp(y, m_metrics.headerHeight,
                              std::max(m_view.surfaceHeight - m_view.HShownHeight(), m_metrics.headerHeight));
    in.bandRect = ListRect{std::min(in.bandStartX, cx), std::min(in.bandStartY, cy), std::max(in.bandStartX, cx),
                           std::max(in.bandStartY, cy)};

    const int last = RowCount() - 1;
    const int rowHeight = std::max(m_metrics.rowHeight, 1);
    const int cur = std::clamp(m_view.topRow + (y - m_metrics.headerHeight) / rowHeight, 0, last);
    const int lo = std::min(cur, in.bandAnchor);
    const int hi = std::max(cur, in.bandAnchor);
    int missed = 0;
    for (int p = std::min(lo, in.bandEnd); p <= std::max(hi, in.bandEnd); ++p) {
        const bool inside = p >= lo && p <= hi;
        const bool overlaps = inside && OverlapsHorizontally(NameRectAt(p), in.bandRect);
        if (inside && !overlaps)
            ++missed;
        SetSelected(RowAt(p), overlaps ? Selection::Set : Selection::Clear);
    }
    in.bandEnd = cur;
    m_selectedCount = hi - lo + 1 - missed;
    const bool changed = m_selectedCount != in.bandCount;
    if (changed)
        RaiseStatusBytes(-1);

    bandAutoScroll(y);
    // After a scroll too: the moved pixels still show the rows as they were before this step.
    if (changed)
        Redraw(0);

    in.bandCount = m_selectedCount;
    if (m_surface) {
        m_surface->DrawFocusRect(ToRect(in.bandRect));
        m_surface->Refresh();
    }
}
