// CKivList: scrolling. The scroll bars are placed and sized by the list; vertical scrolling by
// less than a page moves the pixels already drawn and paints only the rows it exposes.
#include "listctl/CKivList.h"

#include "widgets/DrawSurface.h"

#include <QGuiApplication>
#include <QScrollBar>

#include <algorithm>
#include <cstdlib>

using widgets::Rect;

// Scrolls the page and keeps the bars in step with it. A bar's change arrives in onVerticalValue
// or onHorizontalValue, which pass it to ScrollToRow or ScrollToX; these store the position, set
// the bar and call Redraw, whose paint step tries ScrollByBlit. m_updatingBars is raised while the
// list sets a bar itself, so the resulting signal does not start a second scroll. m_prevTop
// remembers the top row that the next shift is measured from.
void CKivList::placeScrollBars()
{
    const listctl::ListView& v = m_view;
    if (m_hScroll)
        m_hScroll->setGeometry(0, v.surfaceHeight - v.hBarHeight, std::max(v.surfaceWidth - v.VShownWidth(), 0),
                               v.hBarHeight);
    if (m_vScroll)
        m_vScroll->setGeometry(v.surfaceWidth - v.vBarWidth, 0, v.vBarWidth,
                               std::max(v.surfaceHeight - v.HShownHeight(), 0));
}

// first and last are narrowed to the rows to paint only when true is returned; otherwise they keep
// the caller's full page.
bool CKivList::ScrollByBlit(int& first, int& last)
{
    const int present = m_view.topRow;
    const int d = m_prevTop - present;
    // Updated before the early returns, so a shift that is declined here is not counted again next
    // time.
    m_prevTop = present;
    if (!m_surface)
        return false;
    // A jump or a selection that the scroll might not carry along repaints the page.
    const bool shiftHeld = (QGuiApplication::keyboardModifiers() & Qt::ShiftModifier) != 0;
    if (m_cursorJumped || (m_mixedSelection && !shiftHeld))
        return false;
    // At a distance of a page or more, no whole row already drawn would remain in view to be
    // reused.
    if (d == 0 || std::abs(d) >= m_view.rowsPerPage)
        return false;
    const ListRect area = listctl::ScrollRectOf(m_metrics, m_view);
    widgets::ScrollArea(*m_surface, Rect{area.left, area.top, area.right, area.bottom}, 0, d * m_metrics.rowHeight);
    // Going from top row 10 to 13 gives d = -3: the pixels move up and, with last = 20, rows 17 to
    // 20 are painted. Row 17 is included because it was the partly visible one. Going back gives d
    // = 3 and rows 0 to 3.
    if (d < 0)
        first = last + d;
    else
        last = first + d;
    return true;
}

void CKivList::syncBarValue(QScrollBar* bar, int value)
{
    if (!bar || bar->value() == value)
        return;
    m_updatingBars = true;
    bar->setValue(value);
    m_updatingBars = false;
}

void CKivList::applyScrollState(const listctl::ScrollBarState& s)
{
    m_view.hShown = s.hShown;
    m_view.vShown = s.vShown;
    m_view.rowsPerPage = s.rowsPerPage;
    // A hidden bar leaves no way to scroll back, so its offset returns to 0.
    if (!s.hShown)
        m_view.hOffset = 0;
    if (!s.vShown)
        m_view.topRow = 0;
    // Covers setRange as well as setValue, since a smaller range can change the value and emit the
    // signal too.
    m_updatingBars = true;
    if (m_hScroll) {
        m_hScroll->setRange(0, std::max(s.hMaximum, 0));
        m_hScroll->setPageStep(std::max(s.hPageStep, 1));
        m_hScroll->setValue(m_view.hOffset);
    }
    if (m_vScroll) {
        m_vScroll->setRange(0, std::max(s.vMaximum, 0));
        m_vScroll->setPageStep(s.vPageStep);
        m_vScroll->setValue(m_view.topRow);
    }
    placeScrollBars();
    if (m_hScroll)
        m_hScroll->setVisible(s.hShown);
    if (m_vScroll)
        m_vScroll->setVisible(s.vShown);
    m_updatingBars = false;
}

void CKivList::UpdateScrollBars()
{
    applyScrollState(listctl::ComputeScrollBars(m_metrics, m_view, m_view.totalWidth, RowCount()));
}

// Does not limit top; paint brings a value outside the range back. The position is stored before
// the bar is set, so both agree when Redraw runs.
void CKivList::ScrollToRow(int top)
{
    if (top == m_view.topRow)
        return;
    CloseRenameEditor();
    m_view.topRow = top;
    syncBarValue(m_vScroll, top);
    Redraw(0);
}

void CKivList::ScrollToX(int x)
{
    if (x == m_view.hOffset)
        return;
    // Going from offset 0 to 40 gives delta = -40, which moves each column and its title rectangle
    // left by 40 without a new layout.
    const int delta = m_view.hOffset - x;
    for (ListColumn& c : m_columns) {
        c.left += delta;
        c.right += delta;
        c.textRect.left += delta;
        c.textRect.right += delta;
    }
    m_view.hOffset = x;
    syncBarValue(m_hScroll, x);
    // The titles move with the columns, so the header is drawn again too.
    Redraw(RedrawHeader);
}

// Scrolls by the least amount that brings the position into view. With topRow 10 and 20 rows per
// page, position 35 gives r = 25 and move = 6, so it lands on the last full row; position 7 gives
// move = -3 and becomes the top row.
void CKivList::EnsureVisible(int position)
{
    if (!m_view.vShown)
        return;
    const int r = position - m_view.topRow;
    int move = 0;
    if (r < 0)
        move = r;
    else if (r >= m_view.rowsPerPage)
        move = r - m_view.rowsPerPage + 1;
    if (move == 0)
        return;
    // The bar's change event does the scrolling, as a click on the bar would.
    if (m_vScroll)
        m_vScroll->setValue(m_view.topRow + move);
    else
        ScrollToRow(m_view.topRow + move);
}

void CKivList::onVerticalValue(int value)
{
    if (m_updatingBars)
        return;
    ScrollToRow(value);
    // While the thumb is dragged the screen follows it at once.
    if (m_vScroll && m_vScroll->isSliderDown() && m_surface)
        m_surface->Refresh();
}

void CKivList::onHorizontalValue(int value)
{
    if (m_updatingBars)
        return;
    ScrollToX(value);
    // A dragged thumb gets its repaint on screen at once, as in the vertical case.
    if (m_hScroll && m_hScroll->isSliderDown() && m_surface)
        m_surface->Refresh();
}
