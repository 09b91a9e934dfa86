// DrawEdge: the 3-D borders of buttons, tabs and panes in the system's 3-D colours.
#include "widgets/DrawSurface.h"

namespace widgets {
namespace {

using platform::Colour;
using platform::GetSysColor;

// The two colours of a ring one pixel wide: topLeft paints its top and left lines, bottomRight its
// bottom and right ones.
struct RingColours {
    Colour topLeft;
    Colour bottomRight;
};

// Called only when edge has an outer bit, so anything without BDR_RAISEDOUTER is sunken; with both
// outer bits set, raised wins. BF_MONO is tested before BF_FLAT and gives black.
RingColours outerColours(std::uint32_t edge, std::uint32_t flags)
{
    if (flags & BF_MONO)
        return {0, 0};
    if (flags & BF_FLAT) {
        const Colour shadow = GetSysColor(platform::COLOR_BTNSHADOW);
        return {shadow, shadow};
    }
    const bool soft = flags & BF_SOFT;
    if (edge & BDR_RAISEDOUTER)
        return {GetSysColor(soft ? platform::COLOR_3DHILIGHT : platform::COLOR_3DLIGHT),
                GetSysColor(platform::COLOR_3DDKSHADOW)};
    return {GetSysColor(soft ? platform::COLOR_3DDKSHADOW : platform::COLOR_BTNSHADOW),
            GetSysColor(platform::COLOR_3DHILIGHT)};
}

RingColours innerColours(std::uint32_t edge, std::uint32_t flags)
{
    // In both looks the inner ring takes the same colour that BF_MIDDLE fills with, so it merges
    // with the inside and only the outer ring shows.
    if (flags & (BF_MONO | BF_FLAT)) {
        const Colour face = GetSysColor((flags & BF_MONO) ? platform::COLOR_WINDOW : platform::COLOR_BTNFACE);
        return {face, face};
    }
    const bool soft = flags & BF_SOFT;
    if (edge & BDR_RAISEDINNER)
        return {GetSysColor(soft ? platform::COLOR_3DLIGHT : platform::COLOR_3DHILIGHT),
                GetSysColor(platform::COLOR_BTNSHADOW)};
    return {GetSysColor(soft ? platform::COLOR_BTNSHADOW : platform::COLOR_3DDKSHADOW),
            GetSysColor(platform::COLOR_3DLIGHT)};
}

} // namespace

void DrawSurface::DrawEdge(const Rect& rect, std::uint32_t edge, std::uint32_t flags)
{
    // copy is not const, so the call below picks the drawing overload, and the caller's rectangle
    // stays untouched.
    Rect copy = rect;
    DrawEdge(copy, edge, flags & ~static_cast<std::uint32_t>(BF_ADJUST));
}

void DrawSurface::DrawEdge(Rect& rect, std::uint32_t edge, std::uint32_t flags)
{
    // r shrinks ring by ring; rect itself is written only at the end, under BF_ADJUST.
    Rect r = rect;
    // One ring: the top and left lines first, then the bottom and right lines over them, so
    // the top-right and bottom-left corner pixels take the shadow side's colour.
    auto ring = [&](const RingColours& colours) {
        // A thin rectangle can be used up by the outer ring: at width 1 with both sides drawn, r
        // ends with right below left and the inner ring is skipped.
        if (r.isEmpty())
            return;
        if (flags & BF_TOP)
            FillRect(Rect{r.left, r.top, r.right, r.top + 1}, colours.topLeft);
        if (flags & BF_LEFT)
            FillRect(Rect{r.left, r.top, r.left + 1, r.bottom}, colours.topLeft);
        if (flags & BF_BOTTOM)
            FillRect(Rect{r.left, r.bottom - 1, r.right, r.bottom}, colours.bottomRight);
        if (flags & BF_RIGHT)
            FillRect(Rect{r.right - 1, r.top, r.right, r.bottom}, colours.bottomRight);
        // Only sides that were drawn move inwards, so without BF_BOTTOM the inner ring's side
        // lines still reach the original bottom.
        if (flags & BF_LEFT)
            ++r.left;
        if (flags & BF_TOP)
            ++r.top;
        if (flags & BF_RIGHT)
            --r.right;
        if (flags & BF_BOTTOM)
            --r.bottom;
    };
    // EDGE_RAISED with BF_RECT on {0, 0, 20, 10} draws the outer ring there and the inner one on
    // {1, 1, 19, 9}, which leaves {2, 2, 18, 8} for the middle and for BF_ADJUST.
    if (edge & BDR_OUTER)
        ring(outerColours(edge, flags));
    if (edge & BDR_INNER)
        ring(innerColours(edge, flags));
    if ((flags & BF_MIDDLE) && !r.isEmpty())
        FillRect(r, GetSysColor((flags & BF_MONO) ? platform::COLOR_WINDOW : platform::COLOR_BTNFACE));
    if (flags & BF_ADJUST)
        rect = r;
}

} // namespace widgets
