#pragma once
// The drive namespace: letters mapped to host folders, and paths translated both ways.
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

enum DriveType : std::uint32_t {
    DRIVE_UNKNOWN = 0,
    DRIVE_NO_ROOT_DIR = 1,
    DRIVE_REMOVABLE = 2,
    DRIVE_FIXED = 3,
    DRIVE_REMOTE = 4,
    DRIVE_CDROM = 5,
    DRIVE_RAMDISK = 6,
};

struct Drive {
    char letter = 'C';    // upper case
    std::string hostRoot; // host folder, no trailing slash except for "/"
    DriveType type = DRIVE_FIXED;
    std::string fsType; // host file-system type as mounted ("ext4", "vfat", ...)
    std::string device; // mounted device, when known
};

// The current drive map: from VEXLOR_DRIVES when set, else from the mounted volumes.
// Read once and cached; ReloadDriveMap() reads it again (tests change VEXLOR_DRIVES).
const std::vector<Drive>& DriveMap();
void ReloadDriveMap();

// Windows path → host path. Each component is matched exactly first, then without
// regard to case. Components that do not exist are kept as written. Returns false and
// sets the last error (ERROR_INVALID_DRIVE, ERROR_INVALID_NAME) when the path has no drive.
bool ToHostPath(const std::string& windowsPath, std::string& hostPath);
std::string ToHostPath(const std::string& windowsPath); // empty on failure

// Host path → Windows path: the longest drive root that is a prefix wins.
// Empty when no drive holds the path.
std::string ToWindowsPath(const std::string& hostPath);

// "C:\", "D:\", ... in the drive map's order (GetLogicalDriveStringsA).
std::vector<std::string> LogicalDriveStrings();

// The type of the drive whose root is given ("C:\" or "C:"); DRIVE_NO_ROOT_DIR when unknown.
DriveType GetDriveType(const std::string& root);

// GetDiskFreeSpaceA: false with the last error set when the drive is not there.
bool GetDiskFreeSpace(const std::string& root, std::uint32_t& sectorsPerCluster, std::uint32_t& bytesPerSector,
                      std::uint32_t& freeClusters, std::uint32_t& totalClusters);
// GetDiskFreeSpaceExA: whole 64-bit byte counts.
bool GetDiskFreeSpaceEx(const std::string& root, std::uint64_t& freeToCaller, std::uint64_t& totalBytes,
                        std::uint64_t& totalFree);

// GetVolumeInformationA: label (may be empty), serial, file-system name upper-cased.
bool GetVolumeInformation(const std::string& root, std::string& label, std::uint32_t& serial,
                          std::string& fileSystemName);

} // namespace platform
