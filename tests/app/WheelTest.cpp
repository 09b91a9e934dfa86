// The wheel over the main window: a notch is one step of the vertical bar of the tree or the
// list under the pointer, by the desktop's lines per notch, at most a page, never past the ends;
// elsewhere, and while a button is held on the list, it does nothing.
#include "MainWindowFixture.h"

#include "app/WheelHook.h"
#include "treectl/CKivTree.h"
#include "widgets/DrawSurface.h"

#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

namespace {

class Wheel : public MainWindowTest {
protected:
    ~Wheel() override { QApplication::setWheelScrollLines(m_desktopLines); }

    // Enough folders that both the tree (C: open) and the list scroll by more than a page.
    void StartWithManyFolders(int desktopLines)
    {
        QApplication::setWheelScrollLines(desktopLines);
        for (int i = 0; i < 80; ++i)
            m_drive.makeDir("folder" + std::to_string(100 + i));
        Start();
        ResizeClient(640, 480);
        window->Coord().BrowseToPath("C:\\");
        settle();
        ASSERT_TRUE(listBar().isVisible());
        ASSERT_TRUE(treeBar().isVisible());
    }
    QScrollBar& listBar() { return *window->List().VScroll(); }
    QScrollBar& treeBar() { return *window->Tree().VerticalBar(); }

    // One wheel message with this vertical turn over a widget's middle (or a point in it).
    static void Turn(QWidget& over, int delta, QPoint local = QPoint(-1, -1))
    {
        if (local.x() < 0)
            local = over.rect().center();
        QWheelEvent event(local, over.mapToGlobal(local), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(&over, &event);
    }

    int m_desktopLines = QApplication::wheelScrollLines();
};

TEST(WheelSetting, PageScrollingStandsFor256)
{
    EXPECT_EQ(app::WheelLinesFromSetting(3), 3);
    EXPECT_EQ(app::WheelLinesFromSetting(-1), 256);
    EXPECT_EQ(app::WheelLinesFromSetting(0), 0);
}

TEST_F(Wheel, ANotchMovesTheBarUnderThePointerByTheDesktopsLines)
{
    StartWithManyFolders(3);
    const int treeTop = treeBar().value();
    Turn(*window->List().Surface(), -120);
    EXPECT_EQ(listBar().value(), 3);
    EXPECT_EQ(treeBar().value(), treeTop);
    // However far one message turned, it is one step.
    Turn(*window->List().Surface(), -480);
    EXPECT_EQ(listBar().value(), 6);
    Turn(*window->Tree().Surface(), -120);
    EXPECT_EQ(treeBar().value(), treeTop + 3);
    // Over the bar itself the same step, not the bar's own.
    Turn(treeBar(), -120);
    EXPECT_EQ(treeBar().value(), treeTop + 6);
    for (int i = 0; i < 4; ++i)
        Turn(*window->Tree().Surface(), 120);
    EXPECT_EQ(treeBar().value(), treeBar().minimum());
    EXPECT_EQ(listBar().value(), 6);
}

TEST_F(Wheel, MoreLinesThanAPageMoveOnePageUpToTheEnd)
{
    StartWithManyFolders(100);
    const int page = listBar().pageStep();
    ASSERT_GT(listBar().maximum(), 2 * page);
    Turn(*window->List().Surface(), -120);
    EXPECT_EQ(listBar().value(), page);
    // The desktop's page scrolling, which Qt's setting cannot carry, is a page too.
    app::ScrollByWheel(listBar(), app::WheelLinesFromSetting(-1), 1);
    EXPECT_EQ(listBar().value(), 2 * page);
    for (int i = 0; i < 10; ++i)
        Turn(*window->List().Surface(), -120);
    EXPECT_EQ(listBar().value(), listBar().maximum());
}

TEST_F(Wheel, ElsewhereOrWithAButtonHeldOnTheListNothingMoves)
{
    StartWithManyFolders(3);
    const int treeTop = treeBar().value();
    Turn(*window->Status().picStatus, -120);
    Turn(window->Panel().picTab(), -120);
    EXPECT_EQ(listBar().value(), 0);
    EXPECT_EQ(treeBar().value(), treeTop);

    widgets::DrawSurface& list = *window->List().Surface();
    const QPoint row(40, list.height() / 2);
    QTest::mousePress(&list, Qt::LeftButton, Qt::NoModifier, row);
    Turn(list, -120, row);
    Turn(*window->Tree().Surface(), -120);
    EXPECT_EQ(listBar().value(), 0);
    EXPECT_EQ(treeBar().value(), treeTop);
    QTest::mouseRelease(&list, Qt::LeftButton, Qt::NoModifier, row);
    Turn(list, -120, row);
    EXPECT_EQ(listBar().value(), 3);
}

TEST_F(Wheel, FineScrollingMakesUpWholeNotchesAndAnEmptyTurnScrollsNothing)
{
    StartWithManyFolders(3);
    widgets::DrawSurface& list = *window->List().Surface();
    Turn(list, 0); // the start mark of a touchpad gesture
    EXPECT_EQ(listBar().value(), 0);
    for (int i = 0; i < 3; ++i)
        Turn(list, -40);
    EXPECT_EQ(listBar().value(), 3);
    Turn(list, -40);
    Turn(list, 40); // turning back drops what was gathered the other way
    Turn(list, 40);
    EXPECT_EQ(listBar().value(), 3);
    Turn(list, 40);
    EXPECT_EQ(listBar().value(), 0);
}

} // namespace
