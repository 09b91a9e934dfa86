#pragma once
// The desktop's clipboard, screen density, system colours and metrics.
#include <cstdint>
#include <string>

class QColor;

namespace platform {

// Colours are 0x00BBGGRR as Windows keeps them.
using Colour = std::uint32_t;

enum SysColour {
    COLOR_WINDOW,
    COLOR_WINDOWTEXT,
    COLOR_BTNFACE,
    COLOR_BTNTEXT,
    COLOR_BTNSHADOW,
    COLOR_HIGHLIGHT,
    COLOR_HIGHLIGHTTEXT,
    COLOR_GRAYTEXT,
    COLOR_3DHILIGHT,
    COLOR_3DLIGHT,
    COLOR_3DDKSHADOW,
};

// GetSysColor from the application palette (dark themes work).
Colour GetSysColor(SysColour which);

// 0x00BBGGRR <-> Qt colours (opaque; the top byte is ignored).
QColor ToQColor(Colour colour);
Colour FromQColor(const QColor& colour);

enum SysMetric {
    SM_CXVSCROLL,  // width of a vertical scroll bar
    SM_CYHSCROLL,  // height of a horizontal scroll bar
    SM_CXHTHUMB,   // width of a horizontal thumb
    SM_CYVTHUMB,   // height of a vertical thumb
    SM_CXSCREEN,
    SM_CYSCREEN,
};
int GetSystemMetrics(SysMetric which);

// The widget style's scroll-bar extent in pixels (QStyle::PM_ScrollBarExtent), supplied by the
// widgets layer because this layer has no widget style. 0 or less returns to the default:
// 17 pixels at 96 dots per inch, scaled with the screen's density.
void SetScrollBarExtent(int pixels);

// Horizontal dots per inch of the screen (GetDeviceCaps LOGPIXELSX); 96 without a screen.
int ScreenDpiX();

// Clipboard text (UTF-8). Setting empties the clipboard first.
void SetClipboardText(const std::string& text);
std::string GetClipboardText();

} // namespace platform
