// The main window's layout on a started window: a window narrower than the tree, the status bar
// with and without the panel, the mode pane's least left edge, the splitter drag and its clamp,
// "Show &Panel", and the panel's tab strip as the host sets it up.
#include "MainWindowFixture.h"

#include "app/MainMenus.h"
#include "app/StatusBar.h"
#include "platform/Desktop.h"
#include "treectl/CKivTree.h"
#include "widgets/DrawSurface.h"

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QScrollBar>
#include <QTest>

#include <algorithm>
#include <vector>

using app::WindowState;

namespace {

class Layout : public MainWindowTest {
protected:
    void SetUp() override { Start(); }
    app::MainLayout& layout() { return window->Layout(); }
    app::StatusBar& status() { return window->Status(); }
};

TEST_F(Layout, FirstStartPlacesTheSplitterAtItsDefaultWithTreeAndListBesideIt)
{
    EXPECT_EQ(layout().SplitterLeft(), 190);
    EXPECT_EQ(window->Tree().Left(), 0);
    EXPECT_EQ(window->Tree().Width(), 190);
    EXPECT_EQ(window->List().Left(), 193);
    EXPECT_EQ(window->List().Left() + window->List().Width(), client().width());
    EXPECT_EQ(layout().SplitterMinimum(), 48);
    EXPECT_EQ(layout().SplitterMaximum(), client().width() - 48);
}

TEST_F(Layout, NarrowWindowMovesTheSplitterLeftAndTheListKeepsItsRightEdge)
{
    ResizeClient(600, 400);
    const int listRight = window->List().Left() + window->List().Width();
    ResizeClient(120, 400);
    ASSERT_LT(client().width(), 190) << "the window system kept the window wider than the tree";
    const int width = client().width();
    EXPECT_EQ(window->Tree().Width(), width);
    EXPECT_EQ(layout().SplitterLeft(), width);
    EXPECT_EQ(window->List().Left(), width + 3); // beyond the client area
    EXPECT_EQ(window->List().Left() + window->List().Width(), listRight);
}

TEST_F(Layout, StatusBarSitsOverThePanelOrIsCutByFourPixelsWithoutIt)
{
    ResizeClient(700, 500);
    QWidget* bar = status().picStatus;
    widgets::DrawSurface& strip = window->Panel().picTab();
    EXPECT_EQ(strip.height(), 210);
    EXPECT_EQ(strip.x(), 2);
    EXPECT_EQ(strip.width(), 700 - 4);
    EXPECT_EQ(strip.y() + strip.height() + 2, 500);
    EXPECT_EQ(bar->y() + bar->height(), strip.y());
    EXPECT_EQ(window->Tree().Height(), bar->y());

    window->Menus().menPanel->trigger(); // F12
    EXPECT_FALSE(window->Menus().menPanel->isChecked());
    EXPECT_FALSE(strip.isVisible());
    EXPECT_EQ(bar->y(), 500 - 24 + 4);
    EXPECT_EQ(bar->y() + bar->height(), 504); // its bottom border lies outside the client
    EXPECT_EQ(window->Tree().Height(), bar->y());
    EXPECT_EQ(window->List().Height(), bar->y());

    window->Menus().menPanel->trigger();
    EXPECT_TRUE(strip.isVisible());
    EXPECT_EQ(bar->y() + bar->height(), strip.y());
}

TEST_F(Layout, ShowPanelIsIgnoredWhileAButtonIsHeldOnTheList)
{
    ResizeClient(700, 500);
    QAction& menPanel = *window->Menus().menPanel;
    QWidget* list = window->List().Surface();
    ASSERT_NE(list, nullptr);
    const QPointF at(40, 60);
    QMouseEvent press(QEvent::MouseButtonPress, at, list->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(list, &press);
    menPanel.trigger();
    EXPECT_TRUE(menPanel.isChecked());
    EXPECT_TRUE(window->Panel().picTab().isVisible());

    QMouseEvent release(QEvent::MouseButtonRelease, at, list->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(list, &release);
    menPanel.trigger();
    EXPECT_FALSE(menPanel.isChecked());
    EXPECT_FALSE(window->Panel().picTab().isVisible());
}

TEST_F(Layout, ModePaneNeverStartsLeftOfTheBytesPaneRightEdgePlus27)
{
    const int bytesRight = status().picIcon3->x() - 3 - 2; // the file pane's left - 2
    struct Case {
        int clientWidth;
        int expectedLeft; // -1: at the right edge, the mode name's width + 8 in from it
    } cases[] = {{300, bytesRight + 27}, {430, bytesRight + 27}, {1000, -1}};
    for (const Case& c : cases) {
        ResizeClient(c.clientWidth, 400);
        const int width = client().width();
        const int expected = c.expectedLeft >= 0 ? c.expectedLeft : width - status().picStatus->TextWidth("Browse") - 8;
        EXPECT_EQ(status().modePane.left, expected) << "client width " << width;
        EXPECT_EQ(status().modePane.right, width);
        EXPECT_EQ(status().filePane.right, status().modePane.left - 2);
        EXPECT_EQ(status().bytesPane.right, bytesRight);
        EXPECT_EQ(status().lblMode->x(), status().modePane.left + 3);
        EXPECT_EQ(status().lblSelFile->width(), std::max(0, status().modePane.left - status().lblSelFile->x() - 6));
    }
    if (window->Status().picIcon3->x() == 400) { // 96 dpi
        EXPECT_EQ(bytesRight + 27, 422);
    }
}

TEST_F(Layout, StatusPanesAreSunkenWithPlainFaceBetweenThem)
{
    ResizeClient(800, 400);
    widgets::DrawSurface& bar = *status().picStatus;
    const platform::Colour shadow = platform::GetSysColor(platform::COLOR_BTNSHADOW);
    const platform::Colour face = platform::GetSysColor(platform::COLOR_BTNFACE);
    // A sunken outer edge: shadow along the top and the left of every pane.
    for (const widgets::Rect* pane :
         {&status().objectsPane, &status().bytesPane, &status().filePane, &status().modePane}) {
        EXPECT_EQ(bar.GetPixel(pane->left, pane->top + 5), shadow) << "pane at " << pane->left;
        EXPECT_EQ(bar.GetPixel(pane->left + 5, pane->top), shadow) << "pane at " << pane->left;
    }
    EXPECT_EQ(bar.GetPixel(status().objectsPane.right, 10), face);
    EXPECT_EQ(bar.GetPixel(status().filePane.right, 10), face);
    EXPECT_EQ(bar.GetPixel(10, 0), face);
}

TEST_F(Layout, SplitterDragIsClampedToItsRangeAndMovesByTheClampedDistance)
{
    ResizeClient(700, 400);
    ASSERT_EQ(layout().SplitterLeft(), 190);
    const int listRight = window->List().Left() + window->List().Width();

    layout().SplitterMouseMove(1, 10); // the pointer becomes the splitter's cursor
    layout().SplitterMouseDown(0, 10);
    ASSERT_TRUE(layout().Dragging());
    EXPECT_EQ(layout().DragOutline(), QRect(189, window->Tree().Top() + 2, 2, window->Tree().Height() - 4));
    layout().SplitterMouseMove(-5000, 10);
    EXPECT_EQ(layout().DragOutline().left(), layout().SplitterMinimum() - 1);
    layout().SplitterMouseUp(-5000, 10);
    EXPECT_FALSE(layout().Dragging());
    EXPECT_EQ(layout().SplitterLeft(), 48);
    EXPECT_EQ(window->Tree().Width(), 48);
    EXPECT_EQ(window->List().Left(), 51);
    EXPECT_EQ(window->List().Left() + window->List().Width(), listRight);

    layout().Resize(WindowState::Normal); // the range follows the new place
    layout().SplitterMouseMove(1, 10);
    layout().SplitterMouseDown(0, 10);
    layout().SplitterMouseMove(5000, 10);
    const int maximum = layout().SplitterMaximum();
    EXPECT_EQ(maximum, listRight - 48);
    EXPECT_EQ(layout().DragOutline().left(), maximum - 1);
    layout().SplitterMouseUp(5000, 10);
    EXPECT_EQ(layout().SplitterLeft(), maximum);
    EXPECT_EQ(window->Tree().Width(), maximum);
}

TEST_F(Layout, DragOutlineInvertsEverySecondPixelUnderItAndGoesWithTheDrag)
{
    ResizeClient(700, 400);
    const QImage before = client().grab().toImage();
    layout().SplitterMouseMove(1, 10);
    layout().SplitterMouseDown(0, 10);
    layout().SplitterMouseMove(120, 10);
    const QRect outline = layout().DragOutline();
    ASSERT_EQ(outline.left(), 190 + 120 - 1);
    const QImage during = client().grab().toImage();
    int inverted = 0;
    for (int y = outline.top() + 1; y < outline.bottom(); ++y) {
        for (int x : {outline.left(), outline.left() + 2}) { // the outline and its copy 2 pixels right
            const QRgb was = before.pixel(x, y) & 0xFFFFFF;
            const QRgb now = during.pixel(x, y) & 0xFFFFFF;
            if (((x + y) & 1) == 0) {
                EXPECT_EQ(now, ~was & 0xFFFFFF) << x << "," << y;
                ++inverted;
            } else {
                EXPECT_EQ(now, was) << x << "," << y;
            }
        }
    }
    EXPECT_GT(inverted, 100);
    // Moving the outline restores what lay under its old place.
    layout().SplitterMouseMove(200, 10);
    const QImage moved = client().grab().toImage();
    for (int y = outline.top() + 1; y < outline.bottom(); ++y)
        ASSERT_EQ(moved.pixel(outline.left(), y) & 0xFFFFFF, before.pixel(outline.left(), y) & 0xFFFFFF) << y;
    layout().SplitterMouseUp(200, 10);
    EXPECT_EQ(layout().SplitterLeft(), 390);
}

TEST_F(Layout, ClickWithoutMovingAndPressWithoutTheSplitterCursorLeaveTheSplitter)
{
    ResizeClient(700, 400);
    layout().SplitterMouseDown(1, 10); // the splitter has its pointer from the start
    EXPECT_TRUE(layout().Dragging());
    layout().SplitterMouseUp(1, 10);
    EXPECT_FALSE(layout().Dragging());
    EXPECT_EQ(layout().SplitterLeft(), 190);
    EXPECT_EQ(window->Tree().Width(), 190);

    // Released away from the splitter's left edge, the pointer is the arrow again: the next
    // press starts no drag until the pointer has moved over the splitter.
    layout().SplitterMouseDown(1, 10);
    EXPECT_FALSE(layout().Dragging());
    layout().SplitterMouseMove(1, 10);
    layout().SplitterMouseDown(1, 10);
    EXPECT_TRUE(layout().Dragging());
    // Released at its left edge, within its height, the splitter keeps its pointer.
    layout().SplitterMouseUp(0, 10);
    layout().SplitterMouseDown(1, 10);
    EXPECT_TRUE(layout().Dragging());
    layout().SplitterMouseUp(1, 10);
}

TEST_F(Layout, MinimisedResizesChangeNothingAndRestoringRelaysOut)
{
    ResizeClient(700, 400);
    QWidget* bar = status().picStatus;
    const QRect before = bar->geometry();
    layout().Resize(WindowState::Minimized);
    EXPECT_EQ(bar->geometry(), before);
    // Back in the state it had before minimising: nothing is laid out, whatever the size says.
    ResizeClient(500, 300);
    EXPECT_EQ(bar->geometry(), before);
    // Restored to another state: everything follows the present size.
    layout().Resize(WindowState::Minimized);
    layout().Resize(WindowState::Maximized);
    EXPECT_EQ(bar->width(), client().width());
    EXPECT_EQ(bar->y() + bar->height(), window->Panel().picTab().y());
    EXPECT_NE(bar->geometry(), before);
}

TEST_F(Layout, PanelHasFiveTabsThatFitWithTheirFramesOverTheBody)
{
    ResizeClient(800, 500);
    widgets::CTabCtrl& tabs = window->Panel().Tabs();
    ASSERT_EQ(tabs.LastTab(), 4);
    const char* const captions[] = {"General File Info", "Version", "Find Files", "Report", "Settings"};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(tabs.Tab(i).caption, captions[i]);
    EXPECT_LT(tabs.Tab(4).rect.right, window->Panel().picTab().width());
    EXPECT_FALSE(window->Panel().scrollTab().isVisible());
    EXPECT_EQ(tabs.SelectedTab(), 0);

    EXPECT_EQ(tabs.SelectTab(tabs.Tab(2).rect.left + 3, 5, -1), 2);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(window->Panel().fraTab(i).isVisible(), i == 2) << "frame " << i;
    EXPECT_EQ(window->Panel().fraTab(2).geometry(), tabs.FrameRect(&window->Panel().fraTab(2)));

    // The inner strip of the Find Files frame.
    widgets::CTabCtrl& inner = window->Panel().FindTabs();
    ASSERT_EQ(inner.LastTab(), 4);
    EXPECT_EQ(inner.Tab(0).caption, "Name & Location");
    EXPECT_EQ(inner.Tab(4).caption, "Containing Text");
    EXPECT_TRUE(window->Panel().find.fraFind[0]->isVisible());
    EXPECT_FALSE(window->Panel().find.fraFind[1]->isVisible());
    // The criteria that are off show greyed tab captions.
    EXPECT_EQ(inner.Tab(1).captionColour, platform::GetSysColor(platform::COLOR_GRAYTEXT));
}

TEST_F(Layout, IconScrollBarTakesItsSizeFromTheSystemsThumbs)
{
    const QScrollBar* bar = window->Panel().general.scrollIcon;
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->width(), 2 * platform::GetSystemMetrics(platform::SM_CYVTHUMB));
    EXPECT_EQ(bar->height(), platform::GetSystemMetrics(platform::SM_CXHTHUMB));
}

class SavedTab : public MainWindowTest {};

TEST_F(SavedTab, NumberBeyondTheLastTabSelectsTheFirst)
{
    struct Case {
        const char* stored;
        int expected;
    } cases[] = {{"3", 3}, {"9", 0}, {"-1", 0}};
    for (const Case& c : cases) {
        WriteSettings(std::string("[General]\r\nLastTab=") + c.stored + "\r\nLastTabFind=7\r\n");
        Start();
        EXPECT_EQ(window->Panel().Tabs().SelectedTab(), c.expected) << "LastTab=" << c.stored;
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(window->Panel().fraTab(i).isVisible(), i == c.expected) << "LastTab=" << c.stored;
        EXPECT_EQ(window->Panel().FindTabs().SelectedTab(), 0);
        window.reset();
    }
}

} // namespace

// Tab goes from the list straight on to the panel's fields: the surfaces that take no keys (the
// splitter, the status bar and its drive icon, the tab strips, the General tab's icons) are
// passed over, so focus never sits where nothing shows it.
TEST_F(Layout, TabFromTheListGoesToThePanelsFieldsPastTheSurfacesWithoutKeys)
{
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    window->Panel().Tabs().SelectTab(0, 0, 3); // Report: its fields are enabled without a file
    QWidget* picList = window->List().Surface();
    QWidget* picTree = window->Tree().Surface();
    picList->setFocus();
    std::vector<QWidget*> stops;
    for (int i = 0; i < 40; ++i) {
        QWidget* w = QApplication::focusWidget();
        ASSERT_NE(w, nullptr);
        if (std::find(stops.begin(), stops.end(), w) != stops.end())
            break;
        stops.push_back(w);
        QTest::keyClick(w, Qt::Key_Tab);
    }
    for (QWidget* w : stops) {
        if (auto* surface = qobject_cast<widgets::DrawSurface*>(w)) {
            EXPECT_TRUE(surface == picList || surface == picTree)
                << "a surface without keys took the focus at " << surface->x() << "," << surface->y();
        }
    }
    ASSERT_GE(stops.size(), 2u);
    EXPECT_TRUE(window->Panel().picTab().isAncestorOf(stops[1])) << "Tab from the list left the panel out";
}
