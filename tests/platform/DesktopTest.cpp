/*
 * Checks the platform layer's colours, system metrics and clipboard against Qt. The tests need a
 * running QGuiApplication and change state that the whole process shares: the palette, the scroll
 * bar extent and the clipboard. The palette and the extent are put back at the end of their tests,
 * and the checks before that are non-fatal, so the restoring lines are reached even after a
 * failure.
 */
#include "platform/Desktop.h"

#include <QColor>
#include <QGuiApplication>
#include <QPalette>
#include <gtest/gtest.h>

#include <cmath>

using namespace platform;

TEST(Desktop, ColourConversionIsBgr)
{
    // Red lies in the lowest byte: 0x11 | 0x22 << 8 | 0x33 << 16 is 0x00332211.
    EXPECT_EQ(FromQColor(QColor(0x11, 0x22, 0x33)), 0x00332211u);
    EXPECT_EQ(ToQColor(0x00332211u), QColor(0x11, 0x22, 0x33));
    EXPECT_EQ(ToQColor(0xFF0000FFu), QColor(255, 0, 0)) << "the top byte is not part of the colour";
}

TEST(Desktop, SystemColoursComeFromThePaletteInBgrOrder)
{
    const QPalette saved = QGuiApplication::palette();
    QPalette palette = saved;
    // No two components in the table are equal, so a mixed-up role or channel cannot pass by
    // chance. Grey text is the one entry from the disabled group.
    const struct {
        SysColour which;
        QPalette::ColorGroup group;
        QPalette::ColorRole role;
        QColor colour;
    } cases[] = {
        {COLOR_WINDOW, QPalette::Active, QPalette::Base, QColor(1, 2, 3)},
        {COLOR_WINDOWTEXT, QPalette::Active, QPalette::Text, QColor(4, 5, 6)},
        {COLOR_BTNFACE, QPalette::Active, QPalette::Button, QColor(7, 8, 9)},
        {COLOR_BTNTEXT, QPalette::Active, QPalette::ButtonText, QColor(10, 11, 12)},
        {COLOR_BTNSHADOW, QPalette::Active, QPalette::Dark, QColor(13, 14, 15)},
        {COLOR_HIGHLIGHT, QPalette::Active, QPalette::Highlight, QColor(16, 17, 18)},
        {COLOR_HIGHLIGHTTEXT, QPalette::Active, QPalette::HighlightedText, QColor(19, 20, 21)},
        {COLOR_GRAYTEXT, QPalette::Disabled, QPalette::Text, QColor(22, 23, 24)},
        {COLOR_3DHILIGHT, QPalette::Active, QPalette::Light, QColor(25, 26, 27)},
        {COLOR_3DLIGHT, QPalette::Active, QPalette::Midlight, QColor(28, 29, 30)},
        {COLOR_3DDKSHADOW, QPalette::Active, QPalette::Shadow, QColor(31, 32, 33)},
    };
    for (const auto& c : cases)
        palette.setColor(c.group, c.role, c.colour);
    QGuiApplication::setPalette(palette);
    for (const auto& c : cases) {
        // Packed by hand and not with FromQColor, so a mistake there cannot hide one here.
        // QColor(1, 2, 3) gives 0x00030201.
        const Colour expected = static_cast<Colour>(c.colour.red()) | (static_cast<Colour>(c.colour.green()) << 8) |
                                (static_cast<Colour>(c.colour.blue()) << 16);
        EXPECT_EQ(GetSysColor(c.which), expected) << "colour " << c.which;
    }
    QGuiApplication::setPalette(saved);
}

TEST(Desktop, ScrollBarMetricsFromStyleOrScaledDefault)
{
    // An extent of 0 means that no style has given one, and the scaled default applies.
    SetScrollBarExtent(0);
    // 17 pixels at 96 dpi; at 144 dpi that is 25.5, which lround turns into 26.
    const int scaled = static_cast<int>(std::lround(17.0 * ScreenDpiX() / 96.0));
    EXPECT_EQ(GetSystemMetrics(SM_CXVSCROLL), scaled);
    SetScrollBarExtent(21);
    // One extent serves both bar widths and both thumb sizes.
    for (const SysMetric m : {SM_CXVSCROLL, SM_CYHSCROLL, SM_CXHTHUMB, SM_CYVTHUMB})
        EXPECT_EQ(GetSystemMetrics(m), 21) << m;
    SetScrollBarExtent(0);
    EXPECT_EQ(GetSystemMetrics(SM_CYHSCROLL), scaled);
    EXPECT_GT(GetSystemMetrics(SM_CXSCREEN), 0);
    EXPECT_GT(GetSystemMetrics(SM_CYSCREEN), 0);
    EXPECT_GT(ScreenDpiX(), 0);
}

TEST(Desktop, ClipboardKeepsUtf8Text)
{
    // Letters outside ASCII and a CR LF pair, both of which must come back unchanged.
    const std::string text = "C:\\Übersicht\\naïve.txt\r\nsecond line";
    SetClipboardText(text);
    EXPECT_EQ(GetClipboardText(), text);
    SetClipboardText("");
    EXPECT_EQ(GetClipboardText(), "");
}

// Stored colours with the high bit set name a system colour by its Windows index; everything
// else is RGB. An index Windows does not have resolves to black, as GetSysColor gives there.
TEST(Desktop, SystemColourReferencesResolveThroughGetSysColor)
{
    using namespace platform;
    // The low byte is the index: 0x8000000F is 15, the button face. The negative number is how a
    // signed 32-bit value shows 0x80000005, index 5, the window.
    const struct {
        Colour stored;
        Colour expected;
    } cases[] = {
        {0x8000000Fu, GetSysColor(COLOR_BTNFACE)},
        {static_cast<Colour>(-2147483643), GetSysColor(COLOR_WINDOW)},
        {0x80000008u, GetSysColor(COLOR_WINDOWTEXT)},
        {0x8000000Du, GetSysColor(COLOR_HIGHLIGHT)},
        {0x8000000Eu, GetSysColor(COLOR_HIGHLIGHTTEXT)},
        {0x80000010u, GetSysColor(COLOR_BTNSHADOW)},
        {0x80000014u, GetSysColor(COLOR_3DHILIGHT)},
        {0x80000019u, 0}, // 25 is no system colour
        {0x800000FFu, 0},
        {0x00C0B0A0u, 0x00C0B0A0u}, // RGB as it is
        {0x0100FF00u, 0x0000FF00u}, // other high bytes are not references
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ResolveColour(c.stored), c.expected) << std::hex << c.stored;
        // ToQColor resolves a reference itself, so the way there and back gives the resolved
        // colour, not the stored one.
        EXPECT_EQ(FromQColor(ToQColor(c.stored)), c.expected) << std::hex << c.stored;
    }
    // If these colours were equal, the table could pass without telling one index from another.
    EXPECT_NE(GetSysColor(COLOR_BTNFACE), GetSysColor(COLOR_WINDOWTEXT));
}
