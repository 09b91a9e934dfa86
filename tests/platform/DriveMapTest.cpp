/*
 * Checks how drives are made from a mount table or from map text, and how names are translated
 * between Windows and host form. The first two tests parse a fixed table, so the mounts of the
 * machine running them do not matter. The others map letters onto a temporary folder and create
 * real files there, because the letter case of a result comes from the names on disk. A test that
 * needs more drives calls mapDrives again, which replaces the whole map and sets C: anew.
 */
#include "DriveFixture.h"
#include "platform/WinTypes.h"
#include "platform/detail/MountTable.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace platform;
using platform::detail::DefaultDrives;
using platform::detail::DrivesFromMapText;
using platform::detail::ParseMountInfo;

namespace {

// A desktop machine's table: root, boot, a second disk, a USB stick, a CD, a share,
// a RAM disk under /mnt and the pseudo file systems every system has.
const char* kMountInfo = "22 28 0:21 / /proc rw,relatime - proc proc rw\n"
                         "23 28 0:22 / /sys rw,relatime - sysfs sysfs rw\n"
                         "28 1 259:2 / / rw,relatime shared:1 - ext4 /dev/nvme0n1p2 rw\n"
                         "29 28 259:1 / /boot/efi rw,relatime shared:2 - vfat /dev/nvme0n1p1 rw\n"
                         "30 28 0:26 / /run rw,nosuid - tmpfs tmpfs rw\n"
                         "31 28 259:3 / /home/ann/Data\\040Disk rw,relatime - xfs /dev/nvme0n1p3 rw\n"
                         "32 28 0:27 / /sys/fs/cgroup rw - cgroup2 cgroup2 rw\n"
                         "33 30 8:17 / /run/media/ann/STICK rw,nosuid - vfat /dev/sdb1 rw\n"
                         "34 28 11:0 / /media/cdrom ro - iso9660 /dev/sr0 ro\n"
                         "35 28 0:50 / /mnt/share rw - cifs //server/share rw\n"
                         "36 28 0:51 / /mnt/ram rw - tmpfs tmpfs rw\n"
                         "37 28 0:52 / /tmp rw - tmpfs tmpfs rw\n"
                         "38 28 259:3 /sub /srv/bind rw - xfs /dev/nvme0n1p3 rw\n"
                         "39 28 0:53 / /var/lib/docker/overlay2/x/merged rw - overlay overlay rw\n";

} // namespace

TEST(DriveMapDefault, MountsBecomeDrivesInMountOrder)
{
    // Fourteen mounts give six drives. The file system type alone does not decide: /mnt/ram gets a
    // letter while /run and /tmp, also tmpfs, get none. Nor does /srv/bind, which shows a
    // subfolder of the disk that is already D:.
    const auto drives = DefaultDrives(ParseMountInfo(kMountInfo));
    const struct {
        char letter;
        const char* root;
        DriveType type;
        const char* fs;
    } expected[] = {
        {'C', "/", DRIVE_FIXED, "ext4"},
        {'D', "/home/ann/Data Disk", DRIVE_FIXED, "xfs"}, // "\040" decoded
        {'E', "/run/media/ann/STICK", DRIVE_REMOVABLE, "vfat"},
        {'F', "/media/cdrom", DRIVE_CDROM, "iso9660"},
        {'G', "/mnt/share", DRIVE_REMOTE, "cifs"},
        {'H', "/mnt/ram", DRIVE_RAMDISK, "tmpfs"},
    };
    // The loop indexes the expected table by the number of drives found, so a longer result must
    // stop the test here.
    ASSERT_EQ(drives.size(), std::size(expected));
    for (std::size_t i = 0; i < drives.size(); ++i) {
        EXPECT_EQ(drives[i].letter, expected[i].letter) << i;
        EXPECT_EQ(drives[i].hostRoot, expected[i].root) << i;
        EXPECT_EQ(drives[i].type, expected[i].type) << drives[i].hostRoot;
        EXPECT_EQ(drives[i].fsType, expected[i].fs) << drives[i].hostRoot;
    }
}

TEST(DriveMapText, FoldersTypesAndOrder)
{
    const auto mounts = ParseMountInfo(kMountInfo);
    // Six items give four drives: "Q:relative" has no "=" and "X:=" has no folder. The result is
    // sorted by letter, not in the order of the text, and the small "e" becomes a capital.
    const auto drives = DrivesFromMapText(
        "e:=/media/cdrom/disc;C:=/srv/c/;D:=/tmp/x:removable;F:=/home/a:b:remote;Q:relative;X:=", mounts);
    ASSERT_EQ(drives.size(), 4u);
    EXPECT_EQ(drives[0].letter, 'C');
    EXPECT_EQ(drives[0].hostRoot, "/srv/c"); // trailing slash dropped
    EXPECT_EQ(drives[0].type, DRIVE_FIXED);  // from the root mount
    EXPECT_EQ(drives[1].hostRoot, "/tmp/x");
    EXPECT_EQ(drives[1].type, DRIVE_REMOVABLE); // the suffix beats the tmpfs holding it
    EXPECT_EQ(drives[1].fsType, "tmpfs");
    EXPECT_EQ(drives[2].letter, 'E');
    EXPECT_EQ(drives[2].type, DRIVE_CDROM);     // inside the CD's mount
    EXPECT_EQ(drives[3].hostRoot, "/home/a:b"); // a colon in a folder name survives
    EXPECT_EQ(drives[3].type, DRIVE_REMOTE);
}

TEST_F(DriveFixture, TranslatesBothWaysWithCaseAndLongestRoot)
{
    m_tmp.makeDir("c/Program Files/App");
    m_tmp.makeDir("c/nested/deeper");
    m_tmp.writeFile("c/Readme.TXT");
    // The roots lie inside each other, C: around D: around E:, so c/nested/deeper/y is under all
    // three and the translation has to choose.
    mapDrives("D:=" + m_tmp.host("c/nested") + ";E:=" + m_tmp.host("c/nested/deeper"));

    const struct {
        const char* windows;
        std::string host;
    } cases[] = {
        {"C:\\", onC("")},
        {"c:", onC("")},
        {"C:\\program files\\APP", onC("Program Files/App")},
        {"C:\\readme.txt", onC("Readme.TXT")},
        {"C:/Program Files/app/", onC("Program Files/App")},
        {"C:\\missing\\Sub", onC("missing/Sub")}, // kept as written
        {"C:\\nested\\..\\README.txt", onC("Readme.TXT")},
    };
    for (const auto& c : cases) {
        // Trailing slashes are trimmed from both sides before comparing, since onC("") itself ends
        // in one. Whether a result carries a slash is therefore left open here.
        std::string host = ToHostPath(c.windows);
        while (host.size() > 1 && host.back() == '/')
            host.pop_back();
        std::string want = c.host;
        while (want.size() > 1 && want.back() == '/')
            want.pop_back();
        EXPECT_EQ(host, want) << c.windows;
    }
    EXPECT_EQ(ToWindowsPath(onC("Program Files/App")), "C:\\Program Files\\App");
    EXPECT_EQ(ToWindowsPath(m_tmp.host("c")), "C:\\");
    EXPECT_EQ(ToWindowsPath(onC("nested/x.txt")), "D:\\x.txt");
    EXPECT_EQ(ToWindowsPath(onC("nested/deeper/y")), "E:\\y"); // the longest root wins
    // A root matches only up to the end of a whole name. Comparing plain text would take "nested"
    // as a prefix and give "D:\ness".
    EXPECT_EQ(ToWindowsPath(onC("nestedness")), "C:\\nestedness");
    EXPECT_EQ(ToWindowsPath("/definitely/not/mapped"), "");
}

TEST_F(DriveFixture, NamesDifferingOnlyInCaseAreReachedByTheirSpelling)
{
    writeOnC("Dup.txt", "upper");
    // The two files can stand side by side only where the host tells case apart. "D" is 0x44 and
    // "d" is 0x64, which makes Dup.txt the smaller name.
    writeOnC("dup.txt", "lower");
    EXPECT_EQ(ToHostPath("C:\\Dup.txt"), onC("Dup.txt"));
    EXPECT_EQ(ToHostPath("C:\\dup.txt"), onC("dup.txt"));
    // Neither spelling given: the choice is stable, the smaller name in byte order.
    EXPECT_EQ(ToHostPath("C:\\DUP.TXT"), onC("Dup.txt"));
}

TEST_F(DriveFixture, UnicodeCaseMatchesButForeignBytesMatchOnlyExactly)
{
    writeOnC("Äpfel.txt");
    const std::string latin1 = "\xC4pfel.dat"; // "Äpfel" in Latin-1, not UTF-8
    writeOnC(latin1);
    EXPECT_EQ(ToHostPath("C:\\äpfel.TXT"), onC("Äpfel.txt"));
    EXPECT_EQ(ToHostPath("C:\\" + latin1), onC(latin1));
    // 0xE4 is the small form of 0xC4 in Latin-1, but a byte that is not valid UTF-8 is not
    // case-folded, so the file written above is not found.
    EXPECT_EQ(ToHostPath("C:\\\xE4pfel.dat"), onC("\xE4pfel.dat")); // no match: kept as written
}

TEST_F(DriveFixture, PathsWithoutAUsableDriveFail)
{
    const struct {
        const char* path;
        // A well-formed path on an unmapped letter has its own error number. Paths with no drive
        // letter at all share ERROR_INVALID_NAME.
        std::uint32_t error;
    } cases[] = {
        {"Q:\\x", ERROR_INVALID_DRIVE},
        {"\\\\server\\share", ERROR_INVALID_NAME},
        {"relative\\path", ERROR_INVALID_NAME},
        {"", ERROR_INVALID_NAME},
    };
    for (const auto& c : cases) {
        std::string host;
        EXPECT_FALSE(ToHostPath(c.path, host)) << c.path;
        EXPECT_EQ(GetLastError(), c.error) << c.path;
    }
    std::string host;
    // The length 6 keeps the NUL and the "b" in the string. Without it the text would end at
    // "C:\a", which is a good name.
    EXPECT_FALSE(ToHostPath(std::string("C:\\a\0b", 6), host)); // an embedded NUL is no name
}

TEST_F(DriveFixture, DriveStringsAndTypesFollowTheMap)
{
    m_tmp.makeDir("usb");
    // The "cd" folder is never created, yet D: is listed and keeps the type its suffix gives.
    mapDrives("F:=" + m_tmp.host("usb") + ":removable;D:=" + m_tmp.host("cd") + ":cdrom");
    EXPECT_EQ(LogicalDriveStrings(), (std::vector<std::string>{"C:\\", "D:\\", "F:\\"}));
    EXPECT_EQ(GetDriveType("f:\\"), DRIVE_REMOVABLE);
    // A letter with a colon counts as a root even without the backslash.
    EXPECT_EQ(GetDriveType("D:"), DRIVE_CDROM);
    EXPECT_EQ(GetDriveType("Z:\\"), DRIVE_NO_ROOT_DIR);
    EXPECT_EQ(GetDriveType("C:\\sub"), DRIVE_NO_ROOT_DIR); // not a root
}
