// The NoDrives policy mask and which drive letters it hides.
#include "platform/Policies.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace {

// Bit 0 is A and bit 25 is Z, so 0x4 is C and 0x2000000 is Z. A character that is no letter has no
// bit and stays visible even with the whole mask set.
TEST(Policies, MaskBitsHideLettersInEitherCase)
{
    struct Case {
        std::uint32_t mask;
        char letter;
        bool hidden;
    } cases[] = {
        {0x1, 'A', true},       {0x1, 'a', true},       {0x4, 'C', true},         {0x4, 'c', true}, {0x4, 'D', false},
        {0x2000000, 'Z', true}, {0x2000000, 'z', true}, {0xFFFFFFFF, '1', false}, {0, 'C', false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::PolicyHidesDrive(c.mask, c.letter), c.hidden) << c.mask << " " << c.letter;
}

TEST(Policies, ValuesThatAreNotNumbersCountAsAbsent)
{
    testsupport::TempDir dir;
    testsupport::ScopedEnv home("XDG_CONFIG_HOME", dir.host("user"));
    testsupport::ScopedEnv dirs("XDG_CONFIG_DIRS", dir.host("sys1") + ":" + dir.host("sys2"));
    EXPECT_EQ(platform::ReadNoDrivesPolicy(), 0u);
    dir.writeFile("sys2/VexlorV3/policies.ini", "[Explorer]\r\nNoDrives = \"12\"\r\n");
    EXPECT_EQ(platform::ReadNoDrivesPolicy(), 12u); // the second system folder, CR LF, quotes
    // sys1 is named before sys2, but its -3 counts as no value, so the search goes on and still
    // finds the 12 in sys2.
    dir.writeFile("sys1/VexlorV3/policies.ini", "[Other]\nNoDrives=1\n[Explorer]\nNoDrives=-3\n");
    EXPECT_EQ(platform::ReadNoDrivesPolicy(), 12u); // wrong section and a negative value skipped
    // The user's folder comes before both system folders, so its 0x10, which is 16, replaces the
    // 12.
    dir.writeFile("user/VexlorV3/policies.ini", "; comment\n[Explorer]\nNoDrives=0x10\n");
    EXPECT_EQ(platform::ReadNoDrivesPolicy(), 0x10u);
}

} // namespace
