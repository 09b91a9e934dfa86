// Faults the fuzz targets found in the parsers of outside bytes, each kept as the smallest
// input that showed it.
#include "platform/PrivateProfile.h"
#include "platform/detail/DosAttrib.h"
#include "platform/detail/MountTable.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <cstdint>
#include <string>

using platform::detail::DecodeDosAttrib;
using platform::detail::DosInfo;
using platform::detail::ParseMountInfo;

// The kernel escapes only space, tab, newline and backslash in mountinfo paths, so a folder
// name with a carriage return, vertical tab or form feed arrives raw. Splitting on every kind
// of white space cut such a mount point in two and shifted the fields after it.
class MountInfoRawControl : public testing::TestWithParam<char> {};

TEST_P(MountInfoRawControl, StaysInsideItsField)
{
    const char c = GetParam();
    const std::string point = std::string("/home/ann/a") + c + "b";
    const std::string text = "28 1 259:2 / / rw - ext4 /dev/nvme0n1p2 rw\n"
                             "41 28 0:60 / " +
                             point + " rw,nosuid shared:9 - fuse.sshfs ann@host:/srv rw\n";
    const auto mounts = ParseMountInfo(text);
    ASSERT_EQ(mounts.size(), 2u);
    EXPECT_EQ(mounts[1].root, "/");
    EXPECT_EQ(mounts[1].mountPoint, point);
    EXPECT_EQ(mounts[1].fsType, "fuse.sshfs");
    EXPECT_EQ(mounts[1].source, "ann@host:/srv");
}

INSTANTIATE_TEST_SUITE_P(ParserFaults, MountInfoRawControl, testing::Values('\r', '\v', '\f'));

TEST(ParserFaults, MountInfoEscapedBlanksStillDecode)
{
    const auto mounts = ParseMountInfo("33 30 8:17 / /run/media/ann/A\\040B\\011C\\134D rw - vfat /dev/sdb1 rw\n");
    ASSERT_EQ(mounts.size(), 1u);
    EXPECT_EQ(mounts[0].mountPoint, "/run/media/ann/A B\tC\\D");
}

// A refused blob used to leave what had been read before the refusal (attributes of a record
// without its valid flag, the leading digits of broken hex text) in the caller's record.
TEST(ParserFaults, RefusedDosAttribLeavesNoAttributes)
{
    auto le = [](std::uint64_t v, int n) {
        std::string s;
        for (int i = 0; i < n; ++i)
            s += static_cast<char>((v >> (8 * i)) & 0xFF);
        return s;
    };
    const struct {
        const char* what;
        std::string blob;
    } cases[] = {
        {"v4 without the attribute flag", std::string(2, '\0') + le(4, 2) + le(4, 2) + le(0, 2) + le(0x00110000, 4) +
                                              le(0x21, 4) + le(0, 8) + le(0x01D0000000000000ull, 8)},
        {"v5 record cut after the attributes",
         std::string(2, '\0') + le(5, 2) + le(5, 2) + le(0, 2) + le(0x11, 4) + le(0x20, 4) + le(7, 3)},
        {"hex text with a bad digit", "0x2g"},
        {"hex text too long", "0x123456789"},
    };
    for (const auto& c : cases) {
        DosInfo info;
        info.attributes = 0xDEAD;
        info.creationTime = 42;
        EXPECT_FALSE(DecodeDosAttrib(c.blob, info)) << c.what;
        EXPECT_EQ(info.attributes, 0u) << c.what;
        EXPECT_EQ(info.creationTime, 0u) << c.what;
    }
}

// Names in a settings file written by a program using a legacy code page are not UTF-8. They
// all folded to the same replacement characters, so "Name\xE9" and "Name\xE8" were one key:
// reading one gave the other's value, and writing one overwrote the other.
TEST(ParserFaults, ProfileNamesThatAreNotUtf8StayApart)
{
    testsupport::TempDir dir;
    const std::string file = dir.writeFile("Legacy.ini", "[Legacy]\r\nName\xE9=first\r\nName\xE8=second\r\n"
                                                         "[\xC3\x9C]\r\n\xC3\x84pfel=1\r\n");
    platform::FlushPrivateProfileCache();
    auto read = [&](const std::string& section, const std::string& key) {
        std::string value;
        platform::GetPrivateProfileString(section, key, "(none)", value, 256, file);
        return value;
    };
    EXPECT_EQ(read("Legacy", "Name\xE9"), "first");
    EXPECT_EQ(read("Legacy", "Name\xE8"), "second");
    EXPECT_EQ(read("LEGACY", "NAME\xE9"), "first");   // ASCII letters still match without case
    EXPECT_EQ(read("\xC3\xBC", "\xC3\xA4PFEL"), "1"); // and UTF-8 names as before

    ASSERT_TRUE(platform::WritePrivateProfileString("Legacy", "Name\xE9", "changed", file));
    platform::FlushPrivateProfileCache();
    EXPECT_EQ(read("Legacy", "Name\xE9"), "changed");
    EXPECT_EQ(read("Legacy", "Name\xE8"), "second");
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "[Legacy]\r\nName\xE9=changed\r\nName\xE8=second\r\n[\xC3\x9C]\r\n\xC3\x84pfel=1\r\n");
}
