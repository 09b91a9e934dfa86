// CKivList: binding the surface, the image strip, colours and font, position and size, the focus
// repaint, and the painting part of Redraw.
#include "listctl/CKivList.h"

#include "fileinfo/Globals.h"
#include "platform/Desktop.h"
#include "widgets/CImgList.h"
#include "widgets/DrawSurface.h"
#include "widgets/ScrollBarBinding.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QScrollBar>

#include <algorithm>

using widgets::Rect;

// Binds the list to a drawing surface and paints it there. Attach stores the surface, derives the
// metrics and connects the scroll bars; later changes of colour, font or size store the new value
// and reach the screen through Redraw, which calls paint. paint first settles the columns and the
// scroll range, then draws header, rows and bars in that order, since the drawing steps read the
// m_view values settled before them. Without a surface nothing is drawn.
void CKivList::Attach(widgets::DrawSurface* surface, QScrollBar* hScroll, QScrollBar* vScroll,
                      const QCursor* dragCursorPicture, QLineEdit* editBox)
{
    // Comes first so that a second Attach drops the old bar connections; otherwise each bar
    // movement would be handled twice.
    detachSurface();
    m_surface = surface;
    m_hScroll = hScroll;
    m_vScroll = vScroll;
    m_editBox = editBox;
    m_dragCursor = dragCursorPicture ? *dragCursorPicture : QCursor(Qt::SplitHCursor);
    // A null surface leaves the list detached: the bar and editor pointers are stored, but no
    // signal is connected.
    if (!m_surface)
        return;

    m_backColour = platform::GetSysColor(platform::COLOR_WINDOW);
    m_foreColour = platform::GetSysColor(platform::COLOR_WINDOWTEXT);
    m_btnFace = platform::GetSysColor(platform::COLOR_BTNFACE);
    m_btnText = platform::GetSysColor(platform::COLOR_BTNTEXT);
    m_btnShadow = platform::GetSysColor(platform::COLOR_BTNSHADOW);
    m_highlight = platform::GetSysColor(platform::COLOR_HIGHLIGHT);
    m_highlightText = platform::GetSysColor(platform::COLOR_HIGHLIGHTTEXT);
    m_surface->SetBackColor(m_backColour);
    m_surface->SetForeColor(m_foreColour);
    m_surface->SetFontName(m_fontName);

    readSurfaceSize();
    const int dpi = std::max(platform::ScreenDpiX(), 1);
    // An inch has 1440 twips, so 96 dpi gives 15 and 120 dpi gives 12. The lower bound on dpi
    // avoids a division by zero.
    m_twipsPerPixel = std::max(1440 / dpi, 1);
    // Until an icon strip is initialised, 16 x 16 stands in; InitIcons derives the metrics again
    // with the real size.
    m_metrics.iconWidth = m_images && m_images->IsInitialised() ? m_images->IconWidth() : 16;
    m_metrics.iconHeight = m_images && m_images->IsInitialised() ? m_images->IconHeight() : 16;
    m_metrics.Derive(LargeFonts);
    // Set after Derive so that an explicit header height wins. Without one it is 20 with large
    // fonts and 17 otherwise.
    m_metrics.headerHeight = m_headerHeight > 0 ? m_headerHeight : (LargeFonts ? 20 : 17);
    m_view.hBarHeight = platform::GetSystemMetrics(platform::SM_CXHTHUMB);
    m_view.vBarWidth = platform::GetSystemMetrics(platform::SM_CYVTHUMB);
    m_view.rowsPerPage = listctl::RowsPerPage(m_metrics, m_view, m_view.hShown);

    if (m_hScroll) {
        m_connections.push_back(widgets::BindScrollBar(*m_hScroll, widgets::ScrollAxis::Horizontal,
                                                       [this](int value) { onHorizontalValue(value); }));
        m_hScroll->setVisible(m_view.hShown);
    }
    if (m_vScroll) {
        m_connections.push_back(widgets::BindScrollBar(*m_vScroll, widgets::ScrollAxis::Vertical,
                                                       [this](int value) { onVerticalValue(value); }));
        m_vScroll->setVisible(m_view.vShown);
    }
    placeScrollBars();

    attachInput();
    m_detach.run = [this] { detachSurface(); };
    // Last, because the layout needs the header height set above and the text height of the
    // surface with its font already chosen.
    LayoutColumns();
}

widgets::DrawSurface* CKivList::Surface() const { return m_surface; }

void CKivList::detachSurface()
{
    for (const QMetaObject::Connection& c : m_connections)
        QObject::disconnect(c);
    m_connections.clear();
    detachInput();
    m_editFilter.reset();
    m_surface = nullptr;
    // Forgets what was painted, since that record belongs to the surface being let go.
    m_painted = {};
    m_detach.run = nullptr;
}

void CKivList::InitIcons(int width, int height, bool masked, std::int32_t backColour, widgets::DrawSurface* picture)
{
    // The strip is set up once. A later call returns here even if it asks for another size or mask
    // colour.
    if (m_images && m_images->IsInitialised())
        return;
    if (!m_images)
        m_images = std::make_shared<widgets::CImgList>();
    widgets::DrawSurface* scratch = picture;
    // A surface made here is held by m_iconScratch, so it outlives this call.
    if (!scratch) {
        m_iconScratch = std::make_shared<widgets::DrawSurface>();
        scratch = m_iconScratch.get();
    }
    // -1 selects the window colour as mask; another value is used as the colour itself.
    const platform::Colour mask = backColour == -1 ? widgets::kWindowColour : static_cast<platform::Colour>(backColour);
    m_images->Init(*scratch, width, height, masked ? widgets::StripMask::Masked : widgets::StripMask::Unmasked, mask);
    m_metrics.iconWidth = m_images->IconWidth();
    m_metrics.iconHeight = m_images->IconHeight();
    // Row metrics and rows per page follow from the icon size, so both are worked out again.
    // Nothing is repainted here.
    m_metrics.Derive(LargeFonts);
    m_view.rowsPerPage = listctl::RowsPerPage(m_metrics, m_view, m_view.hShown);
}

// An unchanged colour returns before the repaint, even with Repaint::Yes. With Repaint::No the old
// pixels stay until a later Redraw.
void CKivList::SetBackColor(Repaint repaint, platform::Colour colour)
{
    if (colour == m_backColour)
        return;
    m_backColour = colour;
    if (m_surface)
        m_surface->SetBackColor(colour);
    if (repaint == Repaint::Yes)
        Redraw(RedrawHeader);
}

// Unlike SetBackColor this repaints even when the colour is the same. The header is not asked for,
// because its titles are drawn in m_btnText.
void CKivList::SetForeColor(platform::Colour colour)
{
    m_foreColour = colour;
    if (m_surface)
        m_surface->SetForeColor(colour);
    Redraw(0);
}

void CKivList::SetFontName(Repaint repaint, const std::string& name)
{
    const std::string face = name.empty() ? std::string("MS Sans Serif") : name;
    // The surface must already use the face as well; if it was given another font directly, the
    // name is applied again.
    if (face == m_fontName && (!m_surface || m_surface->FontName() == face))
        return;
    m_fontName = face;
    if (!m_surface)
        return;
    m_surface->SetFontName(face);
    // The titles' rectangles depend on the text height, so the header is laid out and drawn
    // again with the new face too.
    if (repaint == Repaint::Yes)
        Redraw(RedrawHeader | RedrawLayout);
}

// Reads m_surface without a test, so callers check it first, as Attach and paint do.
void CKivList::readSurfaceSize()
{
    m_view.surfaceWidth = m_surface->ScaleWidth();
    m_view.surfaceHeight = m_surface->ScaleHeight();
}

// An absent argument keeps the present value. Requested sizes have a floor: 32 wide, and high
// enough for the header, one row and 32 more, so a header of 17 and a row of 18 give at least 67.
void CKivList::Move(std::optional<int> left, std::optional<int> top, std::optional<int> width,
                    std::optional<int> height, Repaint repaint)
{
    if (!m_surface)
        return;
    // The surface has no frame, so outer and inner size are the same today; the difference is
    // still kept so a framed surface would keep its inner size right.
    const int borderWidth = std::max(m_surface->width() - m_view.surfaceWidth, 0);
    const int borderHeight = std::max(m_surface->height() - m_view.surfaceHeight, 0);
    int outerWidth = m_surface->width();
    int outerHeight = m_surface->height();
    if (width)
        outerWidth = std::max(*width, 32);
    if (height)
        outerHeight = std::max(*height, m_metrics.headerHeight + m_metrics.rowHeight + 32);
    m_surface->setGeometry(left.value_or(m_surface->x()), top.value_or(m_surface->y()), outerWidth, outerHeight);
    // The inner size is the new outer size less the border measured before the resize, and never
    // below 1. A width of 300 with no border stays 300.
    m_view.surfaceWidth = std::max(outerWidth - borderWidth, 1);
    m_view.surfaceHeight = std::max(outerHeight - borderHeight, 1);
    // The buffer, the page size and the bar positions take the new size before Redraw draws with
    // them.
    m_surface->SetBufferSize(m_view.surfaceWidth, m_view.surfaceHeight);
    m_view.rowsPerPage = listctl::RowsPerPage(m_metrics, m_view, m_view.hShown);
    placeScrollBars();
    if (repaint == Repaint::Yes)
        Redraw(RedrawHeader);
}

int CKivList::Left() const { return m_surface ? m_surface->x() : 0; }
int CKivList::Top() const { return m_surface ? m_surface->y() : 0; }
int CKivList::Width() const { return m_surface ? m_surface->width() : 0; }
int CKivList::Height() const { return m_surface ? m_surface->height() : 0; }

void CKivList::OnFocusChanged(bool hasFocus)
{
    // Stored before the early returns, so a skipped repaint still leaves the right state for the
    // next one.
    m_hasFocus = hasFocus;
    // A pressed or dragged header repaints itself when it is let go; the rename editor giving
    // the focus back must not repaint the name it covers.
    if (m_headerTracking || m_headerPressed)
        return;
    if (hasFocus && m_editBox && m_editBox->isVisible())
        return;
    Redraw(RedrawFocus);
}

// 13 is the fallback that lets LayoutColumns run while no surface is attached.
int CKivList::headerTextHeight() const { return m_surface ? m_surface->TextHeight() : 13; }

void CKivList::LayoutColumns()
{
    if (m_headerHeight > 0)
        m_metrics.headerHeight = m_headerHeight;
    m_view.totalWidth = listctl::LayoutColumns(m_columns, m_columnOrder, m_metrics.headerHeight, m_view.hOffset,
                                               headerTextHeight());
    // paint compares this count with the present one to notice columns added or removed since the
    // last full layout.
    m_laidOutColumns = m_columns.size();
}

void CKivList::ClearListArea()
{
    if (!m_surface)
        return;
    m_surface->FillRect(Rect{0, m_metrics.headerHeight, m_view.surfaceWidth, m_view.surfaceHeight}, m_backColour);
}

void CKivList::paint(int flags)
{
    if (!m_surface)
        return;
    // After a jump of the cursor, key repeats that are already waiting run first, so holding a
    // key down repaints once for many moves; a Redraw they cause returns at once.
    if (m_cursorJumped) {
        // Reached again from inside processEvents, so the outer call does the painting.
        if (m_inPendingInput)
            return;
        m_inPendingInput = true;
        QCoreApplication::processEvents();
        m_inPendingInput = false;
        // The events just handled may have detached the surface, so the test at the top no longer
        // holds.
        if (!m_surface)
            return;
    }

    readSurfaceSize();
    // Both branches place the columns at the present offset. This one also applies an explicit
    // header height and records the column count.
    if ((flags & (RedrawHeader | RedrawLayout)) || m_laidOutColumns != m_columns.size())
        LayoutColumns();
    else
        m_view.totalWidth = listctl::LayoutColumns(m_columns, m_columnOrder, m_metrics.headerHeight, m_view.hOffset,
                                                   headerTextHeight());

    // Rows cleared since the last report: a new listing starts at its first row.
    bool fullPage = false;
    // m_statusDirty is still set here because Redraw clears it only after paint returns.
    if (m_statusDirty && m_view.topRow != 0) {
        m_view.topRow = 0;
        fullPage = true;
    }
    const listctl::ScrollBarState bars = listctl::ComputeScrollBars(m_metrics, m_view, m_view.totalWidth, RowCount());
    m_view.rowsPerPage = bars.rowsPerPage;
    // Scroll positions the bars can no longer reach return within range.
    const int topLimit = bars.vShown ? bars.vMaximum : 0;
    // If the bar's maximum is 80 and topRow is 95 after rows went away, topRow becomes 80. With no
    // bar the limit is 0.
    if (m_view.topRow > topLimit || m_view.topRow < 0) {
        m_view.topRow = std::max(topLimit, 0);
        fullPage = true;
    }
    const int xLimit = bars.hShown ? bars.hMaximum : 0;
    if (m_view.hOffset > xLimit || m_view.hOffset < 0) {
        m_view.hOffset = std::max(xLimit, 0);
        // A changed offset moves each column, so the positions are worked out again and the header
        // has to be drawn with them.
        m_view.totalWidth = listctl::LayoutColumns(m_columns, m_columnOrder, m_metrics.headerHeight, m_view.hOffset,
                                                   headerTextHeight());
        flags |= RedrawHeader;
        fullPage = true;
    }
    m_view.hShown = bars.hShown;
    m_view.vShown = bars.vShown;
    // Makes the distance in ScrollByBlit zero, so it moves no pixels and the whole page is
    // painted.
    if (fullPage)
        m_prevTop = m_view.topRow;

    if (flags & RedrawHeader) {
        // The layout flag is removed because the columns were laid out above; PaintHeader would
        // otherwise do it a second time.
        PaintHeader(flags & ~RedrawLayout);
        CloseRenameEditor();
    }

    bool moved = false;
    // Taken after the offsets and bar states are settled, so it describes the page about to be
    // drawn and can be compared with m_painted.
    const listctl::PageLook look = currentLook();
    if (RowCount() == 0) {
        ClearListArea();
        m_prevTop = m_view.topRow;
    } else {
        int first = 0;
        // Rows run from 0 to rowsPerPage inclusive, one more than fit whole, to cover the partly
        // visible row at the bottom.
        int last = m_view.rowsPerPage;
        moved = ScrollByBlit(first, last);
        // Only a page that did not scroll can keep its upper rows. After a blit, first and last
        // already name the exposed rows.
        if (!moved && (flags & RedrawAppendedRows))
            first = firstChangedRow(look);
        PaintRows(first, last);
    }
    if (!moved)
        UpdateScrollBars();

    // With both bars showing, neither covers the corner where they meet, so it is filled here.
    if (m_view.hShown && m_view.vShown)
        m_surface->FillRect(Rect{m_view.surfaceWidth - m_view.vBarWidth, m_view.surfaceHeight - m_view.hBarHeight,
                                 m_view.surfaceWidth, m_view.surfaceHeight},
                            m_btnFace);
    // While a load runs, the rows so far reach the screen before pending input is processed.
    if (ListBusy)
        m_surface->Refresh();
    // The revision is read after the last drawing above. If it differs later, firstChangedRow
    // returns 0 and the page is painted from its top.
    m_painted = {look, m_surface->Revision(), RowCount()};
}
