// CKivList: what a point of the surface hits, from the same geometry the rows are painted with.
#include "listctl/CKivList.h"

#include "listctl/detail/ListInputState.h"

std::int16_t CKivList::HitTest(int x, int y)
{
    isFullHit = false;
    if (x < 0 || y < 0)
        return HitOutside;
    const bool onHeader = y < m_metrics.headerHeight;
    if (RowCount() == 0)
        return onHeader ? HitEmptyHeader : HitBelowEmptyHeader;
    if (onHeader)
        return HitHeader;
    const int position = listctl::PositionAt(m_metrics, m_view, y);
    if (position < 0 || position >= RowCount())
        return HitBeside;
    const ListRect box = NameRectAt(position);
    if (x < box.left || x >= box.right || y < box.top || y >= box.bottom)
        return HitBeside;
    isFullHit = true;
    m_input->hitPosition = position;
    return IsSelected(RowAt(position)) ? HitSelectedName : HitName;
}
