#pragma once
// The folder tree's metrics and its view state: row height, indent and icon size at the screen's
// density, and the page, scroll position and widths the layout pass and the view share.
#include <cstdint>

struct TreeMetrics {
    int baseRowHeight = 16; // 16 at 96 dots per inch, else 18
    int textOffset = 1;     // added to a caption's top: 1 at 96 dots per inch, else 0
    int extraSpacing = 0;
    int rowHeight = 16; // base row height plus extra spacing
    int indent = 19;    // per level
    int iconWidth = 16; // the image strip's icon width once attached
    int iconHeight = 16;
    int iconGap = 3;          // between icon and caption
    int boxSize = 9;          // plus/minus box, 9 by 9
    int halfIcon = 8;         // x of a node's vertical line from the node's left
    int halfRow = 8;          // y of a row's centre line from the row's top
    int connectorLength = 11; // indent minus half icon

    // Metrics for a screen of the given density.
    static TreeMetrics ForDpi(int dotsPerInch);
    void Derive();
};

struct TreeView {
    int clientWidth = 0;
    int clientHeight = 0;
    int horizontalOffset = 0; // pixels
    std::int32_t topRow = 0;
    std::int32_t rowsPerPage = 0;
    int widestContent = 0;
    int horizontalBarHeight = 0;
    int verticalBarWidth = 0;
    bool horizontalShown = false;
    bool verticalShown = false;

    int ReservedHeight() const { return horizontalShown ? horizontalBarHeight : 0; }
    int ReservedWidth() const { return verticalShown ? verticalBarWidth : 0; }
};
