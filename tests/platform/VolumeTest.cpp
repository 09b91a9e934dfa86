/*
 * Checks the volume queries against whatever file system holds the test folder, so most
 * expectations are relations between the answers and not fixed numbers. Drives that cannot be read
 * are told apart by the last error, and the serial number derived from a file system UUID is
 * checked on fixed strings.
 */
#include "DriveFixture.h"
#include "platform/WinTypes.h"
#include "platform/detail/VolumeSerial.h"

#include <cctype>
#include <cstdio>
#include <gtest/gtest.h>

using namespace platform;

TEST_F(DriveFixture, VolumeOfTheTestFolder)
{
    std::string label, fs;
    std::uint32_t serial = 0;
    ASSERT_TRUE(GetVolumeInformation("C:\\", label, serial, fs));
    char text[16];
    std::snprintf(text, sizeof text, "%08X", serial);
    EXPECT_EQ(std::string(text).size(), 8u);
    ASSERT_FALSE(fs.empty());
    for (char c : fs)
        EXPECT_FALSE(std::islower(static_cast<unsigned char>(c))) << fs;

    std::uint32_t spc = 0, bps = 0, freeClusters = 0, total = 0;
    ASSERT_TRUE(GetDiskFreeSpace("C:\\", spc, bps, freeClusters, total));
    EXPECT_GT(spc, 0u);
    // Sectors are either the usual 512 bytes or, failing that, as large as the whole cluster.
    EXPECT_TRUE(bps == 512 || spc == 1);
    EXPECT_GT(total, 0u);
    EXPECT_LE(freeClusters, total);
    std::uint64_t caller = 0, bytes = 0, allFree = 0;
    ASSERT_TRUE(GetDiskFreeSpaceEx("C:\\", caller, bytes, allFree));
    EXPECT_LE(caller, allFree);
    EXPECT_LE(allFree, bytes);
    // The total is only 32 bits wide, so its largest value may stand for a bigger volume and
    // proves nothing. The product needs 64 bits, or it would wrap from 4 GiB on.
    if (total < 0xFFFFFFFFu) {
        EXPECT_EQ(static_cast<std::uint64_t>(total) * spc * bps, bytes);
    }
}

TEST_F(DriveFixture, MissingVolumesFailAsWindowsDoes)
{
    // E: is mapped but has no medium to read, so it is "not ready"; Q: is not in the mapping, so
    // its path does not exist.
    mapDrives("E:=" + m_tmp.host("ejected") + ":removable");
    std::string label, fs;
    std::uint32_t serial = 0, a, b, c, d;
    EXPECT_FALSE(GetVolumeInformation("E:\\", label, serial, fs));
    EXPECT_EQ(GetLastError(), ERROR_NOT_READY);
    EXPECT_FALSE(GetDiskFreeSpace("E:\\", a, b, c, d));
    EXPECT_EQ(GetLastError(), ERROR_NOT_READY);
    EXPECT_FALSE(GetDiskFreeSpace("Q:\\", a, b, c, d));
    EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
}

TEST(VolumeSerial, FromFileSystemUuid)
{
    const struct {
        const char* uuid;
        bool ok;
        std::uint32_t serial;
    } cases[] = {
        {"ABCD-1234", true, 0xABCD1234u},                            // FAT
        {"0123456789ABCDEF", true, 0x89ABCDEFu},                     // NTFS: low 32 bits
        {"3f1c2a7e-1b2d-4c5e-9f00-0123456789ab", true, 0x3F1C2A7Eu}, // other: first 32 bits
        {"not-a-uuid", false, 0},
    };
    for (const auto& c : cases) {
        std::uint32_t serial = 0;
        EXPECT_EQ(detail::SerialFromUuid(c.uuid, serial), c.ok) << c.uuid;
        if (c.ok) {
            EXPECT_EQ(serial, c.serial) << c.uuid;
        }
    }
}
