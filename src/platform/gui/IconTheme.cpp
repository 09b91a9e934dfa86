// Icons from the desktop theme, with Breeze and Adwaita standing in when no desktop set one.
#include "platform/gui/IconTheme.h"
#include "platform/Desktop.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QStandardPaths>

namespace platform::detail {

namespace {

// A theme counts as installed when a search path holds a folder of its name with an index.theme,
// so AddSearchPaths has to run before this is asked.
bool ThemeExists(const QString& name)
{
    for (const QString& dir : QIcon::themeSearchPaths())
        if (QFileInfo::exists(dir + QLatin1Char('/') + name + QStringLiteral("/index.theme")))
            return true;
    return false;
}

void AddSearchPaths()
{
    QStringList paths = QIcon::themeSearchPaths();
    QStringList wanted = QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, QStringLiteral("icons"),
                                                   QStandardPaths::LocateDirectory);
    wanted << QDir::homePath() + QStringLiteral("/.icons") << QStringLiteral("/usr/share/icons");
    // Paths already set keep their place ahead of the added ones; a folder is appended only when
    // it exists and is not yet listed.
    for (const QString& dir : wanted)
        if (!paths.contains(dir) && QFileInfo(dir).isDir())
            paths << dir;
    QIcon::setThemeSearchPaths(paths);
}

// Reads each pixel as a 32-bit QRgb, so it needs an image in the format ToCanvas returns.
bool IsFullyTransparent(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(line[x]) != 0)
                return false;
    }
    return true;
}

// Themes may hand back a smaller picture than asked for; centre it on a canvas of full size so
// every icon of a list has the same geometry.
QImage ToCanvas(const QPixmap& pixmap, int size)
{
    QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // With a ratio other than 1, drawImage would scale the picture by it and the centring below,
    // reckoned in pixels, would be off.
    image.setDevicePixelRatio(1.0);
    if (image.width() == size && image.height() == size)
        return image;
    // Only larger pictures are scaled. With size 32, a 48 x 24 picture becomes 32 x 16 and is
    // drawn at (0, 8).
    if (image.width() > size || image.height() > size)
        image = image.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QImage canvas(size, size, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    QPainter p(&canvas);
    p.drawImage((size - image.width()) / 2, (size - image.height()) / 2, image);
    return canvas;
}

} // namespace

void EnsureIconTheme()
{
    static bool chosen = false;
    if (chosen || !HasGuiApplication())
        return;
    // Set only after the application check, so a call made too early leaves the choice open for a
    // later one.
    chosen = true;
    AddSearchPaths();
    QString theme = QIcon::themeName();
    // A theme of hicolor counts as none chosen. When neither candidate is installed, the theme
    // name stays as it was.
    if (theme.isEmpty() || theme == QLatin1String("hicolor") || !ThemeExists(theme)) {
        for (const char* candidate : {"breeze", "Adwaita"}) {
            if (ThemeExists(QLatin1String(candidate))) {
                theme = QLatin1String(candidate);
                QIcon::setThemeName(theme);
                break;
            }
        }
    }
    // Breeze and Adwaita both inherit hicolor; Adwaita behind Breeze catches the names
    // Breeze lacks.
    const QString fallback = QIcon::fallbackThemeName();
    // A fallback other than hicolor is kept. Adwaita as the main theme falls back to hicolor,
    // since falling back to itself would find nothing new.
    if (fallback.isEmpty() || fallback == QLatin1String("hicolor"))
        QIcon::setFallbackThemeName(theme == QLatin1String("Adwaita") ? QStringLiteral("hicolor")
                                                                      : QStringLiteral("Adwaita"));
}

QImage RenderThemeIcon(const std::vector<std::string>& names, int size)
{
    if (!HasGuiApplication())
        return {};
    for (const std::string& name : names) {
        const QString qname = QString::fromStdString(name);
        if (!QIcon::hasThemeIcon(qname))
            continue;
        // The ratio of 1.0 asks for size in real pixels, whatever the scaling of the screen.
        const QPixmap pixmap = QIcon::fromTheme(qname).pixmap(QSize(size, size), 1.0);
        if (pixmap.isNull())
            continue;
        QImage image = ToCanvas(pixmap, size);
        // An entirely transparent picture counts as missing, so the next name is tried; after the
        // last name the null image tells Rasterise to paint a fallback.
        if (!IsFullyTransparent(image))
            return image;
    }
    return {};
}

} // namespace platform::detail
