// The list's mouse and keyboard on a shown surface over real files: what a point hits, plain,
// Ctrl, Shift and right clicks, the keyboard table, the rows a move repaints, the rubber band.
#include "ListInputFixture.h"

#include <algorithm>

using std::vector;

TEST_F(ListInputTest, HitTestClassesFollowThePaintedGeometry)
{
    files({"a.txt", "b.txt", "c.txt"});
    show();
    // Selects row 1, because the same kind of point gives HitSelectedName on a selected row and
    // HitName on any other.
    click(onName(1));
    ASSERT_EQ(selectedPositions(), vector<int>{1});
    const ListRect name0 = list.NameRectAt(0);
    const int rowY = (name0.top + name0.bottom) / 2;
    // The points come from the name boxes and not from fixed pixels, so they hold for any font. A
    // box is half open: its left edge belongs to it, its right edge does not. Position 3 is one
    // past the three rows, so its top is where the rows end.
    const struct {
        const char* what;
        int x, y;
        std::int16_t hit;
        bool full;
    } cases[] = {
        {"left of the surface", -1, rowY, HitOutside, false},
        {"above the surface", 5, -1, HitOutside, false},
        {"header", 30, 5, HitHeader, false},
        {"name box, left edge included", name0.left, rowY, HitName, true},
        {"name box, right edge excluded", name0.right, rowY, HitBeside, false},
        {"name box of the selected row", onName(1).x(), onName(1).y(), HitSelectedName, true},
        {"size cell", beside(0).x(), rowY, HitBeside, false},
        {"below the last row", 30, list.NameRectAt(3).top + 5, HitBeside, false},
    };
    for (const auto& c : cases) {
        // Preset to the opposite of what is expected, so a HitTest that left the flag alone would
        // fail. For the header it starts true and must come back false.
        list.isFullHit = !c.full;
        EXPECT_EQ(list.HitTest(c.x, c.y), c.hit) << c.what;
        EXPECT_EQ(list.isFullHit, c.full) << c.what;
    }

    int flags = 0;
    dir.makeDir("empty");
    ASSERT_TRUE(list.LoadJob(ListJob::Browse, "T:\\empty\\", "*.*", AllDrives::No, flags));
    // The header point of the table again: without rows, the header and the space below it have
    // classes of their own.
    EXPECT_EQ(list.HitTest(30, 5), HitEmptyHeader);
    EXPECT_EQ(list.HitTest(30, 40), HitBelowEmptyHeader);
}

TEST_F(ListInputTest, ShiftDownFourTimesThenShiftUpRepaintsOnlyTheTwoRows)
{
    numberedFiles(12);
    show();
    click(onName(2));
    for (int i = 0; i < 4; ++i)
        key(Qt::Key_Down, Qt::ShiftModifier);
    // The click set the anchor at row 2, and each Shift move selects from there to the cursor:
    // four steps down give 2 to 6.
    EXPECT_EQ(selectedPositions(), (vector<int>{2, 3, 4, 5, 6}));
    EXPECT_EQ(list.SelectedCount(), 5);
    EXPECT_EQ(list.CursorPos(), 6);

    // Marks the buffer before the key, so that the rows painted over by this one move can be told
    // apart afterwards.
    markBuffer();
    key(Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_EQ(selectedPositions(), (vector<int>{2, 3, 4, 5}));
    EXPECT_EQ(list.SelectedCount(), 4);
    EXPECT_EQ(list.CursorPos(), 5);
    // Row 6 leaves the range and row 5 takes the cursor; rows 2 to 4 look as before and are not
    // painted again.
    EXPECT_EQ(repaintedPageRows(), (vector<int>{5, 6}));

    // Back across the anchor: the range flips to the other side of row 2.
    for (int i = 0; i < 5; ++i)
        key(Qt::Key_Up, Qt::ShiftModifier);
    // Five steps up take the cursor from 5 to 0. The anchor row belongs to the range on either
    // side, so row 2 stays while 3 to 5 go.
    EXPECT_EQ(selectedPositions(), (vector<int>{0, 1, 2}));
    EXPECT_EQ(list.SelectedCount(), 3);
    EXPECT_EQ(selected.back(), "T:\\" + nameAt(0));
}

TEST_F(ListInputTest, CtrlDownKeepsTheSelectionAndEnterOnTheUnselectedRowDoesNothing)
{
    numberedFiles(6);
    show();
    click(onName(2));
    selected.clear();
    key(Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(list.CursorPos(), 3);
    EXPECT_EQ(selectedPositions(), vector<int>{2});
    // Moving the cursor is reported even though the row it reaches is not selected.
    ASSERT_EQ(selected.size(), 1u);
    EXPECT_EQ(selected.back(), "T:\\" + nameAt(3));
    EXPECT_FALSE(list.IsCurrentSelected());

    key(Qt::Key_Return);
    EXPECT_EQ(list.CursorPos(), 3);
    EXPECT_EQ(selectedPositions(), vector<int>{2});
    // Still the one report from the Ctrl move: Enter added none.
    EXPECT_EQ(selected.size(), 1u);

    // A Shift move after it starts its range at the row the Ctrl move left.
    key(Qt::Key_Down, Qt::ShiftModifier);
    // The range is rows 3 and 4. Row 2 was selected before the Ctrl move and survives, whereas a
    // Shift click after a Ctrl click drops the rows toggled earlier.
    EXPECT_EQ(selectedPositions(), (vector<int>{2, 3, 4}));
    EXPECT_EQ(list.SelectedCount(), 3);
}

TEST_F(ListInputTest, TypingALetterCyclesThroughTheNamesStartingWithIt)
{
    files({"apple.txt", "Delta.txt", "dog.txt", "dune.txt", "echo.txt", "7up.txt"});
    show();
    const int delta = positionOf("Delta.txt"), dog = positionOf("dog.txt"), dune = positionOf("dune.txt");
    // "Delta.txt" is expected along with the lower-case names: the match ignores case.
    const vector<int> ds{delta, dog, dune};
    key(Qt::Key_Home);
    const int start = list.CursorPos();
    vector<int> expected;
    // The expected order is worked out from the listed positions, so the test does not depend on
    // how the names sort. The walk starts after the cursor and wraps by the modulo; up to two
    // rounds are enough, since five presses over three names visit all of them and then the first
    // two again.
    for (int p = start + 1; p < start + list.RowCount() * 2 && expected.size() < 5; ++p)
        if (std::count(ds.begin(), ds.end(), p % list.RowCount()))
            expected.push_back(p % list.RowCount());
    vector<int> seen;
    for (int i = 0; i < 5; ++i) {
        key(Qt::Key_D);
        seen.push_back(list.CursorPos());
    }
    EXPECT_EQ(seen, expected);
    // Each press replaces the selection, so the names passed on the way are not left selected.
    EXPECT_EQ(selectedPositions(), vector<int>{seen.back()});

    key(Qt::Key_7);
    EXPECT_EQ(nameAt(list.CursorPos()), "7up.txt");
    // One comparison covers both keys below. Taken as type-ahead, Ctrl+A would have gone to
    // "apple.txt".
    const int before = list.CursorPos();
    key(Qt::Key_Z);                      // no name starts with z
    key(Qt::Key_A, Qt::ControlModifier); // a modifier turns type-ahead off
    EXPECT_EQ(list.CursorPos(), before);
}

TEST_F(ListInputTest, PageKeysGoToThePageEdgeFirstThenAPageFurther)
{
    numberedFiles(20);
    show(8);
    // The steps below are worked out for a page of eight rows and mean nothing for another size.
    ASSERT_EQ(list.View().rowsPerPage, 8);
    // A page further is seven rows, one less than shown, so one row stays in view: 7 + 7 = 14,
    // with the top at 14 - 7 = 7. The next step would reach 21 and stops at the last row, 19, with
    // the top at 20 - 8 = 12. Upwards it mirrors this: first the top row 12, then 12 - 7 = 5. Up
    // on row 0 stays there.
    const struct {
        Qt::Key key;
        int cursor, top;
    } steps[] = {
        {Qt::Key_PageDown, 7, 0},                             // the last full row of the page
        {Qt::Key_PageDown, 14, 7},                            // from there, a page further
        {Qt::Key_PageDown, 19, 12}, {Qt::Key_PageUp, 12, 12}, // the top row
        {Qt::Key_PageUp, 5, 5},     {Qt::Key_End, 19, 12},    {Qt::Key_Home, 0, 0}, {Qt::Key_Up, 0, 0},
    };
    for (const auto& s : steps) {
        key(s.key);
        EXPECT_EQ(list.CursorPos(), s.cursor) << "key " << s.key;
        EXPECT_EQ(list.View().topRow, s.top) << "key " << s.key;
        EXPECT_EQ(selectedPositions(), vector<int>{s.cursor});
    }
}

TEST_F(ListInputTest, CtrlClickTogglesAndShiftClickSelectsTheRangeFromTheAnchor)
{
    numberedFiles(8);
    show();
    click(onName(1));
    click(onName(3), Qt::ControlModifier);
    EXPECT_EQ(selectedPositions(), (vector<int>{1, 3}));
    // The second Ctrl click on row 1 takes it out again and leaves row 3 as it was.
    click(onName(1), Qt::ControlModifier);
    EXPECT_EQ(selectedPositions(), vector<int>{3});
    EXPECT_EQ(list.SelectedCount(), 1);
    // The Shift click after a Ctrl click replaces the toggled rows by the range.
    click(onName(5), Qt::ShiftModifier);
    // The range starts at row 1, where the last Ctrl click fell, although that click deselected
    // the row. From row 3, the one still selected, it would have been 3 to 5.
    EXPECT_EQ(selectedPositions(), (vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(list.SelectedCount(), 5);
}

TEST_F(ListInputTest, RightClickKeepsASelectionItHitsAndReplacesOneItMisses)
{
    numberedFiles(8);
    show();
    click(onName(2));
    click(onName(4), Qt::ShiftModifier);
    // Row 3 lies inside the selection, so the three rows stay together for a menu command and just
    // the cursor moves.
    click(onName(3), {}, Qt::RightButton);
    EXPECT_EQ(selectedPositions(), (vector<int>{2, 3, 4}));
    EXPECT_EQ(list.CursorPos(), 3);
    click(onName(6), {}, Qt::RightButton);
    EXPECT_EQ(selectedPositions(), vector<int>{6});
}

TEST_F(ListInputTest, WithoutMultiSelectModifiedClicksArePlainAndNoBandStarts)
{
    numberedFiles(8);
    // StyleMultiSelect is left out of the style bits, which is what turns the modifiers and the
    // band off.
    show(8, StyleShowIcons);
    click(onName(1));
    click(onName(3), Qt::ShiftModifier);
    EXPECT_EQ(selectedPositions(), vector<int>{3});
    click(onName(5), Qt::ControlModifier);
    EXPECT_EQ(selectedPositions(), vector<int>{5});
    key(Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(selectedPositions(), vector<int>{6});

    QTest::mousePress(surface, Qt::LeftButton, {}, beside(1));
    // Three rows down is far outside the zone in which a press still counts as a click, so a list
    // with multi-select would show its band by now.
    QTest::mouseMove(surface, QPoint(20, onName(4).y()));
    EXPECT_FALSE(list.RubberBandActive());
    QTest::mouseRelease(surface, Qt::LeftButton, {}, QPoint(20, onName(4).y()));
    EXPECT_FALSE(list.RubberBandActive());
}

TEST_F(ListInputTest, AClickBesideTheNamesClearsTheSelection)
{
    numberedFiles(6);
    show();
    click(onName(1));
    key(Qt::Key_Down, Qt::ShiftModifier);
    ASSERT_EQ(list.SelectedCount(), 2);
    // Drops the reports from building the selection; the zero found below then belongs to the
    // click.
    statusCounts.clear();
    click(beside(1));
    EXPECT_TRUE(selectedPositions().empty());
    EXPECT_EQ(list.SelectedCount(), 0);
    ASSERT_FALSE(statusCounts.empty());
    EXPECT_EQ(statusCounts.back(), 0);
    // A right click beside the names leaves the selection to the host's menu.
    click(onName(2));
    click(beside(4), {}, Qt::RightButton);
    EXPECT_EQ(selectedPositions(), vector<int>{2});
}

TEST_F(ListInputTest, AnUnfocusedClickSelectsOnTheButtonUp)
{
    numberedFiles(6);
    show();
    other->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    ASSERT_FALSE(list.HasFocus());
    // The rows selected beforehand are recorded, not assumed, as the press must leave them
    // whatever they are.
    const vector<int> before = selectedPositions();

    // Without the focus, the press does no more than fetch it. Selection and report both wait for
    // the release, which gives exactly one report.
    QTest::mousePress(surface, Qt::LeftButton, {}, onName(3));
    EXPECT_TRUE(list.HasFocus());
    EXPECT_EQ(selectedPositions(), before);
    EXPECT_TRUE(selected.empty());
    QTest::mouseRelease(surface, Qt::LeftButton, {}, onName(3));
    EXPECT_EQ(selectedPositions(), vector<int>{3});
    ASSERT_EQ(selected.size(), 1u);
    EXPECT_EQ(selected.back(), "T:\\" + nameAt(3));

    // Focused, the same click selects at the press.
    QTest::mousePress(surface, Qt::LeftButton, {}, onName(1));
    EXPECT_EQ(selectedPositions(), vector<int>{1});
    QTest::mouseRelease(surface, Qt::LeftButton, {}, onName(1));
}

TEST_F(ListInputTest, DragStartsOnlyFromASelectedNameBeyondEightPixels)
{
    numberedFiles(6);
    show();
    click(onName(1));
    const QPoint at = onName(1);
    QTest::mousePress(surface, Qt::LeftButton, {}, at);
    // The distance must exceed eight pixels: 8 is still a click, 9 is a drag.
    EXPECT_FALSE(list.IsDragStart(at.x() + 8, at.y()));
    EXPECT_TRUE(list.IsDragStart(at.x() + 9, at.y()));
    // Ends the press while the button is still down, so from here even 20 pixels start nothing.
    list.EndMouse();
    EXPECT_FALSE(list.IsDragStart(at.x() + 20, at.y()));
    QTest::mouseRelease(surface, Qt::LeftButton, {}, at);

    // An unselected name: the first test marks it, the next move selects it, then it drags.
    QTest::mousePress(surface, Qt::LeftButton, Qt::ControlModifier, onName(4));
    // Twelve pixels would be enough, but the row is not selected yet. The answer is false and the
    // selection is still row 1; the move below adds row 4, and the same point then answers true.
    EXPECT_FALSE(list.IsDragStart(onName(4).x(), onName(4).y() + 12));
    EXPECT_EQ(selectedPositions(), vector<int>{1});
    QTest::mouseMove(surface, QPoint(onName(4).x(), onName(4).y() + 12));
    EXPECT_TRUE(list.IsSelected(list.RowAt(4)));
    EXPECT_TRUE(list.IsDragStart(onName(4).x(), onName(4).y() + 12));
    list.EndMouse();
}

TEST_F(ListInputTest, RubberBandSelectsTheRowsWhoseNamesItCrosses)
{
    numberedFiles(6);
    show();
    click(onName(5));
    // A band starts from a press beside a name; a press on a name leads to a click or a drag.
    const QPoint start = beside(1);
    QTest::mousePress(surface, Qt::LeftButton, {}, start);
    QTest::mouseMove(surface, start + QPoint(-2, 2)); // still inside the 4-pixel zone
    EXPECT_FALSE(list.RubberBandActive());
    EXPECT_EQ(selectedPositions(), vector<int>{5});

    // Down to row 3 without reaching the names: nothing selected.
    QTest::mouseMove(surface, QPoint(start.x() + 20, onName(3).y()));
    EXPECT_TRUE(list.RubberBandActive());
    // The start of the band has already dropped row 5 from the earlier click. Crossing a row's
    // height is not enough to select it: the band must reach the name box as well.
    EXPECT_TRUE(selectedPositions().empty());
    // Left across the names: rows 1 to 3.
    QTest::mouseMove(surface, QPoint(onName(3).x(), onName(3).y()));
    EXPECT_EQ(selectedPositions(), (vector<int>{1, 2, 3}));
    EXPECT_EQ(list.SelectedCount(), 3);
    EXPECT_EQ(statusCounts.back(), 3);
    // Back up to row 2: row 3 leaves the band.
    QTest::mouseMove(surface, QPoint(onName(2).x(), onName(2).y()));
    EXPECT_EQ(selectedPositions(), (vector<int>{1, 2}));
    QTest::mouseRelease(surface, Qt::LeftButton, {}, QPoint(onName(2).x(), onName(2).y()));
    EXPECT_FALSE(list.RubberBandActive());
    // Rows picked by a band still count as a mixed selection after the release, even when they are
    // neighbours.
    EXPECT_TRUE(list.MixedSelection());
    EXPECT_EQ(list.SelectedCount(), 2);
    // A plain click ends the band's selection.
    click(onName(4));
    EXPECT_EQ(selectedPositions(), vector<int>{4});
}

TEST_F(ListInputTest, RubberBandBelowTheSurfaceScrollsAndKeepsSelecting)
{
    numberedFiles(20);
    show(8);
    const QPoint start = beside(2);
    QTest::mousePress(surface, Qt::LeftButton, {}, start);
    QTest::mouseMove(surface, QPoint(onName(5).x(), onName(5).y()));
    ASSERT_EQ(selectedPositions(), (vector<int>{2, 3, 4, 5}));
    // Ten pixels below the surface: the move scrolls the list, and the band goes on to the rows
    // that come up.
    QTest::mouseMove(surface, QPoint(onName(5).x(), surface->height() + 10));
    EXPECT_GT(list.View().topRow, 0);
    // The band's start row is still where it started, above the page now.
    EXPECT_EQ(selectedPositions().front(), 2);
    QTest::mouseMove(surface, QPoint(onName(5).x(), surface->height() + 10));
    const vector<int> now = selectedPositions();
    EXPECT_EQ(now.front(), 2);
    // The page first showed rows 0 to 7, so a selected row 8 or later can only have been reached
    // by scrolling.
    EXPECT_GE(now.back(), 8);
    EXPECT_EQ(static_cast<int>(now.size()), list.SelectedCount());
    // The list is busy for as long as the band is held and idle again after the release.
    EXPECT_FALSE(list.IsIdle());
    // Above the surface it scrolls back, and the band shrinks to the rows above its start.
    const int top = list.View().topRow;
    QTest::mouseMove(surface, QPoint(onName(5).x(), -30));
    EXPECT_LT(list.View().topRow, top);
    QTest::mouseMove(surface, QPoint(onName(5).x(), -30));
    QTest::mouseMove(surface, QPoint(onName(5).x(), -30));
    EXPECT_EQ(list.View().topRow, 0);
    // With the pointer above the start, the band runs from row 2 up to row 0. The rows below row 2
    // selected on the way down have left it.
    EXPECT_EQ(selectedPositions(), (vector<int>{0, 1, 2}));
    QTest::mouseRelease(surface, Qt::LeftButton, {}, QPoint(onName(5).x(), -30));
    EXPECT_TRUE(list.IsIdle());
}

TEST_F(ListInputTest, SelectAllAndInvertKeepTheCountTrue)
{
    numberedFiles(5);
    show();
    click(onName(1));
    // With true the selection is inverted: row 1 goes out and the other four come in. With false
    // all five are selected, whatever was selected before.
    list.SelectAll(true);
    EXPECT_EQ(selectedPositions(), (vector<int>{0, 2, 3, 4}));
    EXPECT_EQ(list.SelectedCount(), 4);
    list.SelectAll(false);
    EXPECT_EQ(list.SelectedCount(), 5);
    EXPECT_EQ(selectedPositions().size(), 5u);
    // A Shift move after select-all selects just its range.
    key(Qt::Key_Down, Qt::ShiftModifier);
    // Compares the count with the rows really selected, without fixing which rows those are.
    EXPECT_EQ(static_cast<int>(selectedPositions().size()), list.SelectedCount());
}

TEST_F(ListInputTest, LeftAndRightScrollSidewaysWhileTheBarIsShown)
{
    numberedFiles(4);
    show();
    // Without the horizontal bar they move nothing, but select the cursor row when nothing is.
    click(beside(2));
    ASSERT_EQ(list.SelectedCount(), 0);
    key(Qt::Key_Right);
    // The click beside row 2 cleared the selection but did not move the cursor, so the row
    // selected is the cursor's, 0.
    EXPECT_EQ(selectedPositions(), vector<int>{0});
    EXPECT_EQ(list.View().hOffset, 0);

    // A width of 300 is too narrow for the columns, which brings up the horizontal bar.
    list.Move(std::nullopt, std::nullopt, 300, std::nullopt, Repaint::Yes);
    ASSERT_TRUE(list.View().hShown);
    click(beside(1));
    ASSERT_EQ(list.SelectedCount(), 0);
    // A press scrolls 5 pixels: 0, 5, 10 and back to 5. Left at offset 0 cannot scroll but still
    // selects the cursor row, and Shift extends nothing here.
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        int offset;
        int selected;
    } steps[] = {
        {Qt::Key_Left, {}, 0, 1}, // at the minimum already; the row is selected
        {Qt::Key_Right, {}, 5, 1},
        {Qt::Key_Right, Qt::ShiftModifier, 10, 1},
        {Qt::Key_Left, {}, 5, 1},
    };
    for (const auto& s : steps) {
        key(s.key, s.mods);
        EXPECT_EQ(list.View().hOffset, s.offset);
        EXPECT_EQ(list.SelectedCount(), s.selected);
        EXPECT_EQ(static_cast<int>(selectedPositions().size()), list.SelectedCount());
        EXPECT_EQ(list.CursorPos(), 0);
    }
    // Ctrl alone scrolls without selecting.
    click(beside(1));
    key(Qt::Key_Right, Qt::ControlModifier);
    // The table above ended at offset 5, so one more step gives 10.
    EXPECT_EQ(list.View().hOffset, 10);
    EXPECT_EQ(list.SelectedCount(), 0);
    for (int i = 0; i < 200; ++i)
        key(Qt::Key_Right, Qt::ControlModifier);
    // Two hundred presses ask for 1000 pixels more, and the offset stops at the bar's maximum.
    EXPECT_EQ(list.View().hOffset, hbar->maximum());
}

// The host hit-tests at the release (for its menus) before the list handles it; the release
// must still act on the row the press hit.
TEST_F(ListInputTest, AHostHitTestBeforeTheReleaseDoesNotMoveThePressedRow)
{
    numberedFiles(6);
    show();
    // Hit-tests another row, 1, just before the list sees the release. If the release went by the
    // latest hit, row 1 would be selected in place of row 4.
    HostFilter host(surface, QEvent::MouseButtonRelease, [this] { list.HitTest(onName(1).x(), onName(1).y()); });
    // Taking the focus away moves the selecting to the release. With the focus, the press would
    // already have selected row 4 and the release would prove nothing.
    other->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    click(onName(4));
    EXPECT_EQ(selectedPositions(), vector<int>{4});
    EXPECT_EQ(list.CursorPos(), 4);
}
