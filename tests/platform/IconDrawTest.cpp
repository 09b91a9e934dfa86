/*
 * Draws shell icons into images in memory and compares them pixel by pixel with the stored icons.
 * DrawOnRed paints one entry on a red square through ImageListDraw, and ImageListImage supplies
 * the plain icon, whose alpha tells where background, icon or blended colour must appear. The
 * folder icon is the usual sample, its index looked up through SHGetFileInfo. The last tests cover
 * out-of-range indexes, visible pixels in built-in and painted icons, and the step from a missing
 * theme name to its fallback.
 */
#include "platform/Desktop.h"
#include "platform/ShellInfo.h"
#include "platform/WinTypes.h"
#include "platform/detail/IconRegistry.h"
#include "platform/gui/IconTheme.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <cstdlib>

using namespace platform;

namespace {

const QColor kRed(255, 0, 0);
const QColor kHighlight(0, 0, 255);

// SHGFI_USEFILEATTRIBUTES makes the lookup go by the attribute passed in, so C:\f need not exist.
int FolderIndex()
{
    ShellFileInfo info;
    SHGetFileInfo("C:\\f", FILE_ATTRIBUTE_DIRECTORY, info,
                  SHGFI_SYSICONINDEX | SHGFI_SMALLICON | SHGFI_USEFILEATTRIBUTES);
    return info.iconIndex;
}

// The value of an IconSize is its side in pixels, so the icon at 0,0 fills the whole target. Red
// that remains afterwards marks places the draw did not touch.
QImage DrawOnRed(int index, std::uint32_t style, IconSize size = IconSize::Small)
{
    const int pixels = static_cast<int>(size);
    QImage target(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    target.fill(kRed);
    QPainter painter(&target);
    ImageListDraw(ImageListHandle(size), index, painter, 0, 0, style, kHighlight);
    // The painter must let go of the image before it is returned.
    painter.end();
    return target;
}

int CountPixelsWithAlpha(const QImage& image, int alpha)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += qAlpha(image.pixel(x, y)) == alpha;
    return n;
}
int CountOpaque(const QImage& image) { return CountPixelsWithAlpha(image, 255); }
// Counts pixels that are at least half opaque, so an icon made mostly of soft edges still
// registers where CountOpaque might find nothing.
int CountVisible(const QImage& image)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += qAlpha(image.pixel(x, y)) >= 128;
    return n;
}
int CountTransparent(const QImage& image) { return CountPixelsWithAlpha(image, 0); }

// Adds up how far the colours are from kHighlight, channel by channel, but just where the icon is
// fully opaque. A pure red pixel adds 255 + 0 + 255 = 510 and a highlight pixel adds 0. Both
// images must have the same size.
int DistanceToHighlight(const QImage& image, const QImage& icon)
{
    long total = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(icon.pixel(x, y)) == 255) {
                const QColor c = image.pixelColor(x, y);
                total += std::abs(c.red() - kHighlight.red()) + std::abs(c.green() - kHighlight.green()) +
                         std::abs(c.blue() - kHighlight.blue());
            }
    return static_cast<int>(total);
}

// QRect's bottom() and right() are the last row and column inside the rectangle, hence the <= in
// both loops. The rectangle must lie within both images.
bool RegionEqual(const QImage& a, const QImage& b, const QRect& r)
{
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                return false;
    return true;
}

} // namespace

TEST(IconDraw, TransparentDrawKeepsBackgroundOnlyWhereIconIsTransparent)
{
    const int index = FolderIndex();
    const QImage icon = ImageListImage(IconSize::Small, index);
    ASSERT_GT(CountOpaque(icon), 0);
    ASSERT_GT(CountTransparent(icon), 0) << "a folder icon has a transparent surround";
    const QImage drawn = DrawOnRed(index, ILD_TRANSPARENT);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            // Pixels with partial alpha are not compared, since their colour is a mixture of icon
            // and background.
            const int a = qAlpha(icon.pixel(x, y));
            if (a == 0) {
                EXPECT_EQ(drawn.pixelColor(x, y), kRed) << x << "," << y;
            } else if (a == 255) {
                EXPECT_EQ(drawn.pixel(x, y), icon.pixel(x, y)) << x << "," << y;
            }
        }
}

TEST(IconDraw, OpaqueDrawPutsTheWindowColourBehindTheIcon)
{
    const int index = FolderIndex();
    const QImage icon = ImageListImage(IconSize::Small, index);
    const QImage drawn = DrawOnRed(index, ILD_NORMAL);
    // ILD_NORMAL fills in the window colour first, so the red must be gone wherever the icon is
    // transparent.
    const QColor window = ToQColor(GetSysColor(COLOR_WINDOW));
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            if (qAlpha(icon.pixel(x, y)) == 0) {
                EXPECT_EQ(drawn.pixelColor(x, y), window) << x << "," << y;
            }
}

TEST(IconDraw, BlendingMovesOpaquePixelsTowardHighlight)
{
    const int index = FolderIndex();
    const QImage icon = ImageListImage(IconSize::Small, index);
    const QImage plain = DrawOnRed(index, ILD_TRANSPARENT);
    const QImage blend25 = DrawOnRed(index, ILD_TRANSPARENT | ILD_BLEND25);
    const QImage blend50 = DrawOnRed(index, ILD_TRANSPARENT | ILD_BLEND50);
    // Just the order is required: the 25 blend is nearer to the highlight than the plain icon, and
    // the 50 blend nearer still. The exact mixture is left open.
    EXPECT_LT(DistanceToHighlight(blend25, icon), DistanceToHighlight(plain, icon));
    EXPECT_LT(DistanceToHighlight(blend50, icon), DistanceToHighlight(blend25, icon));
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            if (qAlpha(icon.pixel(x, y)) == 0) {
                // The blend must stay within the icon's shape and not tint the surround.
                EXPECT_EQ(blend50.pixelColor(x, y), kRed) << x << "," << y;
            }
}

TEST(IconDraw, ShortcutOverlaySitsBottomLeft)
{
    for (const IconSize size : {IconSize::Small, IconSize::Large}) {
        const int px = static_cast<int>(size);
        const int index = FolderIndex();
        const QImage plain = DrawOnRed(index, ILD_TRANSPARENT, size);
        const QImage linked = DrawOnRed(index, ILD_TRANSPARENT | ILD_SHORTCUT_OVERLAY, size);
        // At 16 pixels the 8 × 8 square at the bottom left must change and the 4 × 4 square at the
        // top right must not. At 32 pixels the squares are 16 and 8 wide.
        EXPECT_FALSE(RegionEqual(plain, linked, QRect(0, px / 2, px / 2, px / 2))) << px;
        EXPECT_TRUE(RegionEqual(plain, linked, QRect(px * 3 / 4, 0, px / 4, px / 4))) << px;
    }
}

TEST(IconDraw, UnknownIndexDrawsImageZeroAndNegativeDrawsNothing)
{
    // Well beyond the last entry, so the index is unknown in both image lists compared below.
    const int past = ImageListCount(IconSize::Small) + 100;
    EXPECT_EQ(DrawOnRed(past, ILD_TRANSPARENT), DrawOnRed(0, ILD_TRANSPARENT));
    EXPECT_EQ(ImageListImage(IconSize::Large, past), ImageListImage(IconSize::Large, 0));

    // A negative index gives a transparent image of the normal size, not a null one, so callers
    // can still rely on its dimensions.
    const QImage none = ImageListImage(IconSize::Small, -1);
    ASSERT_EQ(none.size(), QSize(16, 16));
    EXPECT_EQ(CountTransparent(none), 16 * 16);
    QImage red(16, 16, QImage::Format_ARGB32_Premultiplied);
    red.fill(kRed);
    // Even with ILD_NORMAL, which otherwise paints a background, the target stays as it was.
    EXPECT_EQ(DrawOnRed(-1, ILD_NORMAL), red);
}

// No icon may ever be blank, whatever the theme offers: each built-in entry and each painted
// stand-in has clearly visible pixels at both sizes.
TEST(IconDraw, BuiltinIconsAndFallbacksAreNeverBlank)
{
    using detail::FallbackShape;
    // Relies on the built-in indexes being consecutive from IconFile to IconLinkEmblem; a new
    // entry outside that range would go unchecked.
    for (int index = detail::IconFile; index <= detail::IconLinkEmblem; ++index)
        for (const IconSize size : {IconSize::Small, IconSize::Large}) {
            const QImage image = ImageListImage(size, index);
            EXPECT_EQ(image.width(), static_cast<int>(size)) << index;
            EXPECT_GT(CountVisible(image), 0) << "index " << index;
        }
    for (const FallbackShape shape :
         {FallbackShape::File, FallbackShape::Folder, FallbackShape::FolderOpen, FallbackShape::Executable,
          FallbackShape::HardDisk, FallbackShape::Removable, FallbackShape::Optical, FallbackShape::Network,
          FallbackShape::Computer, FallbackShape::LinkEmblem})
        for (const int px : {16, 32}) {
            const QImage image = detail::PaintFallbackIcon(shape, px);
            // Requires more opaque pixels than one full row holds: over 16 of 256, or over 32 of
            // 1024.
            EXPECT_GT(CountOpaque(image), px) << static_cast<int>(shape) << " at " << px;
        }
}

TEST(IconDraw, ThemeWithoutTheNameGivesNullSoTheFallbackIsUsed)
{
    detail::EnsureIconTheme();
    EXPECT_TRUE(detail::RenderThemeIcon({"vexlor-no-such-icon-name"}, 16).isNull());
    const int index = detail::IconIndexFor("vexlor-no-such-icon-name", "", detail::FallbackShape::Computer);
    EXPECT_EQ(ImageListImage(IconSize::Small, index), detail::PaintFallbackIcon(detail::FallbackShape::Computer, 16));
}
