/*
 * Derives each rectangle from the node's left edge x0 and row top y0, so scrolling shifts them all
 * together.
 */
#include "treectl/TreeGeometry.h"

NodeGeometry NodeGeometryOf(const TreeMetrics& m, const TreeView& view, int level, std::int32_t row, int textWidth,
                            IconsShown icons)
{
    NodeGeometry g;
    g.x0 = level * m.indent - view.horizontalOffset;
    g.y0 = (row - view.topRow) * m.rowHeight;
    g.icon = {g.x0, g.y0, g.x0 + m.iconWidth, g.y0 + m.iconHeight};
    int left = icons == IconsShown::Yes ? g.x0 + m.iconWidth + m.iconGap : g.x0;
    g.caption = {left, g.y0, left + textWidth + 4, g.y0 + m.baseRowHeight};
    g.nodeBox = {g.x0, g.y0, g.caption.right, g.caption.bottom};
    // The 4 is half of the 9 pixel box. At level 1 with indent 19 and half icon 8, x0 is 19 and
    // the box starts at 4, centred on 8, the parent's line.
    int boxLeft = g.x0 + m.halfIcon - m.indent - 4;
    int boxTop = g.y0 + m.halfRow - 4;
    g.plusMinus = {boxLeft, boxTop, boxLeft + m.boxSize, boxTop + m.boxSize};
    return g;
}
