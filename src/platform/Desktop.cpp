// System colours and metrics from the Qt palette and screen; the clipboard.
#include "Desktop.h"

#include <QClipboard>
#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QPalette>
#include <QScreen>

#include <atomic>
#include <cmath>
#include <optional>

namespace platform {

namespace {

std::atomic<int> g_scrollBarExtent{0};

// Each index's palette role; the captions and menus take the roles Qt draws them with.
std::optional<QColor> PaletteColour(const QPalette& palette, int which)
{
    const auto active = [&](QPalette::ColorRole role) { return palette.color(QPalette::Active, role); };
    switch (which) {
    case COLOR_SCROLLBAR: return active(QPalette::Button);
    case COLOR_BACKGROUND: return active(QPalette::Dark);
    case COLOR_ACTIVECAPTION: return active(QPalette::Highlight);
    case COLOR_INACTIVECAPTION: return active(QPalette::Mid);
    case COLOR_MENU: return active(QPalette::Window);
    case COLOR_WINDOW: return active(QPalette::Base);
    case COLOR_WINDOWFRAME: return active(QPalette::Shadow);
    case COLOR_MENUTEXT: return active(QPalette::WindowText);
    case COLOR_WINDOWTEXT: return active(QPalette::Text);
    case COLOR_CAPTIONTEXT: return active(QPalette::HighlightedText);
    case COLOR_ACTIVEBORDER: return active(QPalette::Button);
    case COLOR_INACTIVEBORDER: return active(QPalette::Button);
    case COLOR_APPWORKSPACE: return active(QPalette::Dark);
    case COLOR_HIGHLIGHT: return active(QPalette::Highlight);
    case COLOR_HIGHLIGHTTEXT: return active(QPalette::HighlightedText);
    case COLOR_BTNFACE: return active(QPalette::Button);
    case COLOR_BTNSHADOW: return active(QPalette::Dark);
    case COLOR_GRAYTEXT: return palette.color(QPalette::Disabled, QPalette::Text);
    case COLOR_BTNTEXT: return active(QPalette::ButtonText);
    case COLOR_INACTIVECAPTIONTEXT: return palette.color(QPalette::Disabled, QPalette::WindowText);
    case COLOR_3DHILIGHT: return active(QPalette::Light);
    case COLOR_3DDKSHADOW: return active(QPalette::Shadow);
    case COLOR_3DLIGHT: return active(QPalette::Midlight);
    case COLOR_INFOTEXT: return active(QPalette::ToolTipText);
    case COLOR_INFOBK: return active(QPalette::ToolTipBase);
    case COLOR_HOTLIGHT: return active(QPalette::Link);
    case COLOR_GRADIENTACTIVECAPTION: return active(QPalette::Highlight);
    case COLOR_GRADIENTINACTIVECAPTION: return active(QPalette::Mid);
    case COLOR_MENUHILIGHT: return active(QPalette::Highlight);
    case COLOR_MENUBAR: return active(QPalette::Window);
    }
    return std::nullopt;
}

// The classic Windows colours, for runs without a GUI application (tools, early start-up).
std::optional<Colour> ClassicColour(int which)
{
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
    return std::nullopt;
}

QScreen* PrimaryScreen() { return HasGuiApplication() ? QGuiApplication::primaryScreen() : nullptr; }

int ScrollBarExtent()
{
    const int supplied = g_scrollBarExtent.load();
    if (supplied > 0)
        return supplied;
    return static_cast<int>(std::lround(17.0 * ScreenDpiX() / 96.0));
}

} // namespace

bool HasGuiApplication() { return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr; }

QColor ToQColor(Colour colour)
{
    colour = ResolveColour(colour);
    return QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                  static_cast<int>((colour >> 16) & 0xFF));
}

Colour FromQColor(const QColor& colour)
{
    const QColor rgb = colour.toRgb();
    return static_cast<Colour>(rgb.red()) | (static_cast<Colour>(rgb.green()) << 8) |
           (static_cast<Colour>(rgb.blue()) << 16);
}

Colour GetSysColor(SysColour which)
{
    if (!HasGuiApplication())
        return ClassicColour(which).value_or(0);
    const std::optional<QColor> colour = PaletteColour(QGuiApplication::palette(), which);
    return colour ? FromQColor(*colour) : 0;
}

Colour ResolveColour(Colour colour)
{
    if (!IsSystemColour(colour))
        return colour & 0x00FFFFFFu;
    const Colour index = colour & 0x00FFFFFFu;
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
    case SM_CXSCREEN:
        if (QScreen* screen = PrimaryScreen())
            return screen->size().width();
        return 1024;
    case SM_CYSCREEN:
        if (QScreen* screen = PrimaryScreen())
            return screen->size().height();
        return 768;
    }
    return 0;
}

int ScreenDpiX()
{
    if (QScreen* screen = PrimaryScreen()) {
        const int dpi = static_cast<int>(std::lround(screen->logicalDotsPerInchX()));
        if (dpi > 0)
            return dpi;
    }
    return 96;
}

void SetClipboardText(const std::string& text)
{
    if (!HasGuiApplication())
        return;
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

std::string GetClipboardText()
{
    if (!HasGuiApplication())
        return {};
    return QGuiApplication::clipboard()->text().toStdString();
}

void SetClipboardImage(const QImage& image)
{
    if (!QGuiApplication::instance())
        return;
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setImage(image);
}

QImage GetClipboardImage()
{
    if (!QGuiApplication::instance())
        return {};
    return QGuiApplication::clipboard()->image();
}

} // namespace platform
