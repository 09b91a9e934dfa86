// CKivList: what the page was painted from, so a load's periodic repaint paints only the rows
// appended below an unchanged page instead of the whole page every time.
#include "listctl/CKivList.h"

#include "widgets/DrawSurface.h"

#include <algorithm>

listctl::PageLook CKivList::currentLook() const
{
    listctl::PageLook look;
    look.surface = m_surface;
    look.view = m_view;
    look.columns = m_columns;
    look.columnOrder = m_columnOrder;
    look.cursorPos = m_cursorPos;
    look.selectedCount = m_selectedCount;
    look.styleBits = m_styleBits;
    look.hasFocus = m_hasFocus;
    look.prefixMode = m_prefixMode;
    look.imageList = m_systemImageList;
    look.colours = {m_backColour, m_foreColour, m_highlight, m_highlightText, m_btnFace, colSelRow};
    look.fontName = m_surface ? m_surface->FontName() : std::string();
    look.dateFormat = m_dateFormat;
    look.timeFormat = m_timeFormat;
    return look;
}

int CKivList::firstChangedRow(const listctl::PageLook& look) const
{
    if (!m_surface || m_painted.rowCount < 0 || m_painted.rowCount > RowCount())
        return 0;
    if (m_surface->Revision() != m_painted.surfaceRevision || !(look == m_painted.look))
        return 0;
    // The row that was last when the page was painted had only its name then: the listing
    // fills a row's other cells after appending it.
    return std::max(m_painted.rowCount - 1 - m_view.topRow, 0);
}
