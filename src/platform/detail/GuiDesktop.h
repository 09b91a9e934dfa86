#pragma once
// What only a GUI application can tell: the palette, the screen, the clipboard and the
// default font. The GUI half of this layer (vx_platform_gui) installs its answers at start
// (InstallGuiDesktop); a program that links no GUI library, as the engine tool's core, has
// none, and the desktop functions answer as a process without a screen does.
#include "platform/Desktop.h"

#include <optional>
#include <string>

namespace platform::detail {

class GuiDesktop {
public:
    virtual ~GuiDesktop() = default;
    // Whether the process has a GUI application object now.
    virtual bool Running() const = 0;
    // The palette's colour for a system colour index; nothing for an index Windows lacks.
    virtual std::optional<Colour> SysColour(int which) const = 0;
    // The primary screen's size in pixels; nothing without a screen.
    virtual std::optional<std::pair<int, int>> ScreenSize() const = 0;
    // The primary screen's horizontal dots per inch; 0 when unknown.
    virtual int ScreenDpiX() const = 0;
    virtual void SetClipboardText(const std::string& text) const = 0;
    virtual std::string ClipboardText() const = 0;
    // Pixel width of a text in the application's default font.
    virtual int DefaultFontTextWidth(const std::string& text) const = 0;
};

// Installed once, before the first window; the object lives for the whole run.
void SetGuiDesktop(const GuiDesktop* desktop);
// The installed answers while a GUI application object exists; null otherwise.
const GuiDesktop* ActiveGuiDesktop();

} // namespace platform::detail
