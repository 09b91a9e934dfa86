// The tab strip: layout, selection by click, scrolling, frames and the drawn row.
#include "widgets/CTabCtrl.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QMouseEvent>
#include <QScrollBar>
#include <gtest/gtest.h>

#include <array>
#include <memory>

using namespace widgets;
using platform::Colour;
using platform::GetSysColor;

namespace {

const std::array<const char*, 5> kCaptions{"General File Info", "Version", "Find Files", "Report", "Settings"};

// A window with a strip and five frames lying beside it, as the main window has them.
struct Panel {
    QWidget window;
    DrawSurface* picture = new DrawSurface(&window);
    QScrollBar* scroll = new QScrollBar(&window);
    std::array<QFrame*, 5> frames{};
    CTabCtrl tabs;

    explicit Panel(int width, int height = 210)
    {
        window.resize(800, 600);
        picture->setGeometry(10, 300, width, height);
        tabs.Attach(*picture, *scroll);
        for (size_t i = 0; i < frames.size(); ++i) {
            frames[i] = new QFrame(&window);
            frames[i]->setFrameShape(QFrame::Box);
            frames[i]->setWindowTitle(kCaptions[i]);
            tabs.AddTab(frames[i], "");
        }
    }
    int shownFrame() const
    {
        int shown = -1;
        for (size_t i = 0; i < frames.size(); ++i)
            if (!frames[i]->isHidden()) {
                EXPECT_EQ(shown, -1) << "more than one frame shown";
                shown = static_cast<int>(i);
            }
        return shown;
    }
    int middleOf(int tab) const
    {
        const Rect& r = tabs.Tab(tab).rect;
        return (r.left + r.right) / 2 - tabs.ScrollOffset();
    }
    Colour pixel(int x, int y) const { return picture->GetPixel(x, y); }
};

} // namespace

TEST(TabStrip, FiveTabsThatFit)
{
    Panel p(600);
    ASSERT_EQ(p.tabs.LastTab(), 4);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const TabItem& tab = p.tabs.Tab(i);
        EXPECT_EQ(tab.caption, kCaptions[static_cast<size_t>(i)]);
        EXPECT_EQ(tab.rect.left, i == 0 ? 2 : p.tabs.Tab(i - 1).rect.right + 1);
        EXPECT_EQ(tab.rect.right, tab.rect.left + p.picture->TextWidth(tab.caption) + 16);
        EXPECT_EQ(tab.rect.top, 2);
        EXPECT_EQ(tab.rect.bottom, p.tabs.TabHeight() + 2);
        EXPECT_EQ(tab.captionX, tab.rect.left + 8);
        EXPECT_EQ(p.frames[static_cast<size_t>(i)]->frameShape(), QFrame::NoFrame);
    }
    EXPECT_EQ(p.scroll->maximum(), 4);

    EXPECT_EQ(p.tabs.SelectTab(p.middleOf(2), 10, -1), 2);
    EXPECT_EQ(p.tabs.SelectedTab(), 2);
    EXPECT_TRUE(p.scroll->isHidden());
    EXPECT_EQ(p.shownFrame(), 2);
    // Clicking the selected tab again changes nothing and reports 0.
    EXPECT_EQ(p.tabs.SelectTab(p.middleOf(2), 10, -1), 0);
    EXPECT_EQ(p.tabs.SelectedTab(), 2);

    // The selected tab is drawn raised and opens into the body; the others sit lower.
    const Colour light = GetSysColor(platform::COLOR_3DHILIGHT);
    const Colour face = GetSysColor(platform::COLOR_BTNFACE);
    const int bodyTop = p.tabs.TabsBottom();
    EXPECT_EQ(p.pixel(p.middleOf(2), 0), light) << "selected tab's top 2 pixels higher";
    EXPECT_EQ(p.pixel(p.middleOf(0), 0), face);
    EXPECT_EQ(p.pixel(p.middleOf(0), 2), light);
    EXPECT_EQ(p.pixel(p.middleOf(2), bodyTop), face) << "no body edge under the selected tab";
    EXPECT_EQ(p.pixel(p.middleOf(0), bodyTop), light) << "body edge under the others";
    EXPECT_EQ(p.pixel(p.tabs.Tab(2).rect.right + 2, 10), GetSysColor(platform::COLOR_3DDKSHADOW));

    // A mouse press on the surface selects by position.
    const QPointF at(p.middleOf(4), 8);
    QMouseEvent press(QEvent::MouseButtonPress, at, at, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(p.picture, &press);
    EXPECT_EQ(p.tabs.SelectedTab(), 4);
    EXPECT_EQ(p.shownFrame(), 4);
}

TEST(TabStrip, NarrowStripShowsTheScrollBarAndScrollsOneTabAtATime)
{
    Panel p(150);
    p.tabs.SelectTab(0, 0, 0);
    ASSERT_FALSE(p.scroll->isHidden());
    EXPECT_EQ(p.scroll->x(), 150 - p.scroll->width());
    EXPECT_EQ(p.scroll->y(), 1);

    p.scroll->setValue(1);
    EXPECT_EQ(p.tabs.FirstShownTab(), 1);
    EXPECT_EQ(p.tabs.ScrollOffset(), p.tabs.Tab(1).rect.left - 2);
    // Tab 1 is the first drawn tab, its left border at x = 2.
    EXPECT_EQ(p.pixel(2, 10), GetSysColor(platform::COLOR_3DHILIGHT));
    EXPECT_EQ(p.pixel(3, 10), GetSysColor(platform::COLOR_3DLIGHT));
    // The selected tab 0 is scrolled out to the left: not drawn raised, the body edge is whole.
    const Colour light = GetSysColor(platform::COLOR_3DHILIGHT);
    for (int x = 0; x < 40; ++x)
        EXPECT_EQ(p.pixel(x, p.tabs.TabsBottom()), light) << x;
    EXPECT_EQ(p.shownFrame(), 0);

    // A click now hits the shifted row: x = 5 lies in tab 1.
    EXPECT_EQ(p.tabs.SelectTab(5, 10, -1), 1);
    EXPECT_EQ(p.shownFrame(), 1);

    // A wide strip hides the bar again and resets the row.
    p.tabs.Move(std::nullopt, std::nullopt, 700, std::nullopt);
    EXPECT_TRUE(p.scroll->isHidden());
    EXPECT_EQ(p.scroll->value(), 0);
    EXPECT_EQ(p.tabs.ScrollOffset(), 0);
}

TEST(TabStrip, ClickBelowTheTabsSelectsNothing)
{
    Panel p(600);
    p.tabs.SelectTab(0, 0, 3);
    const QImage before = p.picture->buffer().copy();
    EXPECT_EQ(p.tabs.SelectTab(p.middleOf(1), p.tabs.TabsBottom(), -1), -1);
    EXPECT_EQ(p.tabs.SelectTab(p.middleOf(1), 100, -1), -1);
    EXPECT_EQ(p.tabs.SelectedTab(), 3);
    EXPECT_EQ(p.picture->buffer(), before);
    // Right of the last tab nothing is hit either; left of the first tab counts for it.
    EXPECT_EQ(p.tabs.SelectTab(590, 10, -1), 0);
    EXPECT_EQ(p.tabs.SelectedTab(), 3);
    EXPECT_EQ(p.tabs.SelectTab(0, p.tabs.TabsBottom() - 1, -1), 0);
    EXPECT_EQ(p.tabs.SelectedTab(), 0);
}

TEST(TabStrip, SavedTabNumberBeyondTheLastSelectsTabZero)
{
    for (int saved : {5, 42, -7}) {
        SCOPED_TRACE(saved);
        Panel p(600);
        p.tabs.SelectTab(0, 0, 4);
        EXPECT_EQ(p.tabs.SelectTab(0, 0, saved), 0);
        EXPECT_EQ(p.tabs.SelectedTab(), 0);
        EXPECT_EQ(p.shownFrame(), 0);
    }
}

TEST(TabStrip, MoveKeepsAMinimumSizeAndLaysTheFramesOverTheBody)
{
    Panel p(600);
    p.tabs.Move(20, 100, 10, 10);
    EXPECT_EQ(p.picture->geometry(), QRect(20, 100, 48, 48));
    p.tabs.Move(std::nullopt, std::nullopt, 400, 210);
    EXPECT_EQ(p.picture->geometry(), QRect(20, 100, 400, 210));
    const int bottom = p.tabs.TabsBottom();
    for (QFrame* frame : p.frames)
        EXPECT_EQ(frame->geometry(), QRect(22, 100 + bottom + 2, 396, 210 - bottom - 4));

    // A frame inside the strip itself gets the same rectangle in the strip's coordinates.
    QWidget* inner = new QWidget(p.picture);
    p.tabs.AddTab(inner, "Inner");
    EXPECT_EQ(inner->geometry(), QRect(2, bottom + 2, 396, 210 - bottom - 4));
}

TEST(TabStrip, CaptionsFromTheFrameOrTheTabNumber)
{
    QWidget window;
    DrawSurface* picture = new DrawSurface(&window);
    QScrollBar* scroll = new QScrollBar(&window);
    picture->resize(300, 100);
    CTabCtrl tabs;
    tabs.Attach(*picture, *scroll);
    QGroupBox* box = new QGroupBox("Name & Location", &window);
    tabs.AddTab(box, "");
    tabs.AddTab(new QWidget(&window), "");
    tabs.AddTab(new QWidget(&window), "Given");
    EXPECT_EQ(tabs.Tab(0).caption, "Name & Location");
    EXPECT_EQ(tabs.Tab(1).caption, "Tab 1");
    EXPECT_EQ(tabs.Tab(2).caption, "Given");
}

TEST(TabStrip, TabColourReprintsOnlyThatCaption)
{
    Panel p(600);
    p.tabs.SelectTab(0, 0, 0);
    const Colour grey = 0x00808080;
    const QImage before = p.picture->buffer().copy();
    p.tabs.SetTabColor(3, 0x000000FF);
    const Rect& r3 = p.tabs.Tab(3).rect;
    int red = 0;
    for (int y = 0; y < p.tabs.TabsBottom(); ++y)
        for (int x = 0; x < 600; ++x) {
            const QRgb now = p.picture->buffer().pixel(x, y);
            if (now == before.pixel(x, y))
                continue;
            EXPECT_TRUE(x > r3.left && x < r3.right) << x << "," << y;
            if (qRed(now) > 150 && qGreen(now) < 100)
                ++red;
        }
    EXPECT_GT(red, 5);
    EXPECT_EQ(p.tabs.Tab(3).captionColour, 0x000000FFu);
    p.tabs.SetTabColor(3, kDefaultTabColour);
    EXPECT_EQ(p.tabs.Tab(3).captionColour, GetSysColor(platform::COLOR_BTNTEXT));
    // Back in its first colour the caption looks as it did: the red print is gone, not covered.
    EXPECT_EQ(p.picture->buffer(), before);
    // The same for the selected tab, whose caption sits higher.
    const QImage selected = p.picture->buffer().copy();
    p.tabs.SetTabColor(0, grey);
    p.tabs.SetTabColor(0, kDefaultTabColour);
    EXPECT_EQ(p.picture->buffer(), selected);
    p.tabs.SetTabColor(9, grey); // no such tab: nothing
    CTabCtrl empty;
    empty.SetTabColor(0, grey);
}

TEST(TabStrip, PanelVisibilityShowsOnlyTheSelectedFrame)
{
    Panel p(600);
    p.tabs.SelectTab(0, 0, 1);
    p.tabs.SetPanelVisible(false);
    EXPECT_FALSE(p.tabs.PanelVisible());
    EXPECT_TRUE(p.picture->isHidden());
    EXPECT_EQ(p.shownFrame(), -1);
    // Selecting while hidden does not bring a frame back.
    p.tabs.SelectTab(0, 0, 2);
    EXPECT_EQ(p.shownFrame(), -1);
    p.tabs.SetPanelVisible(true);
    EXPECT_FALSE(p.picture->isHidden());
    EXPECT_EQ(p.shownFrame(), 2);
}

TEST(TabStrip, AStripThatEndsBeforeItsWidgetsLetsGoOfThem)
{
    QWidget window;
    DrawSurface* picture = new DrawSurface(&window);
    QScrollBar* scroll = new QScrollBar(&window);
    picture->resize(100, 100);
    auto tabs = std::make_unique<CTabCtrl>();
    tabs->Attach(*picture, *scroll);
    tabs->AddTab(new QWidget(&window), "One");
    tabs->AddTab(new QWidget(&window), "Two");
    tabs->AddTab(new QWidget(&window), "Three");
    tabs.reset();
    scroll->setValue(1); // no strip to scroll any more
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(picture, &press);
    EXPECT_FALSE(picture->hooks().mouseDown);
}
