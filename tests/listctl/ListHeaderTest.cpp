// The column header under real mouse events on a shown list: clicks sort, a dragged header
// moves its column, a dragged divider sets the width, a double-clicked one fits the column, and
// hidden columns take no part.
#include "ListInputFixture.h"

using std::vector;

namespace {

constexpr int kHeaderY = 8;

} // namespace

class ListHeaderTest : public ListInputTest {
protected:
    // Name 0..120, Size ..180, Type ..260, Created ..320, Modified ..380, Accessed ..440, Attr ..480;
    // sorted by Name, ascending.
    void showFiles(int styleBits)
    {
        files({"b.txt", "a.txt", "c.txt"});
        dir.writeFile("big.bin", std::string(3000, 'x'));
        show(8, styleBits);
        list.SortBy(Name, SortToggle::Toggle);
    }
    QPoint header(int x) const { return QPoint(x, kHeaderY); }
    void press(QPoint at) { QTest::mousePress(surface, Qt::LeftButton, {}, at); }
    void moveTo(QPoint at) { QTest::mouseMove(surface, at); }
    void release(QPoint at) { QTest::mouseRelease(surface, Qt::LeftButton, {}, at); }
    // Press at from, move through each x of the header row in turn, release at the last.
    void drag(int from, std::initializer_list<int> through)
    {
        moveTo(header(from));
        press(header(from));
        int last = from;
        for (int x : through)
            moveTo(header(last = x));
        release(header(last));
    }
    int sortedColumn() const { return list.SortColumn() == -1 ? -1 : list.SortColumn() & 0x7FFFFFFF; }
    vector<int> order() const { return vector<int>(list.ColumnOrder().begin(), list.ColumnOrder().end()); }
};

TEST_F(ListHeaderTest, AClickSortsAndAPressLeftBeforeTheReleaseDoesNot)
{
    showFiles(StyleShowIcons | StyleMultiSelect);
    ASSERT_EQ(sortedColumn(), Name);
    QTest::mouseClick(surface, Qt::LeftButton, {}, header(150));
    EXPECT_EQ(sortedColumn(), Size);
    EXPECT_EQ(nameAt(0), "a.txt"); // sizes 5, 5, 5 and 3000: the smallest first
    EXPECT_FALSE(list.HeaderPressed());
    EXPECT_TRUE(list.IsIdle());

    // The button shows pressed only while the pointer is over it.
    press(header(220));
    EXPECT_TRUE(list.HeaderPressed());
    EXPECT_FALSE(list.IsIdle());
    moveTo(QPoint(220, 60));
    EXPECT_FALSE(list.HeaderPressed());
    moveTo(header(230));
    EXPECT_TRUE(list.HeaderPressed());
    moveTo(header(300));
    release(header(300));
    EXPECT_EQ(sortedColumn(), Size);
    EXPECT_EQ(order(), (vector<int>{0, 1, 2, 3, 4, 5, 6})); // without Column Drag nothing moves
    EXPECT_FALSE(list.HeaderPressed());

    // The same header again reverses the order.
    QTest::mouseClick(surface, Qt::LeftButton, {}, header(150));
    EXPECT_EQ(nameAt(0), "big.bin");
}

struct ColumnDragCase {
    const char* what;
    int from;
    std::initializer_list<int> through;
    vector<int> order;
    int sorted;
};

TEST_F(ListHeaderTest, ColumnDragMovesTheColumnOnlyBeyondSixteenPixels)
{
    const ColumnDragCase cases[] = {
        {"16 pixels is a click", 200, {208, 216}, {0, 1, 2, 3, 4, 5, 6}, Type},
        {"17 pixels is a drag, dropped on its own place", 200, {217}, {0, 1, 2, 3, 4, 5, 6}, Name},
        {"dropped on the column under the release", 200, {217, 300}, {0, 1, 3, 2, 4, 5, 6}, Name},
        {"leftwards onto Name", 200, {150, 40}, {2, 0, 1, 3, 4, 5, 6}, Name},
        {"beyond the last column it stays", 200, {250, 520}, {0, 1, 2, 3, 4, 5, 6}, Name},
    };
    showFiles(StyleShowIcons | StyleMultiSelect | StyleColumnDrag);
    for (const ColumnDragCase& c : cases) {
        list.ColumnOrder() = {0, 1, 2, 3, 4, 5, 6};
        if (sortedColumn() != Name)
            list.SortBy(Name, SortToggle::Toggle);
        list.Redraw(RedrawHeader | RedrawLayout);
        drag(c.from, c.through);
        EXPECT_EQ(order(), c.order) << c.what;
        EXPECT_EQ(sortedColumn(), c.sorted) << c.what;
        EXPECT_TRUE(list.IsIdle()) << c.what;
    }
}

TEST_F(ListHeaderTest, ADraggedHeaderIsFollowedByAnInvertedOutline)
{
    showFiles(StyleShowIcons | StyleMultiSelect | StyleColumnDrag);
    moveTo(header(200));
    press(header(200));
    const QImage before = surface->buffer().copy(); // with the pressed look, which stays as it is
    moveTo(header(230));
    moveTo(header(300)); // Type (180..260) grabbed 50 pixels in: the outline spans 250..330
    const QImage during = surface->buffer().copy();
    const auto inverted = [&](int x, int y) { return during.pixel(x, y) == (~before.pixel(x, y) | 0xFF000000u); };
    EXPECT_TRUE(inverted(250, 0));
    EXPECT_TRUE(inverted(330, 10));
    EXPECT_TRUE(inverted(290, list.Metrics().headerHeight - 1)); // the bottom edge, one above the rows
    EXPECT_FALSE(inverted(290, 8));                              // the inside is left as it was
    EXPECT_EQ(during.pixel(180, 0), before.pixel(180, 0));       // the first outline, at 180, is gone
    release(header(300));
    EXPECT_EQ(order(), (vector<int>{0, 1, 3, 2, 4, 5, 6}));
}

TEST_F(ListHeaderTest, HoverOverADividerShowsTheCustomPointer)
{
    QCursor picture(Qt::SizeHorCursor);
    showFiles(StyleShowIcons | StyleMultiSelect);
    list.Attach(surface, hbar, vbar, &picture, edit);
    const struct {
        int x, y, divider;
    } cases[] = {
        {172, kHeaderY, -1}, {173, kHeaderY, Size}, {180, kHeaderY, Size}, {186, kHeaderY, Size},
        {187, kHeaderY, -1}, {118, 0, Name},        {118, 17, Name},       {118, 18, -1},
    };
    for (const auto& c : cases) {
        moveTo(QPoint(c.x, c.y));
        EXPECT_EQ(list.DividerColumn(), c.divider) << c.x << "," << c.y;
        EXPECT_EQ(surface->cursor().shape(), c.divider == -1 ? Qt::ArrowCursor : Qt::SizeHorCursor) << c.x;
    }
}

TEST_F(ListHeaderTest, ADraggedDividerSetsTheWidthAndLeavesAtLeast24Pixels)
{
    showFiles(StyleShowIcons | StyleMultiSelect);
    // The first move fixes where on the divider it was taken: 5 pixels left of the edge.
    drag(180, {175, 225});
    EXPECT_EQ(list.Column(Size).width, 225 + 5 - 120 + 1);
    EXPECT_EQ(list.Column(Type).left, list.Column(Size).right);

    const int right = list.Column(Size).right;
    moveTo(header(right));
    press(header(right));
    moveTo(header(right - 2));
    const QImage before = surface->buffer().copy();
    moveTo(header(5)); // the line stops 23 pixels right of the column's left
    const int lineX = list.Column(Size).left + 23;
    const QImage during = surface->buffer().copy();
    const int rowY = list.NameRectAt(1).top + 3;
    EXPECT_EQ(during.pixel(lineX, rowY), ~before.pixel(lineX, rowY) | 0xFF000000u);
    EXPECT_EQ(during.pixel(right, rowY), ~before.pixel(right, rowY) | 0xFF000000u); // the first line erased
    release(header(5));
    EXPECT_EQ(list.Column(Size).width, 24);
    EXPECT_TRUE(list.IsIdle());
    EXPECT_EQ(list.DividerColumn(), -1);
    EXPECT_EQ(sortedColumn(), Name); // a divider is no header button

    // SetColumnWidth itself has no minimum.
    list.SetColumnWidth(Size, 3);
    EXPECT_EQ(list.Column(Type).left, list.Column(Name).right + 3);
}

TEST_F(ListHeaderTest, DoubleClickOnADividerFitsTheColumn)
{
    const std::string longName = "a rather long file name for the fit.txt";
    dir.writeFile(longName, "1234567");
    showFiles(StyleShowIcons | StyleMultiSelect);
    QTest::mouseDClick(surface, Qt::LeftButton, {}, header(120));
    const int width = list.Column(Name).width;
    const listctl::ListMetrics& m = list.Metrics();
    EXPECT_EQ(width, surface->TextWidth(longName) + m.iconWidth + m.iconGap - 4 + m.leftMargin + 10);
    // The whole name shows beside its icon.
    const int p = positionOf(longName);
    const ListRect text = listctl::NameTextRect(list.NameRectAt(p), m);
    EXPECT_GE(text.right - text.left, list.NameTextWidth(list.RowAt(p)));
    EXPECT_EQ(sortedColumn(), Name);

    // A number column fits its widest shown size.
    const int sizeRight = list.Column(Size).right;
    QTest::mouseDClick(surface, Qt::LeftButton, {}, header(sizeRight));
    const int widest = surface->TextWidth(list.FormatCell(Size, list.RowAt(positionOf("big.bin"))));
    EXPECT_NEAR(list.Column(Size).width, widest + m.leftMargin + 10, 1);

    // A double click on a header button fits nothing.
    const int typeWidth = list.Column(Type).width;
    QTest::mouseDClick(surface, Qt::LeftButton, {}, header(list.Column(Type).left + 20));
    EXPECT_EQ(list.Column(Type).width, typeWidth);
}

TEST_F(ListHeaderTest, FittingTheDrivesNamesLeavesNoRoomForTheirSortingLetter)
{
    showFiles(StyleShowIcons | StyleMultiSelect);
    int flags = RedrawHeader;
    ASSERT_TRUE(list.LoadJob(ListJob::Drives, std::string(), "*.*", AllDrives::No, flags));
    ASSERT_EQ(list.RowCount(), 2); // C: and T:
    int widest = 0;
    for (int row = 0; row < list.RowCount(); ++row)
        widest = std::max(widest, surface->TextWidth(list.FormatCell(Name, row)));
    QTest::mouseDClick(surface, Qt::LeftButton, {}, header(list.Column(Name).right));
    const listctl::ListMetrics& m = list.Metrics();
    EXPECT_EQ(list.Column(Name).width, widest + m.iconWidth + m.iconGap - 4 + m.leftMargin + 10);
}

TEST_F(ListHeaderTest, HiddenColumnsTakeNoSpaceAndNeverReact)
{
    showFiles(StyleShowIcons | StyleMultiSelect);
    // Type, then Size hidden, then Created: Size's empty button sits on Type's divider, and
    // Size comes first in index order.
    list.ColumnOrder() = {2, 1, 3, 0, 4, 5, 6};
    list.SetColumnVisible(Size, false);
    list.Redraw(RedrawHeader | RedrawLayout);
    ASSERT_EQ(list.Column(Type).right, 80);
    EXPECT_EQ(list.Column(Created).left, 80);
    EXPECT_EQ(list.DisplayPositionOf(Size), -1);
    EXPECT_EQ(list.DisplayPositionOf(Created), 2);
    EXPECT_EQ(list.ColumnAt(80), Type);
    EXPECT_EQ(list.DisplayPositionAt(80), 0);

    moveTo(header(80));
    EXPECT_EQ(list.DividerColumn(), Type);
    drag(80, {78, 100});
    EXPECT_EQ(list.Column(Size).width, 60);
    EXPECT_EQ(list.Column(Type).width, 100 + 2 + 1);
    QTest::mouseClick(surface, Qt::LeftButton, {}, header(list.Column(Type).right - 20));
    EXPECT_EQ(sortedColumn(), Type);
}

TEST_F(ListHeaderTest, AGestureWhoseColumnsWentAwayEndsWithoutEffect)
{
    showFiles(StyleShowIcons | StyleMultiSelect | StyleColumnDrag);
    int field = -1;
    for (int x : {460, 480}) { // Attr's button, then its divider
        list.ClearColumns();
        for (int c = 0; c < 7; ++c)
            list.AddColumn(c == 0 ? "Name" : "Other", "", c == Attr ? 40 : (c == 0 ? 120 : 64), false, field);
        list.Redraw(RedrawHeader | RedrawLayout);
        ASSERT_EQ(list.Column(Attr).right, 480);
        moveTo(header(x));
        press(header(x));
        ASSERT_FALSE(list.IsIdle()) << x;
        list.ClearColumns();
        list.AddColumn("Name", "", 100, false, field);
        moveTo(header(x - 100));
        release(header(x - 100));
        EXPECT_TRUE(list.IsIdle()) << x;
        EXPECT_EQ(list.Column(Name).width, 100) << x;
        EXPECT_EQ(list.DividerColumn(), -1) << x;
        // The pen is back to normal: a line drawn now covers the pixels.
        surface->DrawLine(0, 30, 10, 30, 0x0000FF);
        EXPECT_EQ(surface->GetPixel(3, 30), 0x0000FFu) << x;
    }
}
