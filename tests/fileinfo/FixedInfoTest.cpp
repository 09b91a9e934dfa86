// The five texts of the fixed version record.
#include "fileinfo/modFixedInfo.h"

#include <gtest/gtest.h>

namespace {

using namespace modFixedInfo;

TEST(FixedInfo, FileTypeTexts)
{
    // The expected text depends on whether the number is negative: "Type 6" has a space before the
    // digits, but 0xFFFFFFFF is shown as signed, and its minus sign takes the place of that space
    // in "Type-1". The subtype behaves the same way in "Driver of type-2".
    struct Case {
        std::uint32_t type, subtype;
        const char* text;
    };
    for (const Case& c :
         {Case{0, 0, "Unknown File Type"}, Case{1, 0, "Application"}, Case{2, 5, "Dynamic link library"},
          Case{3, 0, "Unknown driver"}, Case{3, 4, "Display driver"}, Case{3, 11, "Input method driver"},
          Case{3, 12, "Driver of type 12"}, Case{4, 3, "TrueType Font"}, Case{4, 0, "Font of type 0"},
          Case{5, 0, "Virtual device driver"}, Case{6, 0, "Type 6"}, Case{7, 0, "Static link library"},
          Case{0xFFFFFFFF, 0, "Type-1"}, Case{3, 0xFFFFFFFE, "Driver of type-2"}})
        EXPECT_EQ(FileTypeText(c.type, c.subtype), c.text) << c.type << "/" << c.subtype;
}

TEST(FixedInfo, VersionPartsAreUnsigned)
{
    // The high word comes first in both arguments: 0x05DC is 1500 and 0x0001 is 1.
    EXPECT_EQ(FileVersionText(0x00040000, 0x05DC0001), "4.0.1500.1");
    // 0x9C40 is 40000, which a signed 16-bit reading would turn negative.
    EXPECT_EQ(ProductVersionText(0x9C40FFFF, 0x00000000), "40000.65535.0.0");
}

TEST(FixedInfo, FlagTextsInTableOrderUnderTheMask)
{
    EXPECT_EQ(FileFlagsText(0x3F, 0x3F), "Contains debug information. PreRelease. Patched. Private build. "
                                         "Resource dynamically allocated. Special build.");
    EXPECT_EQ(FileFlagsText(0x02, 0x3F), "PreRelease. ");
    EXPECT_EQ(FileFlagsText(0x01, 0x00), "(none)");
    // 0x0C has two bits set but the mask lets through only 0x08, hence one text.
    EXPECT_EQ(FileFlagsText(0x0C, 0x08), "Private build. ");
    EXPECT_EQ(FileFlagsText(0xC0, 0xFF), "(none)");
}

TEST(FixedInfo, TargetSystemIsAnExactMatch)
{
    EXPECT_EQ(FileOSText(0x0), "Undefinded or unknown");
    EXPECT_EQ(FileOSText(0x10001), "DOS-Win16");
    EXPECT_EQ(FileOSText(0x30003), "OS/2-32 PM-32");
    EXPECT_EQ(FileOSText(0x40004), "Win32-API on Windows NT");
    // 0x40001 is 262145; its two halves are not looked up separately.
    EXPECT_EQ(FileOSText(0x40001), "OS type 262145");
    EXPECT_EQ(FileOSText(0x80000000u), "OS type-2147483648");
}

} // namespace
