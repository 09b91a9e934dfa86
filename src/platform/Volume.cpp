/*
 * Answers the Windows volume queries, free space, label, serial and file system name, from what
 * the Linux host knows about the drive's folder. The queries first go through VolumeOf, which
 * turns the root into a drive and a host path and sets the Windows error on failure; the two
 * free-space calls reach it through StatVolume. Sizes come from statvfs, while label and serial
 * come from the udev links under /dev/disk that point at the drive's device. A successful query
 * resets the last error to ERROR_SUCCESS.
 */
#include "AsciiCase.h"
#include "Drives.h"
#include "WinTypes.h"
#include "detail/HostPath.h"
#include "detail/VolumeSerial.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/statvfs.h>

namespace platform {

namespace {

// The drive of a root such as "C:\" and its host folder, or false with the error Windows
// gives: ERROR_PATH_NOT_FOUND for a letter that is no drive, ERROR_NOT_READY for a drive
// whose medium (its folder) is not there.
bool VolumeOf(const std::string& root, const Drive*& drive, std::string& host)
{
    drive = detail::DriveOfPath(root);
    if (!drive) {
        SetLastError(root.size() >= 2 && root[1] == ':' ? ERROR_PATH_NOT_FOUND : ERROR_INVALID_NAME);
        return false;
    }
    if (const auto err = detail::ResolveForFileAccess(root, host)) {
        SetLastError(err);
        return false;
    }
    struct stat st;
    // The drive's own folder is tested before the full path, so a missing medium is reported as
    // not ready rather than as a missing path.
    if (stat(drive->hostRoot.c_str(), &st) != 0) {
        SetLastError(ERROR_NOT_READY);
        return false;
    }
    if (stat(host.c_str(), &st) != 0) {
        SetLastError(detail::MissingPathError(root, host));
        return false;
    }
    return true;
}

bool StatVolume(const std::string& root, struct statvfs& vfs)
{
    const Drive* drive;
    std::string host;
    if (!VolumeOf(root, drive, host))
        return false;
    if (statvfs(host.c_str(), &vfs) != 0) {
        SetLastError(ErrorFromErrno(errno));
        return false;
    }
    return true;
}

// Saturates instead of wrapping: 4294967296 would become 0 in a plain cast, and a huge volume
// would look empty.
std::uint32_t Clamp32(std::uint64_t v) { return v > 0xFFFFFFFFull ? 0xFFFFFFFFu : static_cast<std::uint32_t>(v); }

// udev names its links with "\x20" for a blank and the like.
std::string DecodeUdevName(const std::string& name)
{
    std::string out;
    for (std::size_t i = 0; i < name.size(); ++i) {
        // Needs the full four characters, backslash, x and two hex digits: "My\x20Disk" becomes
        // "My Disk". Anything else is copied unchanged.
        if (name[i] == '\\' && i + 3 < name.size() && name[i + 1] == 'x' &&
            std::isxdigit(static_cast<unsigned char>(name[i + 2])) &&
            std::isxdigit(static_cast<unsigned char>(name[i + 3]))) {
            out += static_cast<char>(std::strtol(name.substr(i + 2, 2).c_str(), nullptr, 16));
            i += 3;
        } else {
            out += name[i];
        }
    }
    return out;
}

// The name of the link in a /dev/disk/by-* folder that points at device, or empty.
std::string LinkNameFor(const char* folder, const std::string& device)
{
    // A source that is no device node, such as a network share, has no link here, so the search is
    // skipped.
    if (device.rfind("/dev/", 0) != 0)
        return {};
    char resolved[PATH_MAX];
    if (!realpath(device.c_str(), resolved))
        return {};
    const std::string target = resolved;
    std::string found;
    if (DIR* dir = opendir(folder)) {
        while (const dirent* e = readdir(dir)) {
            if (e->d_name[0] == '.')
                continue;
            const std::string link = std::string(folder) + "/" + e->d_name;
            char linkTarget[PATH_MAX];
            // Both sides are fully resolved before comparing, since the device itself may be a
            // link too. The name returned is still in udev's escaped form.
            if (realpath(link.c_str(), linkTarget) && target == linkTarget) {
                found = e->d_name;
                break;
            }
        }
        closedir(dir);
    }
    return found;
}

bool AllHex(const std::string& s)
{
    // The empty string is refused explicitly because all_of is true for an empty range. The cast
    // matters as well: isxdigit is undefined for negative char values.
    return !s.empty() &&
           std::all_of(s.begin(), s.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
}

std::string FileSystemName(const std::string& fsType)
{
    if (fsType == "vfat")
        return "FAT32";
    if (fsType == "msdos")
        return "FAT";
    if (fsType == "ntfs3" || fsType == "ntfs")
        return "NTFS";
    // The part after "fuse." names the actual file system: "fuse.sshfs" becomes "SSHFS".
    if (fsType.rfind("fuse.", 0) == 0)
        return UpperAscii(fsType.substr(5));
    return UpperAscii(fsType);
}

} // namespace

namespace detail {

// The serial a volume UUID stands for: a FAT "ABCD-1234" and an NTFS "0123456789ABCDEF" are
// the serial itself (NTFS keeps 64 bits, of which Windows shows the low 32); any other UUID
// gives its first 32 bits.
bool SerialFromUuid(const std::string& uuid, std::uint32_t& serial)
{
    std::string hex;
    // "ABCD-1234" is joined to ABCD1234. The 16-digit form must be tested before the general one,
    // which would take its high half: "0123456789ABCDEF" has to give 89ABCDEF, not 01234567. On
    // failure the serial is left untouched.
    if (uuid.size() == 9 && uuid[4] == '-' && AllHex(uuid.substr(0, 4)) && AllHex(uuid.substr(5)))
        hex = uuid.substr(0, 4) + uuid.substr(5);
    else if (uuid.size() == 16 && AllHex(uuid))
        hex = uuid.substr(8);
    else if (uuid.size() >= 8 && AllHex(uuid.substr(0, 8)))
        hex = uuid.substr(0, 8);
    else
        return false;
    serial = static_cast<std::uint32_t>(std::strtoul(hex.c_str(), nullptr, 16));
    return true;
}

} // namespace detail

bool GetDiskFreeSpace(const std::string& root, std::uint32_t& sectorsPerCluster, std::uint32_t& bytesPerSector,
                      std::uint32_t& freeClusters, std::uint32_t& totalClusters)
{
    struct statvfs vfs;
    if (!StatVolume(root, vfs))
        return false;
    // f_frsize is the unit in which statvfs counts blocks; f_bsize stands in when it is zero.
    const std::uint64_t cluster = vfs.f_frsize ? vfs.f_frsize : vfs.f_bsize;
    // A block is presented as a cluster of 512-byte sectors, so 4096 gives 8 sectors. A size that
    // 512 does not divide becomes a single sector of that size, which keeps sectors times bytes
    // equal to the real block.
    if (cluster % 512 == 0) {
        bytesPerSector = 512;
        sectorsPerCluster = static_cast<std::uint32_t>(cluster / 512);
    } else {
        bytesPerSector = static_cast<std::uint32_t>(cluster);
        sectorsPerCluster = 1;
    }
    // Above 4294967295 clusters the count stays at that maximum, so larger volumes are
    // under-reported here; GetDiskFreeSpaceEx gives the 64-bit byte counts.
    freeClusters = Clamp32(vfs.f_bavail);
    totalClusters = Clamp32(vfs.f_blocks);
    SetLastError(ERROR_SUCCESS);
    return true;
}

bool GetDiskFreeSpaceEx(const std::string& root, std::uint64_t& freeToCaller, std::uint64_t& totalBytes,
                        std::uint64_t& totalFree)
{
    struct statvfs vfs;
    if (!StatVolume(root, vfs))
        return false;
    const std::uint64_t unit = vfs.f_frsize ? vfs.f_frsize : vfs.f_bsize;
    // f_bavail leaves out the blocks reserved for the superuser, while f_bfree below includes
    // them, so the caller's figure can be the smaller. Widening before the multiplication keeps
    // the product from overflowing where block counts are 32 bits wide.
    freeToCaller = static_cast<std::uint64_t>(vfs.f_bavail) * unit;
    totalBytes = static_cast<std::uint64_t>(vfs.f_blocks) * unit;
    totalFree = static_cast<std::uint64_t>(vfs.f_bfree) * unit;
    SetLastError(ERROR_SUCCESS);
    return true;
}

bool GetVolumeInformation(const std::string& root, std::string& label, std::uint32_t& serial,
                          std::string& fileSystemName)
{
    const Drive* drive;
    std::string host;
    if (!VolumeOf(root, drive, host))
        return false;
    struct statfs fs;
    if (statfs(host.c_str(), &fs) != 0) {
        SetLastError(ErrorFromErrno(errno));
        return false;
    }
    label = DecodeUdevName(LinkNameFor("/dev/disk/by-label", drive->device));
    const std::string uuid = LinkNameFor("/dev/disk/by-uuid", drive->device);
    // Without a usable UUID the serial is made from the file system id, by XOR of its two 32-bit
    // halves. The id's members have no portable names, hence the memcpy, with the assertion
    // guarding its size.
    if (uuid.empty() || !detail::SerialFromUuid(uuid, serial)) {
        int words[2];
        static_assert(sizeof words == sizeof fs.f_fsid);
        std::memcpy(words, &fs.f_fsid, sizeof words);
        serial = static_cast<std::uint32_t>(words[0]) ^ static_cast<std::uint32_t>(words[1]);
    }
    fileSystemName = FileSystemName(drive->fsType.empty() ? std::string("unknown") : drive->fsType);
    SetLastError(ERROR_SUCCESS);
    return true;
}

} // namespace platform
