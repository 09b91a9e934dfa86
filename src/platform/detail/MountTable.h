#pragma once
// The host's mount table and how its entries become drives. Kept apart from DriveMap.cpp so
// the classification can be checked against mountinfo text that is not this machine's.
#include "../Drives.h"

#include <string>
#include <vector>

namespace platform::detail {

// One line of /proc/self/mountinfo, with the octal escapes ("\040") of its paths decoded.
struct MountEntry {
    std::string majorMinor; // "8:17"
    std::string root;       // the folder of the file system that is mounted ("/" unless a bind)
    std::string mountPoint;
    std::string fsType;
    std::string source; // "/dev/sdb1", "server:/export", "tmpfs", ...
};

std::vector<MountEntry> ParseMountInfo(const std::string& text);
// The mounts of this process, in mount order (empty when /proc is not there).
std::vector<MountEntry> ReadMountTable();

// The drive type a mount gets: from its file-system type, the kernel's removable flag of its
// block device and where it is mounted.
DriveType ClassifyMount(const MountEntry& mount);

// The mount that holds a host path: the one with the longest mount point that is a prefix.
// Null when the table is empty.
const MountEntry* MountHolding(const std::vector<MountEntry>& mounts, const std::string& hostPath);

// The default map: C: for "/", then the mounts a user would call drives, from D: on.
std::vector<Drive> DefaultDrives(const std::vector<MountEntry>& mounts);

// Parses VEXLOR_DRIVES ("C:=/srv/c;D:=/media/usb:removable"). A drive without a type suffix
// takes its type from the mount that holds its folder. Sorted by letter; a letter given twice
// keeps its last folder.
std::vector<Drive> DrivesFromMapText(const std::string& mapText, const std::vector<MountEntry>& mounts);

// True when prefix is "/" or equals path or is path's parent chain ("/a" holds "/a/b", not "/ab").
bool HostPathHolds(const std::string& prefix, const std::string& path);

} // namespace platform::detail
