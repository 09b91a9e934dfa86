// CTabCtrl: tab layout, selection by click, drawing of the tab row and scrolling it.
#include "widgets/CTabCtrl.h"

#include <QFrame>
#include <QGroupBox>
#include <QMouseEvent>
#include <QScrollBar>

#include <algorithm>

namespace widgets {
namespace {

using platform::GetSysColor;

// Lays tabs out from left to right, turns clicks and scroll bar changes into state and redraws the
// row on the attached surface. Attach belongs before AddTab, because caption widths are measured
// on the surface and tab rectangles take the height chosen there. Rectangles are stored
// unscrolled; m_scrollOffset is subtracted when drawing and when testing clicks. Clicks pass
// through SelectTab and bar changes through onScroll, and both lead to DrawTabs, which also shows
// the selected tab's frame and hides the others.
platform::Colour face() { return GetSysColor(platform::COLOR_BTNFACE); }

} // namespace

CTabCtrl::~CTabCtrl()
{
    // Both the signal connection and the mouse hook hold lambdas that capture this, so neither may
    // outlive the object. The surface pointer is null when the surface went first.
    QObject::disconnect(m_scrollConnection);
    if (m_picture)
        m_picture->hooks().mouseDown = nullptr;
}

void CTabCtrl::Attach(DrawSurface& picture, QScrollBar& scroll)
{
    // Attaching again would otherwise leave the earlier connection active and run onScroll twice
    // for each change of the same bar.
    QObject::disconnect(m_scrollConnection);
    m_picture = &picture;
    m_scroll = &scroll;
    picture.SetBackColor(face());
    picture.SetForeColor(GetSysColor(platform::COLOR_BTNTEXT));
    // Fixes TabsBottom() as well: 2 + 18 = 20, or 2 + 23 = 25 at other densities.
    m_tabHeight = platform::ScreenDpiX() == 96 ? 18 : 23;

    if (scroll.parentWidget() != &picture)
        scroll.setParent(&picture);
    scroll.setOrientation(Qt::Horizontal);
    // Keeps the bar inside the tab row: with tabs 18 high it is at most 16 high and 32 wide.
    const int barHeight = std::min(m_tabHeight - 2, platform::GetSystemMetrics(platform::SM_CYHSCROLL));
    scroll.resize(2 * barHeight, barHeight);
    scroll.move(scroll.x(), 1);
    // The range stays 0 to 0 until AddTab raises it. This is done before the signal is connected,
    // so resetting the bar does not call onScroll.
    scroll.setRange(0, 0);
    scroll.setSingleStep(1);
    scroll.setPageStep(1);
    scroll.hide();
    // The surface serves as context object, so Qt also drops the connection when the surface is
    // destroyed.
    m_scrollConnection = QObject::connect(&scroll, &QScrollBar::valueChanged, &picture,
                                          [this](int value) { onScroll(value); });

    // Passing -1 makes SelectTab work from the click position. The hook does not look at which
    // button was pressed.
    picture.hooks().mouseDown = [this](QMouseEvent* event) {
        const QPoint at = event->position().toPoint();
        SelectTab(at.x(), at.y(), -1);
    };
}

void CTabCtrl::AddTab(QWidget* frame, const std::string& caption)
{
    const int number = static_cast<int>(m_tabs.size());
    if (number == 0)
        m_captionY = 3 + kTabTop;
    TabItem tab;
    tab.frame = frame;
    // QGroupBox does not derive from QFrame, so each needs its own way of losing the border.
    if (auto* box = qobject_cast<QGroupBox*>(frame))
        box->setFlat(true);
    else if (auto* plain = qobject_cast<QFrame*>(frame))
        plain->setFrameShape(QFrame::NoFrame);

    tab.caption = caption;
    if (tab.caption.empty() && frame) {
        if (auto* box = qobject_cast<QGroupBox*>(frame))
            tab.caption = box->title().toStdString();
        else
            tab.caption = frame->windowTitle().toStdString();
    }
    // Numbers start at 0, so the first tab without any caption reads "Tab 0". A null frame ends up
    // here too.
    if (tab.caption.empty())
        tab.caption = "Tab " + std::to_string(number);
    tab.captionColour = GetSysColor(platform::COLOR_BTNTEXT);

    const int width = m_picture ? m_picture->TextWidth(tab.caption) : 0;
    // With a first caption 30 pixels wide, the first tab runs from 2 to 2 + 30 + 16 = 48 and the
    // second starts at 49. Positions build on the previous tab, so they are final once added.
    tab.rect.left = number == 0 ? kFirstLeft : m_tabs.back().rect.right + kGap;
    tab.rect.right = tab.rect.left + width + 2 * kCaptionMargin;
    tab.rect.top = kTabTop;
    tab.rect.bottom = m_tabHeight + kTabTop;
    tab.captionX = tab.rect.left + kCaptionMargin;
    m_tabs.push_back(std::move(tab));

    // The maximum is the last tab's index, so a bar value is a tab number. It must follow the
    // push, because LastTab() reads the vector's size.
    if (m_scroll)
        m_scroll->setMaximum(LastTab());
    // Sets geometry only; the frame's visibility is decided at the next DrawTabs or
    // SetPanelVisible.
    placeFrame(frame);
}

int CTabCtrl::SelectTab(int x, int y, int number)
{
    if (number == -1) {
        // Clicks in the body are turned away before any tab is tested, since the search below
        // looks at x alone.
        if (y >= TabsBottom())
            return -1;
        // Only the right edges are tested, so a click left of the first tab counts for it.
        const auto hit = std::find_if(m_tabs.begin(), m_tabs.end(),
                                      [&](const TabItem& tab) { return tab.rect.right - m_scrollOffset > x; });
        if (hit == m_tabs.end())
            return 0;
        number = static_cast<int>(hit - m_tabs.begin());
        // Returning early avoids a redraw. The result 0 is also what selecting tab 0 returns, so a
        // caller that must tell them apart has to compare SelectedTab() before and after.
        if (number == m_selected)
            return 0;
    }
    // With no tabs LastTab() is -1, so every number ends up as 0, the initial selection.
    if (number < 0 || number > LastTab())
        number = 0;
    m_selected = number;
    DrawTabs();
    return number;
}

void CTabCtrl::SetTabColor(int number, platform::Colour colour)
{
    if (m_tabs.empty() || number < 0 || number > LastTab())
        return;
    m_tabs[static_cast<size_t>(number)].captionColour = colour == kDefaultTabColour
                                                            ? GetSysColor(platform::COLOR_BTNTEXT)
                                                            : colour;
    // The caption is printed without background; printed over the old one, the two colours'
    // smoothed edges would mix, so its place is cleared first.
    eraseCaption(number);
    drawCaption(number);
}

Rect CTabCtrl::BodyRect() const
{
    if (!m_picture)
        return Rect{0, TabsBottom(), 0, TabsBottom()};
    return Rect{0, TabsBottom(), m_picture->width(), m_picture->height()};
}

QRect CTabCtrl::FrameRect(const QWidget* frame) const
{
    if (!m_picture)
        return {};
    // Every frame covers the body less the inset on each side.
    const QRect local(kFrameInset, TabsBottom() + kFrameInset, m_picture->width() - 2 * kFrameInset,
                      m_picture->height() - (TabsBottom() + 2 * kFrameInset));
    // The rectangle is built in surface coordinates and then shifted to the frame's parent. For a
    // surface of 200 by 100 at (10, 20) with tabs 18 high, a child frame gets (2, 22) with size
    // 196 by 76, and a sibling gets the same size at (12, 42).
    const QWidget* parent = frame ? frame->parentWidget() : nullptr;
    QPoint origin;
    if (parent == m_picture)
        origin = QPoint(0, 0);
    else if (parent == m_picture->parentWidget())
        origin = m_picture->pos();
    else if (parent)
        origin = parent->mapFromGlobal(m_picture->mapToGlobal(QPoint(0, 0)));
    return local.translated(origin);
}

void CTabCtrl::placeFrame(QWidget* frame) const
{
    if (frame && m_picture)
        frame->setGeometry(FrameRect(frame));
}

void CTabCtrl::Move(std::optional<int> left, std::optional<int> top, std::optional<int> width,
                    std::optional<int> height)
{
    if (!m_picture)
        return;
    // Only the size has a lower limit; the position is taken as given, negative values included.
    const int w = std::max(width.value_or(m_picture->width()), kMinimumSize);
    const int h = std::max(height.value_or(m_picture->height()), kMinimumSize);
    m_picture->setGeometry(left.value_or(m_picture->x()), top.value_or(m_picture->y()), w, h);
    // Frames are placed after the surface has its new geometry, because FrameRect reads the
    // surface's width, height and position.
    for (const TabItem& tab : m_tabs)
        placeFrame(tab.frame);
    // The new width can decide whether the scroll bar is needed, so the whole row is drawn again.
    DrawTabs();
}

void CTabCtrl::SetPanelVisible(bool visible)
{
    // DrawTabs reads this flag, so a redraw while the panel is hidden does not bring a frame back.
    m_panelVisible = visible;
    if (m_picture)
        m_picture->setVisible(visible);
    // Only the selected frame comes back: showing every frame would leave whichever lies on
    // top in view, not necessarily the selected tab's.
    for (size_t i = 0; i < m_tabs.size(); ++i)
        if (m_tabs[i].frame)
            m_tabs[i].frame->setVisible(visible && static_cast<int>(i) == m_selected);
    // The comparison with LastTab() guards the index: without tabs the selection is 0 and
    // LastTab() is -1.
    if (visible && m_selected <= LastTab() && m_tabs[static_cast<size_t>(m_selected)].frame)
        m_tabs[static_cast<size_t>(m_selected)].frame->update();
}

void CTabCtrl::onScroll(int value)
{
    if (value < 0 || value > LastTab() || !m_scroll)
        return;
    m_firstShown = value;
    // Brings the chosen tab to the left margin: a tab whose left is 49 gives an offset of 47 and
    // is drawn at 2.
    m_scrollOffset = m_tabs[static_cast<size_t>(value)].rect.left - kFirstLeft;
    // DrawTabs resets the bar to 0 after hiding it, which arrives back here; testing visibility
    // keeps that from starting a nested redraw. isVisibleTo works even while the surface itself is
    // hidden.
    if (m_scroll->isVisibleTo(m_picture))
        DrawTabs();
}

void CTabCtrl::DrawTabs()
{
    if (!m_picture || !m_scroll)
        return;
    DrawSurface& p = *m_picture;
    const int clientWidth = p.width();
    if (m_tabs.empty() || clientWidth >= m_tabs.back().rect.right) {
        // Hide first, then reset. The reset still runs onScroll, which clears the offset before
        // any tab is drawn below.
        m_scroll->hide();
        m_scroll->setValue(0);
    } else {
        // Placed anew each time, because the surface's width may have changed since the last
        // redraw.
        m_scroll->move(clientWidth - m_scroll->width(), 1);
        m_scroll->show();
    }

    const Rect body = BodyRect();
    p.FillRect(Rect{0, 0, body.right, body.bottom}, face());
    // Right to left, so each tab's left border lies over its right neighbour's.
    for (int i = LastTab(); i >= m_firstShown; --i) {
        // The selected tab waits until the body's edge is drawn, because it has to cover part of
        // that edge and overlap its neighbours.
        if (i == m_selected)
            continue;
        const Rect& r = m_tabs[static_cast<size_t>(i)].rect;
        drawBorder(Rect{r.left - m_scrollOffset, r.top, r.right - m_scrollOffset, r.bottom});
        drawCaption(i);
    }
    p.DrawEdge(body, EDGE_RAISED, BF_SOFT | BF_RECT);

    // A selected tab scrolled out on the left is not drawn, though its frame stays in view.
    if (!m_tabs.empty() && m_selected >= m_firstShown) {
        const Rect& r = m_tabs[static_cast<size_t>(m_selected)].rect;
        // A tab at {2, 2, 48, 20} grows to {0, 0, 50, 20}. The clearing below starts no further
        // left than 2, so the body's two-pixel left border survives under the first tab.
        const Rect big{r.left - 2, r.top - 2, r.right + 2, r.bottom};
        // Clearing down to bottom + 1 removes the body's edge under the tab: it opens into the body.
        p.FillBox(std::max(big.left - m_scrollOffset, 2 * kLineWidth), big.top, big.right - m_scrollOffset,
                  big.bottom + 1, face());
        drawBorder(Rect{big.left - m_scrollOffset, big.top, big.right - m_scrollOffset, big.bottom});
        drawCaption(m_selected);
    }

    for (size_t i = 0; i < m_tabs.size(); ++i)
        if (m_tabs[i].frame)
            m_tabs[i].frame->setVisible(m_panelVisible && static_cast<int>(i) == m_selected);
}

void CTabCtrl::drawBorder(const Rect& rect)
{
    using namespace platform;
    DrawSurface& p = *m_picture;
    // DrawLine leaves out its end point, and the coordinates count on it: with a pen one pixel
    // wide, a line ending at t + w stops at t + 2, and each corner call sets a single pixel.
    const int l = rect.left, t = rect.top, r = rect.right, b = rect.bottom, w = kLineWidth;
    p.DrawLine(l, b, l, t + w, GetSysColor(COLOR_3DHILIGHT));               // left outer
    p.DrawLine(l + w, b, l + w, t + w, GetSysColor(COLOR_3DLIGHT));         // left inner
    p.DrawLine(l + w, t + w, l, t, GetSysColor(COLOR_3DHILIGHT));           // top-left corner
    p.DrawLine(l + 2 * w, t + w, r - w, t + w, GetSysColor(COLOR_3DLIGHT)); // top inner
    p.DrawLine(l + 2 * w, t, r - w, t, GetSysColor(COLOR_3DHILIGHT));       // top outer
    p.DrawLine(r - w, b, r - w, t, GetSysColor(COLOR_BTNSHADOW));           // right inner
    p.DrawLine(r, b, r, t + w, GetSysColor(COLOR_3DDKSHADOW));              // right outer
    // Comes after the right inner line, whose topmost pixel at (r - 1, t + 1) it replaces with the
    // dark corner.
    p.DrawLine(r - w, t + w, r, t, GetSysColor(COLOR_3DDKSHADOW));          // top-right corner
}

int CTabCtrl::captionTop(int number) const
{
    // The selected tab stands 2 pixels higher, its caption with it.
    return number == m_selected ? m_captionY - 2 : m_captionY;
}

void CTabCtrl::eraseCaption(int number)
{
    if (!m_picture)
        return;
    const TabItem& tab = m_tabs[static_cast<size_t>(number)];
    const int y = captionTop(number);
    // The area is limited to the tab's inside, so a caption reaching the edge does not take the
    // right border or the body's edge with it.
    const int left = tab.captionX - m_scrollOffset;
    const int right = std::min(left + m_picture->TextWidth(tab.caption),
                               tab.rect.right - m_scrollOffset - 2 * kLineWidth);
    const int bottom = std::min(y + m_picture->TextHeight(), tab.rect.bottom);
    m_picture->FillRect(Rect{left, y, right, bottom}, face());
}

void CTabCtrl::drawCaption(int number)
{
    if (!m_picture)
        return;
    const TabItem& tab = m_tabs[static_cast<size_t>(number)];
    const int y = captionTop(number);
    // The earlier text colour is put back afterwards, so printing a caption leaves the surface's
    // colour as it was.
    const platform::Colour previous = m_picture->SetTextColor(tab.captionColour);
    m_picture->PrintText(tab.captionX - m_scrollOffset, y, tab.caption);
    m_picture->SetTextColor(previous);
}

} // namespace widgets
