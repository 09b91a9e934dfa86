// The list's geometry without a surface: header rectangles, rows under a y, name boxes and what
// the scroll bars must show for a size, a total width and a row count.
#include "listctl/ListGeometry.h"
#include "listctl/CKivList.h"

#include <gtest/gtest.h>

using namespace listctl;

namespace {

// Only the widths are set here. The tests rely on the defaults for everything else, including that
// a column starts visible, and LayoutColumns fills in the edges.
std::vector<ListColumn> Columns(std::initializer_list<int> widths)
{
    std::vector<ListColumn> out;
    for (int w : widths) {
        ListColumn c;
        c.width = w;
        out.push_back(c);
    }
    return out;
}

} // namespace

TEST(ListGeometry, ColumnsFollowTheDisplayOrderAndSkipHiddenOnes)
{
    std::vector<ListColumn> cols = Columns({100, 60, 80});
    cols[1].visible = false;
    // Holds column indices in display order. The hidden column 1 keeps its entry, so the layout
    // itself has to skip it.
    const std::vector<std::int32_t> order{2, 0, 1};
    // The arguments after the order are the header height 17, the horizontal offset 30 and the
    // text height 13. The total is 80 + 100 = 180: the hidden 60 is left out and the offset does
    // not reduce it.
    const std::int32_t total = LayoutColumns(cols, order, 17, 30, 13);
    EXPECT_EQ(total, 180);
    // Column 2 comes first, shifted left by the horizontal offset.
    EXPECT_EQ(cols[2].left, -30);
    EXPECT_EQ(cols[2].right, 50);
    EXPECT_EQ(cols[0].left, 50);
    EXPECT_EQ(cols[0].right, 150);
    EXPECT_EQ(cols[0].bottom, 17);
    // Title rectangle: 6 pixels in from both sides, its top a text height + 2 above the bottom.
    EXPECT_EQ(cols[0].textRect.left, 56);
    EXPECT_EQ(cols[0].textRect.right, 144);
    EXPECT_EQ(cols[0].textRect.top, 17 - 13 - 2);
    EXPECT_EQ(cols[0].textRect.bottom, 17);
    // A hidden column takes no room and no click.
    EXPECT_EQ(cols[1].left, cols[1].right);
    // A column owns its left edge but not its right one, so neighbours share a coordinate without
    // overlapping: 49 is still column 2, 50 is already column 0, and 150, just past the last
    // column, hits nothing.
    EXPECT_EQ(ColumnAtX(cols, order, -30), 2);
    EXPECT_EQ(ColumnAtX(cols, order, 49), 2);
    EXPECT_EQ(ColumnAtX(cols, order, 50), 0);
    EXPECT_EQ(ColumnAtX(cols, order, 150), -1);
}

TEST(ListGeometry, RowsUnderTheHeaderAre17PixelsHigh)
{
    ListMetrics m;
    m.Derive(false);
    ListView v;
    v.topRow = 10;
    EXPECT_EQ(m.rowHeight, 17);
    EXPECT_EQ(m.textOffset, 2);
    EXPECT_EQ(RowTop(m, v, 10), 17);
    // Two rows below the top row 10: the header's 17 plus 2 * 17 gives 51.
    EXPECT_EQ(RowTop(m, v, 12), 17 + 34);
    EXPECT_EQ(PositionAt(m, v, 16), -1); // the header
    EXPECT_EQ(PositionAt(m, v, 17), 10);
    EXPECT_EQ(PositionAt(m, v, 33), 10);
    EXPECT_EQ(PositionAt(m, v, 34), 11);
    // Every row a click lands in starts where painting puts it.
    for (int y = 17; y < 300; ++y)
        EXPECT_LE(RowTop(m, v, PositionAt(m, v, y)), y);

    ListMetrics large;
    large.Derive(true);
    EXPECT_EQ(large.textOffset, 0);
}

TEST(ListGeometry, NameBoxStartsAfterTheIconAndStopsAtTheColumnEdge)
{
    // Derive is not called, so the expected boxes rest on the default metrics: rows 17 high and
    // icons 16 wide.
    ListMetrics m;
    ListColumn c0;
    c0.left = -5;
    c0.right = 95;
    struct Case {
        const char* what;
        int textWidth;
        bool icons;
        // Left, top, right, bottom. The box is 8 pixels wider than the text: 13 + 40 + 8 = 61 with
        // icons, while the 500 pixel name would reach 521 and is cut at 95.
        ListRect expected;
    } cases[] = {
        {"with icons", 40, true, {-5 + 2 + 16, 34, -5 + 2 + 16 + 48, 51}},
        {"without icons the name starts 2 pixels in", 40, false, {-3, 34, 45, 51}},
        {"a long name is cut at the column's right edge", 500, true, {13, 34, 95, 51}},
    };
    for (const Case& c : cases) {
        const ListRect r = NameRect(c0, m, 34, c.textWidth, c.icons);
        EXPECT_EQ(r.left, c.expected.left) << c.what;
        EXPECT_EQ(r.top, c.expected.top) << c.what;
        EXPECT_EQ(r.right, c.expected.right) << c.what;
        EXPECT_EQ(r.bottom, c.expected.bottom) << c.what;
    }
    // The box 13..61 leaves 15..57 for the text, 42 pixels for a name 40 wide.
    const ListRect text = NameTextRect(NameRect(c0, m, 34, 40, true), m);
    EXPECT_EQ(text.left, 15);
    EXPECT_EQ(text.top, 36);
    EXPECT_EQ(text.right, 61 - 4);
}

TEST(ListGeometry, ScrollBarsForSizeWidthAndRows)
{
    ListMetrics m; // header 17, rows 17
    ListView v;
    v.surfaceWidth = 400;
    v.surfaceHeight = 200; // 10 rows without the horizontal bar, 9 with it
    v.hBarHeight = 17;
    v.vBarWidth = 17;
    struct Case {
        const char* what;
        int total, rows;
        bool hShown, vShown;
        // Each maximum is what does not fit: 500 - 383 = 117 pixels, 30 - 9 = 21 rows. The bars
        // depend on each other: 390 fits in 400, but the vertical bar leaves 383, so the
        // horizontal one appears too and costs a row.
        int rowsPerPage, hMaximum, vMaximum;
    } cases[] = {
        {"nothing to scroll", 300, 5, false, false, 10, 0, 0},
        {"only rows", 300, 30, false, true, 10, 0, 20},
        {"only columns: the hidden width", 500, 5, true, false, 9, 100, 0},
        {"both: hidden width plus the vertical bar", 500, 30, true, true, 9, 117, 21},
        {"columns fit only without the vertical bar", 390, 30, true, true, 9, 7, 21},
        {"columns fit beside the vertical bar", 383, 30, false, true, 10, 0, 20},
        {"rows fill the page exactly", 300, 10, false, false, 10, 0, 0},
    };
    for (const Case& c : cases) {
        const ScrollBarState s = ComputeScrollBars(m, v, c.total, c.rows);
        EXPECT_EQ(s.hShown, c.hShown) << c.what;
        EXPECT_EQ(s.vShown, c.vShown) << c.what;
        EXPECT_EQ(s.rowsPerPage, c.rowsPerPage) << c.what;
        EXPECT_EQ(s.hMaximum, c.hMaximum) << c.what;
        EXPECT_EQ(s.vMaximum, c.vMaximum) << c.what;
        // Each bar is shortened by the other's thickness only while that other one is shown.
        EXPECT_EQ(s.hWidth, 400 - (c.vShown ? 17 : 0)) << c.what;
        EXPECT_EQ(s.vHeight, 200 - (c.hShown ? 17 : 0)) << c.what;
        // The page step stays the full surface width, even beside a vertical bar.
        EXPECT_EQ(s.hPageStep, 400) << c.what;
    }
}

TEST(ListGeometry, VerticalScrollingMovesOnlyTheColumnsLeftOfTheBar)
{
    ListMetrics m;
    // The bar sizes are left at their defaults, which the 383 and 183 below depend on.
    ListView v;
    v.surfaceWidth = 400;
    v.surfaceHeight = 200;
    v.vShown = true;
    v.totalWidth = 250;
    // The area starts under the header, which must stay put when rows scroll, and ends at the
    // columns' total width if that is less than the room beside the bar.
    ListRect r = ScrollRectOf(m, v);
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.top, 17);
    EXPECT_EQ(r.right, 250);
    EXPECT_EQ(r.bottom, 200);
    v.totalWidth = 900;
    v.hShown = true;
    r = ScrollRectOf(m, v);
    EXPECT_EQ(r.right, 383);
    EXPECT_EQ(r.bottom, 183);
}
