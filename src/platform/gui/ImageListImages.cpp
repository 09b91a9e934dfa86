// The system image lists' icons, rasterised from the theme (or painted) on first use.
#include "platform/ShellInfo.h"
#include "platform/detail/IconRegistry.h"
#include "platform/gui/IconTheme.h"

#include <QImage>

#include <vector>

namespace platform {

namespace {

// Rasterised icons per size, filled when an icon is first drawn or asked for.
struct ImageCache {
    std::vector<QImage> small;
    std::vector<QImage> large;
    std::vector<QImage>& of(IconSize size) { return size == IconSize::Large ? large : small; }
};

ImageCache& TheImageCache()
{
    static ImageCache cache;
    return cache;
}

QImage Rasterise(const detail::IconEntry& entry, int pixels)
{
    detail::EnsureIconTheme();
    QImage image = detail::RenderThemeIcon(entry.themeNames, pixels);
    if (image.isNull())
        image = detail::PaintFallbackIcon(entry.shape, pixels);
    return image;
}

} // namespace

QImage ImageListImage(IconSize size, int index)
{
    const int pixels = static_cast<int>(size);
    if (index < 0) {
        QImage blank(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
        blank.fill(Qt::transparent);
        return blank;
    }
    if (index >= detail::IconCount())
        index = detail::IconFile;
    std::vector<QImage>& images = TheImageCache().of(size);
    if (images.size() <= static_cast<std::size_t>(index))
        images.resize(static_cast<std::size_t>(index) + 1);
    QImage& slot = images[static_cast<std::size_t>(index)];
    if (slot.isNull())
        slot = Rasterise(detail::IconEntryAt(index), pixels);
    return slot;
}

} // namespace platform
