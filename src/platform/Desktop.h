#pragma once
// The desktop's clipboard, screen density, system colours and metrics.
#include <cstdint>
#include <optional>
#include <string>

class QColor;

class QImage;

namespace platform {

// Colours are 0x00BBGGRR as Windows keeps them.
using Colour = std::uint32_t;

// The system colour indexes, numbered as Windows numbers them: a stored colour reference
// 0x80000000 | index (what a settings file holds for "the button face") names one of them.
enum SysColour {
    COLOR_SCROLLBAR = 0,
    COLOR_BACKGROUND = 1,
    COLOR_ACTIVECAPTION = 2,
    COLOR_INACTIVECAPTION = 3,
    COLOR_MENU = 4,
    COLOR_WINDOW = 5,
    COLOR_WINDOWFRAME = 6,
    COLOR_MENUTEXT = 7,
    COLOR_WINDOWTEXT = 8,
    COLOR_CAPTIONTEXT = 9,
    COLOR_ACTIVEBORDER = 10,
    COLOR_INACTIVEBORDER = 11,
    COLOR_APPWORKSPACE = 12,
    COLOR_HIGHLIGHT = 13,
    COLOR_HIGHLIGHTTEXT = 14,
    COLOR_BTNFACE = 15,
    COLOR_BTNSHADOW = 16,
    COLOR_GRAYTEXT = 17,
    COLOR_BTNTEXT = 18,
    COLOR_INACTIVECAPTIONTEXT = 19,
    COLOR_3DHILIGHT = 20,
    COLOR_3DDKSHADOW = 21,
    COLOR_3DLIGHT = 22,
    COLOR_INFOTEXT = 23,
    COLOR_INFOBK = 24,
    COLOR_HOTLIGHT = 26,
    COLOR_GRADIENTACTIVECAPTION = 27,
    COLOR_GRADIENTINACTIVECAPTION = 28,
    COLOR_MENUHILIGHT = 29,
    COLOR_MENUBAR = 30,
};

// GetSysColor from the application palette (dark themes work). An index Windows does not
// know gives 0, as there.
Colour GetSysColor(SysColour which);

// A colour as stored (settings, BackColor, colSelRow) -> the RGB colour to paint with: a
// system colour reference (high bit set, 0x8000000F the button face) is looked up with
// GetSysColor now, so it follows the palette; any other value is its low 24 bits.
inline constexpr Colour kSystemColourFlag = 0x80000000u;
inline bool IsSystemColour(Colour colour) { return (colour & 0xFF000000u) == kSystemColourFlag; }
Colour ResolveColour(Colour colour);

// 0x00BBGGRR <-> Qt colours (opaque). ToQColor resolves a system colour reference first.
// These and the clipboard's pictures are defined by the GUI half (vx_platform_gui).
QColor ToQColor(Colour colour);
Colour FromQColor(const QColor& colour);

enum SysMetric {
    SM_CXVSCROLL, // width of a vertical scroll bar
    SM_CYHSCROLL, // height of a horizontal scroll bar
    SM_CXHTHUMB,  // width of a horizontal thumb
    SM_CYVTHUMB,  // height of a vertical thumb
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

// True when the process has a GUI application object and links the GUI half, which installed
// its answers (InstallGuiDesktop); a plain core application (the engine tool's commands that
// paint nothing) has no screen, palette, clipboard or icon theme.
bool HasGuiApplication();
// Installs the GUI half's answers; called once at start by every program that links it.
void InstallGuiDesktop();

// Pixel width of a text in the GUI application's default font; nothing without one.
std::optional<int> DefaultFontTextWidth(const std::string& text);

// Clipboard text (UTF-8). Setting empties the clipboard first.
void SetClipboardText(const std::string& text);
std::string GetClipboardText();
// A picture on the clipboard as a bitmap (what a picture box's image gives); null when the
// clipboard holds none.
void SetClipboardImage(const QImage& image);
QImage GetClipboardImage();

} // namespace platform
