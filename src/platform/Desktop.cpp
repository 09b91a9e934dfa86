// System colours and metrics, the screen's density and the clipboard's text: the GUI half's
// answers when a GUI application runs, else those of a classic desktop without a screen.
#include "Desktop.h"
#include "detail/GuiDesktop.h"

#include <atomic>
#include <cmath>
#include <optional>

namespace platform {

namespace detail {

namespace {
// Null until SetGuiDesktop is called. The pointer is not owned and nothing here deletes it, so the
// object must outlive its last use.
std::atomic<const GuiDesktop*> g_guiDesktop{nullptr};
} // namespace

void SetGuiDesktop(const GuiDesktop* desktop) { g_guiDesktop.store(desktop); }

// An installed but not running GUI counts as absent. The functions below ask again on each call,
// so their answers change when the GUI application starts or ends.
const GuiDesktop* ActiveGuiDesktop()
{
    const GuiDesktop* desktop = g_guiDesktop.load();
    return desktop && desktop->Running() ? desktop : nullptr;
}

} // namespace detail

namespace {

// 0 means that no extent was supplied and ScrollBarExtent works out the default.
std::atomic<int> g_scrollBarExtent{0};

// The classic Windows colours, for runs without a GUI application (tools, early start-up).
std::optional<Colour> ClassicColour(int which)
{
    // The values are 0x00BBGGRR, blue in the high byte: 0x800000 is dark blue, 0x808000 teal and
    // 0xE1FFFF pale yellow.
    switch (which) {
    case COLOR_SCROLLBAR: return 0xC8C8C8;
    case COLOR_BACKGROUND: return 0x808000;
    case COLOR_ACTIVECAPTION: return 0x800000;
    case COLOR_INACTIVECAPTION: return 0x808080;
    case COLOR_MENU: return 0xC0C0C0;
    case COLOR_WINDOW: return 0xFFFFFF;
    case COLOR_WINDOWFRAME: return 0x000000;
    case COLOR_MENUTEXT: return 0x000000;
    case COLOR_WINDOWTEXT: return 0x000000;
    case COLOR_CAPTIONTEXT: return 0xFFFFFF;
    case COLOR_ACTIVEBORDER: return 0xC0C0C0;
    case COLOR_INACTIVEBORDER: return 0xC0C0C0;
    case COLOR_APPWORKSPACE: return 0x808080;
    case COLOR_HIGHLIGHT: return 0x800000;
    case COLOR_HIGHLIGHTTEXT: return 0xFFFFFF;
    case COLOR_BTNFACE: return 0xC0C0C0;
    case COLOR_BTNSHADOW: return 0x808080;
    case COLOR_GRAYTEXT: return 0x808080;
    case COLOR_BTNTEXT: return 0x000000;
    case COLOR_INACTIVECAPTIONTEXT: return 0xC0C0C0;
    case COLOR_3DHILIGHT: return 0xFFFFFF;
    case COLOR_3DDKSHADOW: return 0x000000;
    case COLOR_3DLIGHT: return 0xDFDFDF;
    case COLOR_INFOTEXT: return 0x000000;
    case COLOR_INFOBK: return 0xE1FFFF;
    case COLOR_HOTLIGHT: return 0x800000;
    case COLOR_GRADIENTACTIVECAPTION: return 0xD08410;
    case COLOR_GRADIENTINACTIVECAPTION: return 0xB5B5B5;
    case COLOR_MENUHILIGHT: return 0x800000;
    case COLOR_MENUBAR: return 0xC0C0C0;
    }
    // Also reached for index 25, which lies inside the range ResolveColour accepts but has no name
    // in the enumeration.
    return std::nullopt;
}

int ScrollBarExtent()
{
    const int supplied = g_scrollBarExtent.load();
    if (supplied > 0)
        return supplied;
    // At 144 dots per inch this is 17 * 144 / 96 = 25.5, which lround takes to 26.
    return static_cast<int>(std::lround(17.0 * ScreenDpiX() / 96.0));
}

// Nothing comes back without a GUI, and a running GUI may also have no size to give;
// GetSystemMetrics answers 1024 by 768 in both cases.
std::optional<std::pair<int, int>> ScreenSize()
{
    const detail::GuiDesktop* gui = detail::ActiveGuiDesktop();
    return gui ? gui->ScreenSize() : std::nullopt;
}

} // namespace

bool HasGuiApplication() { return detail::ActiveGuiDesktop() != nullptr; }

Colour GetSysColor(SysColour which)
{
    // While a GUI runs, an index it does not know gives 0 and not the classic colour, so the two
    // schemes do not mix.
    if (const detail::GuiDesktop* gui = detail::ActiveGuiDesktop())
        return gui->SysColour(which).value_or(0);
    return ClassicColour(which).value_or(0);
}

Colour ResolveColour(Colour colour)
{
    // The top byte must be exactly 0x80 for a reference. 0x12345678 is therefore a plain colour
    // and becomes 0x345678.
    if (!IsSystemColour(colour))
        return colour & 0x00FFFFFFu;
    const Colour index = colour & 0x00FFFFFFu;
    // 0x8000000F gives index 15, the button face; 0x800000FF gives 255, which is past the last
    // index and yields 0. The check comes before the cast, so no out-of-range number reaches
    // GetSysColor.
    return index <= COLOR_MENUBAR ? GetSysColor(static_cast<SysColour>(index)) : 0;
}

void SetScrollBarExtent(int pixels) { g_scrollBarExtent.store(pixels > 0 ? pixels : 0); }

int GetSystemMetrics(SysMetric which)
{
    switch (which) {
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
    case SM_CXHTHUMB:
    case SM_CYVTHUMB: return ScrollBarExtent();
    case SM_CXSCREEN: return ScreenSize().value_or(std::pair{1024, 768}).first;
    case SM_CYSCREEN: return ScreenSize().value_or(std::pair{1024, 768}).second;
    }
    return 0;
}

int ScreenDpiX()
{
    const detail::GuiDesktop* gui = detail::ActiveGuiDesktop();
    const int dpi = gui ? gui->ScreenDpiX() : 0;
    // A density of 0 or less from the GUI is replaced as well, so sizes scaled by this value do
    // not collapse to zero.
    return dpi > 0 ? dpi : 96;
}

std::optional<int> DefaultFontTextWidth(const std::string& text)
{
    const detail::GuiDesktop* gui = detail::ActiveGuiDesktop();
    return gui ? std::optional<int>(gui->DefaultFontTextWidth(text)) : std::nullopt;
}

void SetClipboardText(const std::string& text)
{
    // Without a running GUI the text is dropped, and GetClipboardText then returns an empty string
    // even straight after a set.
    if (const detail::GuiDesktop* gui = detail::ActiveGuiDesktop())
        gui->SetClipboardText(text);
}

std::string GetClipboardText()
{
    const detail::GuiDesktop* gui = detail::ActiveGuiDesktop();
    return gui ? gui->ClipboardText() : std::string();
}

} // namespace platform
