#pragma once
// The list's geometry: where rows, name boxes, cells and header buttons lie on the surface, how
// many rows a page holds and what the scroll bars must show. Painting, hit-testing and scrolling
// into view all ask these functions, so what is drawn and what a click hits can never disagree.
// Everything here is plain arithmetic on the numbers below; no surface is needed.
#include <cstdint>
#include <vector>

struct ListColumn;
struct ListRect;

namespace listctl {

// Fixed sizes of one list, in pixels.
struct ListMetrics {
    std::int32_t iconWidth = 16;
    std::int32_t iconHeight = 16;
    std::int32_t rowSpacing = 1;
    std::int32_t rowHeight = 17; // icon height + row spacing
    std::int32_t headerHeight = 17;
    std::int32_t leftMargin = 2;
    std::int32_t iconGap = 0;    // between icon and name
    std::int32_t textOffset = 2; // cell text below a row's top; 0 with large fonts

    // Row height and text offset from the icon size and the screen density.
    void Derive(bool largeFonts);
};

// What the surface shows at the moment: its size, the scroll bars and the scroll positions.
struct ListView {
    std::int32_t surfaceWidth = 1;
    std::int32_t surfaceHeight = 1;
    std::int32_t hBarHeight = 17; // the horizontal bar's height while shown
    std::int32_t vBarWidth = 17;  // the vertical bar's width while shown
    bool hShown = false;
    bool vShown = false;
    std::int32_t hOffset = 0;     // how far the columns are scrolled left
    std::int32_t topRow = 0;      // display position in the first row under the header
    std::int32_t rowsPerPage = 0; // full rows between header and horizontal bar
    std::int32_t totalWidth = 0;  // sum of the visible columns' widths

    std::int32_t HShownHeight() const { return hShown ? hBarHeight : 0; }
    std::int32_t VShownWidth() const { return vShown ? vBarWidth : 0; }
    bool operator==(const ListView&) const = default;
};

// The scroll bars as they must be for a row count and a total width.
struct ScrollBarState {
    bool hShown = false;
    bool vShown = false;
    std::int32_t rowsPerPage = 0;
    std::int32_t hWidth = 0, hMaximum = 0, hPageStep = 0;
    std::int32_t vHeight = 0, vMaximum = 0, vPageStep = 0;
};

// Full rows that fit under the header and above the horizontal bar when it is shown (never < 0).
std::int32_t RowsPerPage(const ListMetrics& m, const ListView& v, bool hShown);

// Top of the row at a display position (may lie outside the surface).
std::int32_t RowTop(const ListMetrics& m, const ListView& v, std::int32_t position);
// Top of a page-relative row (0 = the first row under the header).
std::int32_t PageRowTop(const ListMetrics& m, std::int32_t pageRow);
// The page-relative row under a surface y; -1 on the header or above it.
std::int32_t PageRowAt(const ListMetrics& m, std::int32_t y);
// The display position under a surface y; -1 on the header. May be past the last row.
std::int32_t PositionAt(const ListMetrics& m, const ListView& v, std::int32_t y);

// Header button and title rectangles of the visible columns, in display order, starting at
// minus the horizontal offset. Hidden columns get an empty rectangle at the running x, so no
// point ever lies in them. Returns the total width of the visible columns.
std::int32_t LayoutColumns(std::vector<ListColumn>& columns, const std::vector<std::int32_t>& order,
                           std::int32_t headerHeight, std::int32_t hOffset, std::int32_t textHeight);
// The visible column whose header spans surface x (left included, right excluded); -1 if none.
int ColumnAtX(const std::vector<ListColumn>& columns, const std::vector<std::int32_t>& order, std::int32_t x);

// The name box of a row: from column 0's left + margin (+ icon and gap with icons shown), as wide
// as the name's text + 8, but never past column 0's right edge.
ListRect NameRect(const ListColumn& column0, const ListMetrics& m, std::int32_t rowTop, std::int32_t nameTextWidth,
                  bool showIcons);
// The name's text inside its box.
ListRect NameTextRect(const ListRect& nameRect, const ListMetrics& m);
// A cell's text rectangle: the column's title rectangle moved to the row.
ListRect CellRect(const ListColumn& column, const ListMetrics& m, std::int32_t rowTop);

// Which bars are shown, their sizes, maximums and page steps. Only the sizes of v are read.
ScrollBarState ComputeScrollBars(const ListMetrics& m, const ListView& v, std::int32_t totalWidth,
                                 std::int32_t rowCount);

// The part of the surface that vertical scrolling moves: the rows under the header, left of the
// vertical bar and above the horizontal bar, no wider than the columns.
ListRect ScrollRectOf(const ListMetrics& m, const ListView& v);

} // namespace listctl
