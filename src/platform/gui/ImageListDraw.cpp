// ImageList_Draw on a QPainter: mask, shortcut overlay and the selected (blended) look.
#include "platform/Desktop.h"
#include "platform/ShellInfo.h"
#include "platform/detail/IconRegistry.h"

#include <QColor>
#include <QImage>
#include <QPainter>

namespace platform {

namespace {

// The shortcut emblem sits in the bottom-left corner over a good half of the icon, as the
// shell's arrow does, so it stays readable at 16 pixels.
void DrawShortcutOverlay(QImage& image, IconSize size)
{
    const int pixels = static_cast<int>(size);
    const int emblemSize = pixels * 5 / 8;
    const QImage emblem = ImageListImage(size, detail::IconLinkEmblem)
                              .scaled(emblemSize, emblemSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QPainter p(&image);
    p.drawImage(0, pixels - emblem.height(), emblem);
}

// Mixes the highlight colour into the opaque pixels only, so the transparent surround stays
// transparent; the image is premultiplied, hence the colour is weighted by each pixel's alpha.
void BlendWithHighlight(QImage& image, const QColor& highlight, int percent)
{
    const int hr = highlight.red(), hg = highlight.green(), hb = highlight.blue();
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb px = line[x];
            const int a = qAlpha(px);
            if (a == 0)
                continue;
            const auto mix = [&](int c, int h) { return (c * (100 - percent) + (h * a / 255) * percent) / 100; };
            line[x] = qRgba(mix(qRed(px), hr), mix(qGreen(px), hg), mix(qBlue(px), hb), a);
        }
    }
}

int BlendPercent(std::uint32_t style)
{
    if (style & ILD_BLEND50)
        return 50;
    if (style & ILD_BLEND25)
        return 25;
    return 0;
}

} // namespace

void ImageListDraw(std::intptr_t list, int index, QPainter& painter, int x, int y, std::uint32_t style,
                   const QColor& highlight)
{
    if (index < 0)
        return;
    const IconSize size = ImageListSize(list);
    QImage image = ImageListImage(size, index).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (((style & ILD_OVERLAYMASK) >> 8) == 2)
        DrawShortcutOverlay(image, size);
    if (const int percent = BlendPercent(style))
        BlendWithHighlight(image, highlight, percent);
    if (!(style & ILD_TRANSPARENT))
        painter.fillRect(x, y, image.width(), image.height(), ToQColor(GetSysColor(COLOR_WINDOW)));
    painter.drawImage(x, y, image);
}

} // namespace platform
