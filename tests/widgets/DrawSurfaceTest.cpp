// The drawing surface, rendered offscreen into its back buffer and checked pixel by pixel.
#include "widgets/DrawSurface.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QMouseEvent>
#include <gtest/gtest.h>

#include <string>

using namespace widgets;
using platform::Colour;
using platform::GetSysColor;

namespace {

constexpr Colour kWhite = 0xFFFFFF;
constexpr Colour kBlack = 0x000000;
// A Colour keeps red in its low byte, then green, then blue, so 0x0000FF is pure red. QRgb values
// read from buffer() hold red and blue the other way round, so compare Colour only with GetPixel()
// results and QRgb only with other QRgb values.
constexpr Colour kRed = 0x0000FF;

// The back colour has to be set before Cls(), which clears to it. Resizing alone would not do,
// because it keeps the old contents and fills only the area that is new.
void prepare(DrawSurface& s, int w, int h, Colour back = kWhite)
{
    s.SetBufferSize(w, h);
    s.SetBackColor(back);
    s.SetForeColor(kBlack);
    s.Cls();
}

// A background where every pixel differs from its neighbours, so moved or inverted pixels show.
void paintPattern(DrawSurface& s)
{
    // Red rises by 7 per column, green by 5 per row and blue by 3 along both. From x = 37 the red
    // term passes 255 (37 * 7 = 259) and its carry is OR-ed into green, which does no harm here;
    // blue is masked so that nothing spills into the top byte.
    for (int y = 0; y < s.ScaleHeight(); ++y)
        for (int x = 0; x < s.ScaleWidth(); ++x)
            s.SetPixel(x, y, static_cast<Colour>((x * 7) | ((y * 5) << 8) | (((x + y) * 3 & 0xFF) << 16)));
}

// The bounds start inside out, so the first pixel found sets all four sides through min and max. A
// right side still at -1 means no ink, and such a result would pass a bare "ink.right <
// rect.right" check; that is why tests assert any() first.
struct InkBounds {
    int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1; // inclusive
    bool any() const { return right >= 0; }
};

// Every pixel that is not exactly the background counts, faint antialiased fringes included, so
// this works only over a surface cleared to one flat colour.
InkBounds inkBounds(const DrawSurface& s, Colour background)
{
    InkBounds b;
    for (int y = 0; y < s.ScaleHeight(); ++y)
        for (int x = 0; x < s.ScaleWidth(); ++x)
            if (s.GetPixel(x, y) != background) {
                b.left = std::min(b.left, x);
                b.right = std::max(b.right, x);
                b.top = std::min(b.top, y);
                b.bottom = std::max(b.bottom, y);
            }
    return b;
}

// Weights red, green and blue 3:6:1 without dividing, so white gives 2550. The result is good for
// comparing two colours, not as a 0 to 255 brightness.
int luminance(Colour c) { return static_cast<int>((c & 0xFF) * 3 + ((c >> 8) & 0xFF) * 6 + ((c >> 16) & 0xFF)); }

} // namespace

TEST(DrawSurface, FocusRectangleDrawnTwiceLeavesTheBufferUnchanged)
{
    DrawSurface s;
    prepare(s, 60, 30);
    paintPattern(s);
    // copy() takes a deep snapshot; later drawing into the live buffer must not reach the image it
    // is compared with.
    const QImage before = s.buffer().copy();
    // Right and bottom are exclusive: the rectangle is 38 by 17 and its outline runs along columns
    // 3 and 40 and rows 4 and 20.
    const Rect rect{3, 4, 41, 21};
    s.DrawFocusRect(rect);
    const QImage once = s.buffer().copy();
    EXPECT_NE(once, before);
    // Only every second outline pixel changes, nothing inside or outside the outline.
    int changed = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 60; ++x)
            if (once.pixel(x, y) != before.pixel(x, y)) {
                ++changed;
                const bool onOutline = (x == 3 || x == 40 || y == 4 || y == 20) && x >= 3 && x <= 40 && y >= 4 &&
                                       y <= 20;
                EXPECT_TRUE(onOutline) << x << "," << y;
            }
    // The four corners belong to two sides each, hence the minus 4: 2 * 55 - 4 = 106 outline
    // pixels, about 53 of them dotted. The tolerance of 2 leaves room for how the dots meet at the
    // corners.
    const int perimeter = 2 * (38 + 17) - 4;
    EXPECT_NEAR(changed, perimeter / 2, 2);
    s.DrawFocusRect(rect);
    EXPECT_EQ(s.buffer(), before);
}

TEST(DrawSurface, FocusRectangleWithHighlightColoursShowsHighlightTextOnHighlight)
{
    // The list draws the cursor row's focus rectangle with highlight text / highlight as text
    // and background colours over a highlight fill; the dots then take the highlight-text colour.
    const Colour highlight = 0x804020, highlightText = 0xF0F0F0;
    DrawSurface s;
    prepare(s, 40, 20);
    s.FillRect(Rect{0, 0, 40, 20}, highlight);
    s.SetTextColor(highlightText);
    s.SetBkColor(highlight);
    s.DrawFocusRect(Rect{2, 2, 30, 15});
    // The dots start on the corner itself: (2, 2) takes the text colour, its neighbour (3, 2)
    // keeps the fill, and (10, 10) lies inside the outline.
    EXPECT_EQ(s.GetPixel(2, 2), highlightText);
    EXPECT_EQ(s.GetPixel(3, 2), highlight);
    EXPECT_EQ(s.GetPixel(10, 10), highlight);
}

TEST(DrawSurface, EndEllipsisTextStaysInsideItsRectangle)
{
    DrawSurface s;
    prepare(s, 300, 30);
    const std::string longName = "A very long file name that cannot fit the column.txt";
    // The rectangle below is 60 pixels wide. If the name fitted, nothing would be cut and the
    // checks on the ellipsis would prove nothing.
    ASSERT_GT(s.TextWidth(longName), 60);
    const Rect rect{10, 5, 70, 22};
    // DT_NOCLIP is set on purpose: with no clipping to help, the ink can stay inside only because
    // the text itself was shortened.
    const int drawn = s.DrawText(longName, rect, DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP | DT_END_ELLIPSIS);
    EXPECT_LE(drawn, rect.width());
    // The lower bound catches a cut that drops too much: the unused space must be smaller than
    // about one wide letter plus the dots.
    EXPECT_GT(drawn, rect.width() - s.TextWidth("W...") - 1);
    const InkBounds ink = inkBounds(s, kWhite);
    ASSERT_TRUE(ink.any());
    EXPECT_GE(ink.left, rect.left);
    EXPECT_LT(ink.right, rect.right);
    // The same text without the ellipsis and without clipping runs out of the rectangle.
    s.Cls();
    s.DrawText(longName, rect, DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP);
    EXPECT_GT(inkBounds(s, kWhite).right, rect.right + 20);
}

TEST(DrawSurface, TheSameTextCutAgainFitsEachWidthAndEachFont)
{
    DrawSurface s;
    prepare(s, 300, 30);
    const std::string longName = "A very long file name that cannot fit the column.txt";
    const std::uint32_t flags = DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP | DT_END_ELLIPSIS;
    struct Case {
        double pointSize;
        // The order matters. Width 60 comes back after 120 and 40, and then again in a larger
        // font, so a cut worked out for an earlier width or font and used again would break one of
        // the bounds below.
        int width;
    } cases[] = {{8, 60}, {8, 120}, {8, 40}, {8, 60}, {14, 60}, {14, 120}, {8, 120}};
    for (const Case& c : cases) {
        if (c.pointSize != s.FontSize())
            s.SetFontSize(c.pointSize);
        s.Cls();
        const Rect rect{10, 2, 10 + c.width, 28};
        const int drawn = s.DrawText(longName, rect, flags);
        EXPECT_LE(drawn, c.width) << c.pointSize << " pt, " << c.width;
        // TextWidth() measures in the font set for this case, so the allowed gap grows with the
        // point size.
        EXPECT_GT(drawn, c.width - s.TextWidth("W...") - 1) << c.pointSize << " pt, " << c.width;
        EXPECT_LT(inkBounds(s, kWhite).right, rect.right) << c.pointSize << " pt, " << c.width;
    }
}

TEST(DrawSurface, ClippedTextNeverLeavesItsRectangle)
{
    DrawSurface s;
    prepare(s, 300, 30);
    const Rect rect{10, 5, 50, 22};
    // Neither DT_NOCLIP nor DT_END_ELLIPSIS is given, so the text is not shortened and the clip at
    // the rectangle has to hold the ink back.
    s.DrawText("Wide header title text", rect, DT_SINGLELINE | DT_NOPREFIX);
    const InkBounds ink = inkBounds(s, kWhite);
    ASSERT_TRUE(ink.any());
    EXPECT_LT(ink.right, rect.right);
}

TEST(DrawSurface, RightAlignedTextEndsAtTheRightEdge)
{
    DrawSurface s;
    prepare(s, 200, 30);
    const Rect rect{20, 5, 150, 22};
    const int drawn = s.DrawText("1,234 KB", rect, DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP | DT_RIGHT);
    EXPECT_EQ(drawn, s.TextWidth("1,234 KB"));
    const InkBounds ink = inkBounds(s, kWhite);
    ASSERT_TRUE(ink.any());
    EXPECT_LT(ink.right, rect.right);
    // Glyphs may leave a little blank space after their last stroke, so the ink may end up to 3
    // pixels before the exclusive edge: columns 147 to 149 pass.
    EXPECT_GE(ink.right, rect.right - 3);
    EXPECT_GE(ink.left, rect.right - drawn - 1);
}

TEST(DrawSurface, TextMeasuringAndPrefixes)
{
    DrawSurface s;
    prepare(s, 200, 40);
    // The rectangle starts with no size. DT_CALCRECT keeps its left and top and moves right and
    // bottom out to fit the text, so it must be passed as a variable that can be changed.
    Rect measured{5, 7, 5, 7};
    const int width = s.DrawText("Measure me", measured, DT_SINGLELINE | DT_NOPREFIX | DT_CALCRECT);
    EXPECT_EQ(width, s.TextWidth("Measure me"));
    EXPECT_EQ(measured, (Rect{5, 7, 5 + width, 7 + s.TextHeight()}));
    EXPECT_FALSE(inkBounds(s, kWhite).any()) << "measuring must not draw";

    Rect prefixed{0, 0, 0, 0};
    EXPECT_EQ(s.DrawText("&File", prefixed, DT_SINGLELINE | DT_CALCRECT), s.TextWidth("File"));
    // A single "&" marks a prefix and takes no width, while "&&" stands for one visible "&". With
    // DT_NOPREFIX, as in the next check, the character is measured like any other.
    EXPECT_EQ(s.DrawText("A&&B", prefixed, DT_SINGLELINE | DT_CALCRECT), s.TextWidth("A&B"));
    EXPECT_EQ(s.DrawText("&File", prefixed, DT_SINGLELINE | DT_NOPREFIX | DT_CALCRECT), s.TextWidth("&File"));

    // Vertically centred single line.
    const Rect band{0, 0, 200, 40};
    s.DrawText("Mid", band, DT_SINGLELINE | DT_NOPREFIX | DT_VCENTER);
    const InkBounds ink = inkBounds(s, kWhite);
    ASSERT_TRUE(ink.any());
    EXPECT_NEAR((ink.top + ink.bottom) / 2.0, 20.0, s.TextHeight() / 2.0);
    // The tolerance above is half a text height and so fairly loose; this check also rules out a
    // line left at the top of the band.
    EXPECT_GT(ink.top, 5);
}

TEST(DrawSurface, RaisedAndSunkenEdgesSwapTheirLightAndDarkSides)
{
    // Expected colours of the two one-pixel rings of an edge, each split into its top-left and
    // bottom-right side.
    struct Row {
        const char* name;
        std::uint32_t edge;
        std::uint32_t flags;
        Colour outerTopLeft, innerTopLeft, outerBottomRight, innerBottomRight;
    };
    using namespace platform;
    // The luminance checks at the end pick rows 0 and 2 by index, so a new row belongs at the end
    // of the table. BDR_OUTER draws a single ring, which is why its inner colours are the red
    // background.
    const Row rows[] = {
        {"raised", EDGE_RAISED, BF_RECT, GetSysColor(COLOR_3DLIGHT), GetSysColor(COLOR_3DHILIGHT),
         GetSysColor(COLOR_3DDKSHADOW), GetSysColor(COLOR_BTNSHADOW)},
        {"raised soft", EDGE_RAISED, BF_RECT | BF_SOFT, GetSysColor(COLOR_3DHILIGHT), GetSysColor(COLOR_3DLIGHT),
         GetSysColor(COLOR_3DDKSHADOW), GetSysColor(COLOR_BTNSHADOW)},
        {"sunken", EDGE_SUNKEN, BF_RECT, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_3DDKSHADOW),
         GetSysColor(COLOR_3DHILIGHT), GetSysColor(COLOR_3DLIGHT)},
        {"flat outer", BDR_OUTER, BF_RECT | BF_FLAT, GetSysColor(COLOR_BTNSHADOW), kRed, GetSysColor(COLOR_BTNSHADOW),
         kRed},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        DrawSurface s;
        prepare(s, 40, 30, kRed);
        // With exclusive right and bottom, the outer ring lies on columns 5 and 34 and rows 5 and
        // 24, the inner one on columns 6 and 33 and rows 6 and 23.
        s.DrawEdge(Rect{5, 5, 35, 25}, row.edge, row.flags);
        EXPECT_EQ(s.GetPixel(5, 5), row.outerTopLeft);
        EXPECT_EQ(s.GetPixel(20, 5), row.outerTopLeft);
        EXPECT_EQ(s.GetPixel(5, 15), row.outerTopLeft);
        EXPECT_EQ(s.GetPixel(6, 6), row.innerTopLeft);
        EXPECT_EQ(s.GetPixel(34, 24), row.outerBottomRight);
        EXPECT_EQ(s.GetPixel(20, 24), row.outerBottomRight);
        EXPECT_EQ(s.GetPixel(34, 5), row.outerBottomRight) << "top-right corner belongs to the shadow side";
        EXPECT_EQ(s.GetPixel(5, 24), row.outerBottomRight) << "bottom-left corner belongs to the shadow side";
        EXPECT_EQ(s.GetPixel(33, 23), row.innerBottomRight);
        EXPECT_EQ(s.GetPixel(20, 15), kRed) << "frame only: the middle is left alone";
        EXPECT_EQ(s.GetPixel(4, 4), kRed);
        EXPECT_EQ(s.GetPixel(35, 25), kRed) << "right and bottom are exclusive";
    }
    // With a real palette a raised edge is lit on the top left and dark on the bottom right.
    EXPECT_GT(luminance(rows[0].outerTopLeft), luminance(rows[0].outerBottomRight));
    EXPECT_LT(luminance(rows[2].outerTopLeft), luminance(rows[2].outerBottomRight));
}

TEST(DrawSurface, FilledEdgeAndAdjust)
{
    DrawSurface s;
    prepare(s, 40, 30, kRed);
    Rect r{5, 5, 35, 25};
    // One ring is drawn, so BF_ADJUST shrinks the rectangle by one pixel on each side, and the
    // BF_MIDDLE fill starts right inside the ring, at (6, 6).
    s.DrawEdge(r, BDR_OUTER, BF_RECT | BF_FLAT | BF_MIDDLE | BF_ADJUST);
    EXPECT_EQ(s.GetPixel(20, 15), GetSysColor(platform::COLOR_BTNFACE));
    EXPECT_EQ(s.GetPixel(6, 6), GetSysColor(platform::COLOR_BTNFACE));
    EXPECT_EQ(r, (Rect{6, 6, 34, 24}));
}

TEST(DrawSurface, ScrollAreaMovesPixelsAndLeavesTheExposedStrip)
{
    DrawSurface s;
    prepare(s, 50, 100);
    paintPattern(s);
    const QImage before = s.buffer().copy();
    // Columns 40 to 49 and the rows outside 17 to 89 lie beyond the area, so the loop also proves
    // that they stay put.
    const Rect area{0, 17, 40, 90};
    ScrollArea(s, area, 0, -17);
    const QImage& after = s.buffer();
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 50; ++x) {
            QRgb expected = before.pixel(x, y);
            // Rows 17 to 72 receive the old rows 34 to 89. Rows 73 to 89 have no source inside the
            // area and keep their pixels; repainting them is left to the caller.
            if (x < 40 && y >= 17 && y < 90 - 17)
                expected = before.pixel(x, y + 17); // moved up by one row of 17
            ASSERT_EQ(after.pixel(x, y), expected) << x << "," << y;
        }
    // Scrolling the other way and sideways.
    DrawSurface t;
    prepare(t, 50, 60);
    paintPattern(t);
    const QImage start = t.buffer().copy();
    // Moving by (3, 5) sends (10, 10) to (13, 15), and the last pixel inside, (39, 49), comes from
    // (36, 44). Columns 10 to 12 and rows 10 to 14 are the exposed strip.
    t.ScrollRect(Rect{10, 10, 40, 50}, 3, 5);
    EXPECT_EQ(t.buffer().pixel(13, 15), start.pixel(10, 10));
    EXPECT_EQ(t.buffer().pixel(39, 49), start.pixel(36, 44));
    EXPECT_EQ(t.buffer().pixel(11, 12), start.pixel(11, 12)) << "exposed strip keeps its old pixels";
    EXPECT_EQ(t.buffer().pixel(40, 49), start.pixel(40, 49)) << "outside the rectangle nothing moves";
}

TEST(DrawSurface, InvertingPenDrawnTwiceRestores)
{
    DrawSurface s;
    prepare(s, 60, 40);
    paintPattern(s);
    const QImage before = s.buffer().copy();
    // This mode stores the inverse of (pixel XOR pen). A second pass with the same pen cancels the
    // first, whatever the pixel held, and a pen of 0 gives the plain inverse.
    s.SetDrawMode(DrawMode::NotXorPen);
    // The shapes cross on purpose. A pixel hit twice in one pass is hit four times over both, so
    // it is restored as well.
    auto draw = [&] {
        s.DrawLine(5, 3, 5, 35, kBlack);
        s.DrawLine(2, 20, 58, 20, 0x123456); // crosses the first line
        s.FrameBox(10, 8, 40, 30, kBlack);
        s.DrawLine(0, 0, 59, 39, kBlack);
    };
    draw();
    // A black pen inverts.
    EXPECT_EQ(s.buffer().pixel(5, 10), ~before.pixel(5, 10) | 0xFF000000u);
    // Both sampled pixels lie on just one shape; a crossing would be inverted back. The OR puts
    // back the opaque alpha byte, which ~ has turned to zero.
    EXPECT_EQ(s.buffer().pixel(10, 15), ~before.pixel(10, 15) | 0xFF000000u);
    draw();
    EXPECT_EQ(s.buffer(), before);
}

TEST(DrawSurface, LinesLeaveOutTheirEndPointAndBoxesIncludeTheirCorners)
{
    DrawSurface s;
    prepare(s, 30, 30);
    s.DrawLine(2, 5, 10, 5, kRed);
    EXPECT_EQ(s.GetPixel(2, 5), kRed);
    EXPECT_EQ(s.GetPixel(9, 5), kRed);
    EXPECT_EQ(s.GetPixel(10, 5), kWhite);
    s.FrameBox(12, 12, 20, 20, kBlack); // 9 by 9, like a plus/minus box
    EXPECT_EQ(s.GetPixel(12, 12), kBlack);
    EXPECT_EQ(s.GetPixel(20, 20), kBlack);
    EXPECT_EQ(s.GetPixel(16, 16), kWhite);
    EXPECT_EQ(s.GetPixel(21, 20), kWhite);
    // FillBox, like FrameBox, includes its last column and row, so this fills 4 by 3 pixels. Do
    // not pass it the exclusive right and bottom of a Rect.
    s.FillBox(0, 25, 3, 27, kRed);
    EXPECT_EQ(s.GetPixel(3, 27), kRed);
    EXPECT_EQ(s.GetPixel(4, 27), kWhite);
}

TEST(DrawSurface, ResizingKeepsTheContentsAndFillsNewAreaWithTheBackColour)
{
    DrawSurface s;
    prepare(s, 20, 20, kRed);
    s.SetPixel(5, 6, kBlack);
    // The back colour changes only after the red clear, so that old red contents and newly added
    // white area can be told apart.
    s.SetBackColor(kWhite);
    s.SetBufferSize(40, 30);
    EXPECT_EQ(s.ScaleWidth(), 40);
    EXPECT_EQ(s.ScaleHeight(), 30);
    EXPECT_EQ(s.GetPixel(5, 6), kBlack);
    EXPECT_EQ(s.GetPixel(19, 19), kRed);
    EXPECT_EQ(s.GetPixel(30, 25), kWhite);
    // Reading outside the buffer gives all bits set, which differs from white, 0xFFFFFF, because
    // the top byte is set too.
    EXPECT_EQ(s.GetPixel(40, 5), 0xFFFFFFFFu) << "outside the buffer";
}

TEST(DrawSurface, ABufferTooLargeToAllocateKeepsTheOldOneAndDrawingGoesOn)
{
    DrawSurface s;
    prepare(s, 20, 20, kRed);
    s.SetPixel(5, 6, kBlack);
    // The largest widget Qt allows, square: petabytes, which no allocation gives.
    s.SetBufferSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    EXPECT_EQ(s.GetPixel(5, 6), kBlack);
    // Column 20 is the first one past the old 20 by 20 buffer, so this shows that the size was
    // kept along with the contents.
    EXPECT_EQ(s.GetPixel(20, 5), 0xFFFFFFFFu) << "outside the buffer kept";
    s.Cls();
    // The fill and the line both reach past the 20 by 20 buffer and have to be cut off at its
    // edge.
    s.FillRect({0, 0, 30, 30}, kBlack);
    s.DrawLine(0, 19, 30, 19, kWhite);
    EXPECT_EQ(s.GetPixel(19, 19), kWhite);
    // A failed request must not block later ones. This one widens the buffer and makes it lower,
    // and (10, 5), painted black above, lies in the part common to both sizes.
    s.SetBufferSize(30, 10);
    EXPECT_EQ(s.ScaleWidth(), 30);
    EXPECT_EQ(s.GetPixel(10, 5), kBlack);
}

TEST(DrawSurface, ForwardsMouseInputToItsOwner)
{
    DrawSurface s;
    prepare(s, 50, 50);
    // The start value lies outside the surface, so it cannot be taken for a forwarded position.
    QPoint seen(-1, -1);
    s.hooks().mouseDown = [&](QMouseEvent* e) { seen = e->position().toPoint(); };
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(12, 34), QPointF(12, 34), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    // sendEvent() delivers before it returns, so the hook has already run when the position is
    // checked.
    QCoreApplication::sendEvent(&s, &press);
    EXPECT_EQ(seen, QPoint(12, 34));
    EXPECT_EQ(s.focusPolicy(), Qt::StrongFocus);
}

TEST(DrawSurface, WindowsFaceNamesMapToInstalledFontsOfTheSameKind)
{
    const QFont sans = FontForFace("MS Sans Serif");
    const QFont mono = FontForFace("Courier New");
    // QFontInfo describes the font Qt really matched, while QFont would only repeat what was asked
    // for.
    EXPECT_TRUE(QFontInfo(mono).fixedPitch());
    EXPECT_FALSE(QFontInfo(sans).fixedPitch());
    EXPECT_EQ(FontForFace("").family(), sans.family());
    // pixelSize() is -1 for a font sized in points, so this also requires that the size was set in
    // pixels.
    EXPECT_GT(sans.pixelSize(), 8);
}

// "Use Tahoma Font" must change the face: Tahoma and MS Sans Serif take different installed
// families whenever more than one sans family is there.
TEST(DrawSurface, TahomaAndMsSansSerifTakeDifferentFaces)
{
    const QStringList installed = QFontDatabase::families();
    int sansFamilies = 0;
    for (const char* family : {"Liberation Sans", "Arimo", "Nimbus Sans", "DejaVu Sans", "Noto Sans"})
        sansFamilies += installed.contains(QString::fromLatin1(family), Qt::CaseInsensitive) ? 1 : 0;
    // With a single sans family every face has to end up on it, so a difference cannot be
    // demanded.
    if (sansFamilies < 2)
        GTEST_SKIP() << "only one sans family installed";
    const QString plain = QFontInfo(FontForFace("MS Sans Serif")).family();
    for (const char* face : {"Tahoma", "Verdana", "Segoe UI"})
        EXPECT_NE(QFontInfo(FontForFace(face)).family(), plain) << face;
    // Arial is meant to share the family of MS Sans Serif; only the three faces above must differ
    // from it.
    EXPECT_EQ(QFontInfo(FontForFace("Arial")).family(), plain);
}
