#pragma once
// The one routine that turns a shown node into rectangles. Painting, hit tests and scrolling
// all use NodeGeometryOf, so what is drawn and what a click hits cannot drift apart.
#include "treemodel/TreeMetrics.h"
#include "widgets/DrawSurface.h"

#include <cstdint>

// Rectangles of one shown node. All are widgets::Rect, right and bottom exclusive.
struct NodeGeometry {
    int x0 = 0; // Level * indent - horizontal offset
    int y0 = 0; // (row - top row) * row height
    widgets::Rect icon;
    widgets::Rect caption;   // highlight box; text starts 2 pixels inside
    widgets::Rect nodeBox;   // from x0 to the caption's right: hit area, cleared before a redraw
    widgets::Rect plusMinus; // 9 by 9, centred on the parent's vertical line and the row centre
};

enum class IconsShown { No, Yes };

NodeGeometry NodeGeometryOf(const TreeMetrics& metrics, const TreeView& view, int level, std::int32_t row,
                            int textWidth, IconsShown icons);
