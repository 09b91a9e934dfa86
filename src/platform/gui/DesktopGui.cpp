// The desktop's answers from a running GUI application: the palette, the primary screen, the
// clipboard and the default font; and the conversions between stored colours and Qt's.
#include "platform/Desktop.h"
#include "platform/detail/GuiDesktop.h"

#include <QClipboard>
#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPalette>
#include <QScreen>

#include <cmath>

namespace platform {

namespace {

// Each index's palette role; the captions and menus take the roles Qt draws them with.
std::optional<QColor> PaletteColour(const QPalette& palette, int which)
{
    // Asks for the Active group explicitly, so the answer does not depend on which window has the
    // focus.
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
    // Greyed text has no role of its own; it is the normal text role in the Disabled group.
    case COLOR_GRAYTEXT: return palette.color(QPalette::Disabled, QPalette::Text);
    case COLOR_BTNTEXT: return active(QPalette::ButtonText);
    case COLOR_INACTIVECAPTIONTEXT: return palette.color(QPalette::Disabled, QPalette::WindowText);
    case COLOR_3DHILIGHT: return active(QPalette::Light);
    case COLOR_3DDKSHADOW: return active(QPalette::Shadow);
    case COLOR_3DLIGHT: return active(QPalette::Midlight);
    case COLOR_INFOTEXT: return active(QPalette::ToolTipText);
    case COLOR_INFOBK: return active(QPalette::ToolTipBase);
    case COLOR_HOTLIGHT: return active(QPalette::Link);
    // Same role as COLOR_ACTIVECAPTION, so a caption gradient drawn between the two comes out
    // flat. The inactive pair shares Mid in the same way.
    case COLOR_GRADIENTACTIVECAPTION: return active(QPalette::Highlight);
    case COLOR_GRADIENTINACTIVECAPTION: return active(QPalette::Mid);
    case COLOR_MENUHILIGHT: return active(QPalette::Highlight);
    case COLOR_MENUBAR: return active(QPalette::Window);
    }
    // An index outside the list is passed on by SysColour as "no answer", not as black.
    return std::nullopt;
}

// Holds no state: each call asks QGuiApplication afresh, so a changed palette, screen or font
// shows up in the next answer. That is also why one const object can serve the whole process.
class QtDesktop final : public detail::GuiDesktop {
public:
    // The cast tells a GUI application from a plain QCoreApplication, which has no palette, screen
    // or clipboard. It also gives null when there is no application at all.
    bool Running() const override { return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr; }

    std::optional<Colour> SysColour(int which) const override
    {
        const std::optional<QColor> colour = PaletteColour(QGuiApplication::palette(), which);
        return colour ? std::optional<Colour>(FromQColor(*colour)) : std::nullopt;
    }

    std::optional<std::pair<int, int>> ScreenSize() const override
    {
        const QScreen* screen = QGuiApplication::primaryScreen();
        if (!screen)
            return std::nullopt;
        // Qt gives this size in device-independent pixels, which are fewer than the physical ones
        // on a scaled screen.
        return std::pair{screen->size().width(), screen->size().height()};
    }

    int ScreenDpiX() const override
    {
        const QScreen* screen = QGuiApplication::primaryScreen();
        // 0 means there is no screen. Rounding matters because Qt's value is fractional: 95.9
        // becomes 96, where a plain cast would give 95.
        return screen ? static_cast<int>(std::lround(screen->logicalDotsPerInchX())) : 0;
    }

    void SetClipboardText(const std::string& text) const override
    {
        QClipboard* clipboard = QGuiApplication::clipboard();
        clipboard->clear();
        // The length is passed along, so text with a NUL inside is not cut short there.
        clipboard->setText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    }

    std::string ClipboardText() const override { return QGuiApplication::clipboard()->text().toStdString(); }

    int DefaultFontTextWidth(const std::string& text) const override
    {
        // A default-constructed QFont is the application's default font. The advance is the
        // distance to where following text would start, which can differ from the width of the
        // inked area.
        const QFontMetrics metrics{QFont()};
        return metrics.horizontalAdvance(QString::fromStdString(text));
    }
};

} // namespace

void InstallGuiDesktop()
{
    // Static because SetGuiDesktop is handed a pointer; the object must outlive this call. Calling
    // again passes the same object.
    static const QtDesktop desktop;
    detail::SetGuiDesktop(&desktop);
}

QColor ToQColor(Colour colour)
{
    // The channels are split only after ResolveColour has run. Red is the lowest byte: 0x00FF8000
    // gives red 0, green 128, blue 255.
    colour = ResolveColour(colour);
    return QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                  static_cast<int>((colour >> 16) & 0xFF));
}

Colour FromQColor(const QColor& colour)
{
    // Converts a colour held as HSV or CMYK before its channels are read. Alpha is dropped: (255,
    // 128, 0) gives 0x000080FF at any opacity.
    const QColor rgb = colour.toRgb();
    return static_cast<Colour>(rgb.red()) | (static_cast<Colour>(rgb.green()) << 8) |
           (static_cast<Colour>(rgb.blue()) << 16);
}

void SetClipboardImage(const QImage& image)
{
    // The clipboard belongs to the application object, so without one the call does nothing and
    // reports nothing.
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
    // Null as well when the clipboard holds no image, so callers cannot tell that from a missing
    // application.
    return QGuiApplication::clipboard()->image();
}

} // namespace platform
