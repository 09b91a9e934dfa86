#pragma once
// The desktop's clipboard, screen density, system colours and metrics.
#include <cstdint>
#include <string>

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

enum SysMetric {
    SM_CXVSCROLL,  // width of a vertical scroll bar
    SM_CYHSCROLL,  // height of a horizontal scroll bar
    SM_CXHTHUMB,   // width of a horizontal thumb
    SM_CYVTHUMB,   // height of a vertical thumb
    SM_CXSCREEN,
    SM_CYSCREEN,
};
int GetSystemMetrics(SysMetric which);

// Horizontal dots per inch of the screen (GetDeviceCaps LOGPIXELSX); 96 without a screen.
int ScreenDpiX();

// Clipboard text (UTF-8). Setting empties the clipboard first.
void SetClipboardText(const std::string& text);
std::string GetClipboardText();

} // namespace platform
