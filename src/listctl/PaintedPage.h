#pragma once
// What the list's page was last painted from. A load's periodic repaint that finds the page
// looking as it was, and the surface untouched since, paints only the rows that changed: the
// rows appended since, and the row that was last then, whose cells were still being filled.
#include "listctl/ListGeometry.h"
#include "listmodel/ListColumn.h"
#include "platform/Desktop.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace widgets {
class DrawSurface;
} // namespace widgets

namespace listctl {

// Everything but the rows themselves that decides the pixels of a page.
struct PageLook {
    const widgets::DrawSurface* surface = nullptr;
    ListView view;
    std::vector<ListColumn> columns;
    std::vector<std::int32_t> columnOrder;
    int cursorPos = 0;
    int selectedCount = 0;
    int styleBits = 0;
    bool hasFocus = false;
    bool prefixMode = false;
    std::intptr_t imageList = 0;
    // Back, fore, highlight, highlight text, button face, cursor row fill.
    std::array<platform::Colour, 6> colours{};
    std::string fontName;
    std::string dateFormat;
    std::string timeFormat;
    bool operator==(const PageLook&) const = default;
};

struct PaintedPage {
    PageLook look;
    std::uint64_t surfaceRevision = 0; // the surface's revision when the paint ended
    int rowCount = -1;                 // rows when painted; -1: no page painted yet
};

} // namespace listctl
