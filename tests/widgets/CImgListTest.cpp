// CImgList: growth, keys, masked and unmasked drawing, the darkened and blended variants.
#include "widgets/CImgList.h"

#include "platform/ShellInfo.h"
#include "widgets/DrawSurface.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace widgets;
using platform::Colour;

namespace {

constexpr Colour kTreeMask = 0x0080C0FF; // the tree's scratch colour, one icons do not use
constexpr Colour kRed = 0x0000FF;
constexpr Colour kGreen = 0x00FF00;

// Colour has red in the low byte while QRgb has it in bits 16 to 23, so pixels are written through
// RgbOf.
QImage solid(Colour c, int size = 16)
{
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(RgbOf(c));
    return image;
}

// A 16 by 16 icon: opaque in its left half (colour c), transparent in its right half.
QImage halfTransparent(Colour c)
{
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 8; ++x)
            image.setPixel(x, y, RgbOf(c));
    return image;
}

// Gives each image number its own colour: i = 1 yields 0x000B2521 and i = 20 yields 0x00DCE421. Up
// to 20 the blue byte, i * 11, does not wrap, so no two are equal. The fixed red byte 0x21 keeps
// them apart from the red background and the mask colour, whose red byte is 0xFF.
Colour colourN(int i) { return static_cast<Colour>((((i * 11) & 0xFF) << 16) | (((i * 37) & 0xFF) << 8) | 0x21); }

// A strip with a target filled in red, so a pixel that still reads kRed was not drawn on.
struct Strip {
    DrawSurface scratch;
    CImgList list;
    DrawSurface target;

    explicit Strip(StripMask masked, Colour scratchBack = kTreeMask, Colour mask = kTreeMask)
    {
        scratch.SetBufferSize(32, 32);
        // The back colour must be set before Init, which makes image 0 from the blank scratch
        // surface.
        scratch.SetBackColor(scratchBack);
        list.Init(scratch, 16, 16, masked, mask);
        target.SetBufferSize(64, 32);
        target.SetBackColor(kRed);
        target.Cls();
    }
};

} // namespace

class ImageStripKinds : public ::testing::TestWithParam<StripMask> {};

TEST_P(ImageStripKinds, GrowingPast16ImagesKeepsDrawingTheEarlierOnes)
{
    Strip s(GetParam());
    // The blank image 0 already takes one of the 16 places. The sixteenth picture added is
    // therefore the seventeenth image and forces the growth to 32.
    ASSERT_EQ(s.list.Count(), 1);
    ASSERT_EQ(s.list.Capacity(), 16);
    for (int i = 1; i <= 20; ++i) {
        const QImage picture = solid(colourN(i));
        s.list.AddPicture("k" + std::to_string(i), &picture, 0);
    }
    EXPECT_EQ(s.list.Count(), 21);
    EXPECT_EQ(s.list.Capacity(), 32);
    for (int i = 1; i <= 20; ++i) {
        SCOPED_TRACE(i);
        const int position = s.list.IndexOfKey("k" + std::to_string(i));
        ASSERT_EQ(position, i);
        // A 16 pixel cell at (20, 8) covers x 20 to 35 and y 8 to 23, so the checks read its first
        // and last pixel and then the first one diagonally outside.
        s.list.Draw(position, s.target, 20, 8);
        EXPECT_EQ(s.target.GetPixel(20, 8), colourN(i));
        EXPECT_EQ(s.target.GetPixel(35, 23), colourN(i));
        EXPECT_EQ(s.target.GetPixel(36, 24), kRed) << "draws exactly one icon cell";
    }
}

TEST_P(ImageStripKinds, UnknownKeyDrawsImageZero)
{
    // With the default back colour the blank image would be masked out in the masked strip and
    // could not be seen; green makes it visible in both kinds.
    Strip s(GetParam(), /*scratch back*/ kGreen);
    const QImage picture = solid(colourN(3));
    s.list.AddPicture("known", &picture, 0);
    // There is no separate value for a missing key: 0 is the position of the blank image, so the
    // result can go straight to Draw.
    EXPECT_EQ(s.list.IndexOfKey("unknown"), 0);
    EXPECT_EQ(s.list.IndexOfKey("KNOWN"), 0) << "keys compare with case";
    s.list.Draw(s.list.IndexOfKey("unknown"), s.target, 0, 0);
    // Image 0 is the blank scratch surface: its back colour (green is not the mask colour).
    EXPECT_EQ(s.target.GetPixel(5, 5), kGreen);
    s.list.Draw(99, s.target, 30, 0); // a position past the end draws image 0 too
    EXPECT_EQ(s.target.GetPixel(35, 5), kGreen);
}

INSTANTIATE_TEST_SUITE_P(Strips, ImageStripKinds, ::testing::Values(StripMask::Unmasked, StripMask::Masked),
                         [](const auto& info) {
                             // Gives the two instances readable test names instead of the numbers
                             // 0 and 1.
                             return info.param == StripMask::Masked ? std::string("Masked") : std::string("Unmasked");
                         });

TEST(ImageStrip, MaskedBlankImageDrawsNothingWhenTheBackColourIsTheMaskColour)
{
    Strip s(StripMask::Masked);
    s.list.Draw(s.list.IndexOfKey("absent"), s.target, 0, 0);
    EXPECT_EQ(s.target.GetPixel(5, 5), kRed);
}

TEST(ImageStrip, TransparentDrawingKeepsANonWindowBackground)
{
    Strip s(StripMask::Masked);
    const QImage icon = halfTransparent(kGreen);
    s.list.AddPicture("half", &icon, 0);
    // Drawn at x 10, the opaque half covers columns 10 to 17 and the transparent half 18 to 25;
    // the checks read both sides of that border.
    s.list.Draw(s.list.IndexOfKey("half"), s.target, 10, 4);
    EXPECT_EQ(s.target.GetPixel(10, 4), kGreen);
    EXPECT_EQ(s.target.GetPixel(17, 19), kGreen);
    EXPECT_EQ(s.target.GetPixel(18, 4), kRed) << "transparent half shows the background";
    EXPECT_EQ(s.target.GetPixel(25, 19), kRed);

    // An unmasked strip copies the scratch colour where the icon is transparent.
    Strip u(StripMask::Unmasked);
    u.list.AddPicture("half", &icon, 0);
    u.list.Draw(1, u.target, 10, 4);
    EXPECT_EQ(u.target.GetPixel(18, 4), kTreeMask);
}

TEST(ImageStrip, TheMaskColourItselfIsNeverDrawn)
{
    // The scratch colour differs from the mask here, so the single pixel at (3, 3) is the only one
    // that can be masked out.
    Strip s(StripMask::Masked, /*scratch back*/ kGreen, /*mask*/ kTreeMask);
    QImage picture = solid(kGreen);
    picture.setPixel(3, 3, RgbOf(kTreeMask));
    s.list.AddPicture("p", &picture, 0);
    s.list.Draw(1, s.target, 0, 0);
    EXPECT_EQ(s.target.GetPixel(3, 3), kRed);
    EXPECT_EQ(s.target.GetPixel(4, 3), kGreen);
}

TEST(ImageStrip, PictureFlagsStarKeysAndDarkenedCopies)
{
    Strip s(StripMask::Masked);
    const QImage icon = halfTransparent(0x00F0E0D0);
    // PIC_DARK_COPY adds two images, the plain one under the key and the darkened one under the
    // key with a star. With the blank image that makes three.
    s.list.AddPicture("doc", &icon, PIC_DARK_COPY);
    ASSERT_EQ(s.list.Count(), 3);
    EXPECT_EQ(s.list.IndexOfKey("doc"), 1);
    EXPECT_EQ(s.list.IndexOfKey("doc*"), 2);
    s.list.Draw(2, s.target, 0, 0);
    // Worked per channel: 0xF0 becomes 0x70, 0xE0 becomes 0x60 and 0xD0 becomes 0x50.
    EXPECT_EQ(s.target.GetPixel(2, 2), Colour(0x00706050)) << "each channel loses its top bit";
    EXPECT_EQ(s.target.GetPixel(12, 2), kRed) << "the darkened copy keeps the transparency";

    // PIC_STAR_KEY files the picture only under "star*", so the plain key is still unknown and
    // gives 0.
    s.list.AddPicture("star", &icon, PIC_STAR_KEY);
    EXPECT_EQ(s.list.IndexOfKey("star"), 0);
    EXPECT_EQ(s.list.IndexOfKey("star*"), 3);
    // AddPicture does not look for the key: the second image under "doc" is never found.
    s.list.AddPicture("doc", &icon, 0);
    EXPECT_EQ(s.list.IndexOfKey("doc"), 1);

    EXPECT_EQ(CImgList::SelectedKey("folder", ""), "folder*");
    EXPECT_EQ(CImgList::SelectedKey("folder", "folder-open"), "folder-open");
}

TEST(ImageStrip, SystemImagesWithTheirBlendedVariant)
{
    Strip s(StripMask::Masked);
    const std::intptr_t small = platform::ImageListHandle(platform::IconSize::Small);
    // Adds the plain image and its blended variant under "file*". SYS_NO_BLEND below leaves the
    // variant out, so that call adds one image instead of two.
    s.list.AddSystemImage(small, 0, "file", 0);
    ASSERT_EQ(s.list.Count(), 3);
    ASSERT_EQ(s.list.IndexOfKey("file*"), 2);
    s.list.AddSystemImage(small, 0, "file", 0);
    EXPECT_EQ(s.list.Count(), 3) << "a present key is not added twice";
    s.list.AddSystemImage(small, 0, "plain", SYS_NO_BLEND);
    EXPECT_EQ(s.list.Count(), 4);

    // Plain at x 0, blended at x 20: the blend moves opaque pixels toward the highlight colour
    // and leaves the transparent ones alone.
    s.list.Draw(1, s.target, 0, 0);
    s.list.Draw(2, s.target, 20, 0);
    const QRgb highlight = RgbOf(platform::GetSysColor(platform::COLOR_HIGHLIGHT));
    // Sum of the three channel differences to the highlight colour; a smaller value means a closer
    // colour.
    auto distance = [&](QRgb a) {
        return std::abs(qRed(a) - qRed(highlight)) + std::abs(qGreen(a) - qGreen(highlight)) +
               std::abs(qBlue(a) - qBlue(highlight));
    };
    int opaque = 0, closer = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const QRgb plain = s.target.buffer().pixel(x, y);
            const QRgb blended = s.target.buffer().pixel(x + 20, y);
            // Red is the background, so a plain pixel that is still red was transparent. The
            // blended copy must leave the same pixel untouched, and it does not count as opaque.
            if ((plain & 0xFFFFFF) == (RgbOf(kRed) & 0xFFFFFF)) {
                EXPECT_EQ(blended, plain) << x << "," << y;
                continue;
            }
            ++opaque;
            if (distance(blended) < distance(plain))
                ++closer;
        }
    ASSERT_GT(opaque, 20) << "the plain file icon has opaque pixels";
    // More than half is enough, because a pixel that already has the highlight colour has distance
    // 0 and cannot come closer.
    EXPECT_GT(closer, opaque / 2);
}

// A theme icon's soft edges must not keep the scratch colour: every pixel drawn is either the
// background (icon less than half opaque there) or the icon's own colour.
TEST(ImageStrip, SystemIconEdgesCarryNoScratchColour)
{
    const std::intptr_t small = platform::ImageListHandle(platform::IconSize::Small);
    // Format_ARGB32 is not premultiplied, so a half transparent pixel still gives the icon's own
    // colour, not one scaled down by its alpha.
    const QImage icon = platform::ImageListImage(platform::IconSize::Small, 1).convertToFormat(QImage::Format_ARGB32);
    int soft = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            soft += qAlpha(icon.pixel(x, y)) > 0 && qAlpha(icon.pixel(x, y)) < 255;
    if (soft == 0)
        GTEST_SKIP() << "the folder icon has no soft edges here";
    // Several backgrounds are tried because an edge blended with what lies behind it could match
    // by chance on one of them.
    for (const Colour back : {kRed, kGreen, platform::GetSysColor(platform::COLOR_WINDOW)}) {
        Strip s(StripMask::Masked);
        s.list.AddSystemImage(small, 1, "folder", SYS_NO_BLEND);
        s.target.SetBackColor(back);
        s.target.Cls();
        s.list.Draw(1, s.target, 0, 0);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                const QRgb own = icon.pixel(x, y);
                const QRgb drawn = s.target.buffer().pixel(x, y);
                // Drawing is all or nothing: alpha 127 leaves the background, while alpha 128
                // draws the icon's colour at full strength.
                if (qAlpha(own) < 128) {
                    ASSERT_EQ(drawn & 0xFFFFFFu, RgbOf(back) & 0xFFFFFFu) << x << "," << y;
                    continue;
                }
                const int off = std::abs(qRed(drawn) - qRed(own)) + std::abs(qGreen(drawn) - qGreen(own)) +
                                std::abs(qBlue(drawn) - qBlue(own));
                // The limit is for the three channels together, which allows small differences but
                // not a visible share of the scratch colour.
                ASSERT_LE(off, 6) << x << "," << y << " alpha " << qAlpha(own);
            }
    }
}

TEST(ImageStrip, NothingBeforeInit)
{
    CImgList list;
    const QImage picture = solid(kGreen);
    list.AddPicture("x", &picture, 0);
    // Even the blank image is absent, as it comes with Init. Adding and drawing then do nothing
    // instead of failing.
    EXPECT_EQ(list.Count(), 0);
    QImage target(16, 16, QImage::Format_RGB32);
    target.fill(RgbOf(kRed));
    list.Draw(0, target, 0, 0);
    EXPECT_EQ(target.pixel(0, 0), RgbOf(kRed));
}

TEST(ImageStrip, KeepsDrawingAfterItsScratchSurfaceIsGone)
{
    CImgList list;
    // Held by pointer so that the surface can be destroyed while the list lives on.
    auto scratch = std::make_unique<DrawSurface>();
    scratch->SetBackColor(kTreeMask);
    list.Init(*scratch, 16, 16, StripMask::Masked, kTreeMask);
    const QImage picture = solid(kGreen);
    list.AddPicture("green", &picture, 0);
    scratch.reset();
    list.AddPicture("late", &picture, 0); // nowhere to draw it: not added
    // The blank image and "green". Images already added stay drawable, as the list does not need
    // the surface to draw them.
    EXPECT_EQ(list.Count(), 2);
    QImage target(16, 16, QImage::Format_RGB32);
    target.fill(RgbOf(kRed));
    list.Draw(list.IndexOfKey("green"), target, 0, 0);
    EXPECT_EQ(target.pixel(4, 4), RgbOf(kGreen));
}
