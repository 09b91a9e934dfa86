// System colours and metrics from the Qt palette and screen; the clipboard.
#include "Desktop.h"

#include <QClipboard>
#include <QColor>
#include <QGuiApplication>
#include <QPalette>
#include <QScreen>

#include <atomic>
#include <cmath>

namespace platform {

namespace {

std::atomic<int> g_scrollBarExtent{0};

QColor PaletteColour(const QPalette& palette, SysColour which)
{
    switch (which) {
    case COLOR_WINDOW: return palette.color(QPalette::Active, QPalette::Base);
    case COLOR_WINDOWTEXT: return palette.color(QPalette::Active, QPalette::Text);
    case COLOR_BTNFACE: return palette.color(QPalette::Active, QPalette::Button);
    case COLOR_BTNTEXT: return palette.color(QPalette::Active, QPalette::ButtonText);
    case COLOR_BTNSHADOW: return palette.color(QPalette::Active, QPalette::Dark);
    case COLOR_HIGHLIGHT: return palette.color(QPalette::Active, QPalette::Highlight);
    case COLOR_HIGHLIGHTTEXT: return palette.color(QPalette::Active, QPalette::HighlightedText);
    case COLOR_GRAYTEXT: return palette.color(QPalette::Disabled, QPalette::Text);
    case COLOR_3DHILIGHT: return palette.color(QPalette::Active, QPalette::Light);
    case COLOR_3DLIGHT: return palette.color(QPalette::Active, QPalette::Midlight);
    case COLOR_3DDKSHADOW: return palette.color(QPalette::Active, QPalette::Shadow);
    }
    return palette.color(QPalette::Active, QPalette::Base);
}

// The classic Windows colours, for runs without a GUI application (tools, early start-up).
Colour ClassicColour(SysColour which)
{
    switch (which) {
    case COLOR_WINDOW: return 0xFFFFFF;
    case COLOR_WINDOWTEXT: return 0x000000;
    case COLOR_BTNFACE: return 0xC0C0C0;
    case COLOR_BTNTEXT: return 0x000000;
    case COLOR_BTNSHADOW: return 0x808080;
    case COLOR_HIGHLIGHT: return 0x800000;
    case COLOR_HIGHLIGHTTEXT: return 0xFFFFFF;
    case COLOR_GRAYTEXT: return 0x808080;
    case COLOR_3DHILIGHT: return 0xFFFFFF;
    case COLOR_3DLIGHT: return 0xDFDFDF;
    case COLOR_3DDKSHADOW: return 0x000000;
    }
    return 0xFFFFFF;
}

QScreen* PrimaryScreen()
{
    return QGuiApplication::instance() ? QGuiApplication::primaryScreen() : nullptr;
}

int ScrollBarExtent()
{
    const int supplied = g_scrollBarExtent.load();
    if (supplied > 0)
        return supplied;
    return static_cast<int>(std::lround(17.0 * ScreenDpiX() / 96.0));
}

} // namespace

QColor ToQColor(Colour colour)
{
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
    if (!QGuiApplication::instance())
        return ClassicColour(which);
    return FromQColor(PaletteColour(QGuiApplication::palette(), which));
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
    if (!QGuiApplication::instance())
        return;
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

std::string GetClipboardText()
{
    if (!QGuiApplication::instance())
        return {};
    return QGuiApplication::clipboard()->text().toStdString();
}

} // namespace platform
