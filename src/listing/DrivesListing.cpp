// modBrowseList: the Drives job. One row per logical drive with its type, sizes, cluster size,
// volume serial and file system; the fixed drives' sums go to the list for its status texts.
#include "listing/modBrowseList.h"

#include "fileinfo/modDFileInfo.h"
#include "platform/Drives.h"
#include "platform/Policies.h"
#include "platform/ShellInfo.h"

#include <cstdio>
#include <map>

namespace modBrowseList {

namespace {

struct VolumeData {
    std::string serial;
    std::string fileSystem;
};

// Read the first time a drive is listed and kept for the run: a medium changed later keeps
// what was read first, and a drive that stops answering still shows its serial.
std::map<std::string, VolumeData>& VolumeCache()
{
    static std::map<std::string, VolumeData> cache;
    return cache;
}

std::string UpToFirstNul(const std::string& text) { return text.substr(0, text.find('\0')); }

// The first count characters of a UTF-8 text (continuation bytes belong to their lead byte).
std::string LeadingCharacters(const std::string& text, int count)
{
    std::size_t end = 0;
    for (int n = 0; end < text.size(); ++end) {
        const bool lead = (static_cast<unsigned char>(text[end]) & 0xC0) != 0x80;
        if (lead && n++ == count)
            break;
    }
    return text.substr(0, end);
}

std::string TypeText(platform::DriveType type, bool floppy, const std::string& displayName)
{
    switch (type) {
    case platform::DRIVE_REMOVABLE:
        return floppy ? LeadingCharacters(displayName, 3) + "Inch Floppy Disk" : "Removable Disk";
    case platform::DRIVE_FIXED: return "Local Disk";
    case platform::DRIVE_REMOTE: return "Network Disk";
    case platform::DRIVE_CDROM: return "CD-ROM Disk";
    case platform::DRIVE_RAMDISK: return "RAM Disk";
    default: return {};
    }
}

// Byte counts beyond 32 bits are whole numbers a double holds exactly up to 2^53.
std::string PlainDigits(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.0f", value);
    return text;
}

struct DriveSizes {
    std::string total, free, perCluster;
    double totalBytes = 0, freeBytes = 0;
};

DriveSizes QuerySizes(const std::string& root)
{
    DriveSizes sizes;
    std::uint32_t sectorsPerCluster = 0, bytesPerSector = 0, freeClusters = 0, totalClusters = 0;
    if (!platform::GetDiskFreeSpace(root, sectorsPerCluster, bytesPerSector, freeClusters, totalClusters))
        return sizes;
    const double cluster = static_cast<double>(sectorsPerCluster) * bytesPerSector;
    sizes.totalBytes = cluster * totalClusters;
    sizes.freeBytes = cluster * freeClusters;
    sizes.total = PlainDigits(sizes.totalBytes);
    sizes.free = PlainDigits(sizes.freeBytes);
    sizes.perCluster = std::to_string(static_cast<std::uint32_t>(bytesPerSector * sectorsPerCluster));
    return sizes;
}

VolumeData QueryVolume(const std::string& root)
{
    std::string label, fileSystem;
    std::uint32_t serial = 0;
    if (!platform::GetVolumeInformation(root, label, serial, fileSystem))
        return {};
    return {SerialText(serial), UpToFirstNul(fileSystem)};
}

const VolumeData& CachedVolume(const std::string& root, bool floppy)
{
    auto& cache = VolumeCache();
    auto found = cache.find(root);
    if (found == cache.end())
        found = cache.emplace(root, floppy ? VolumeData{} : QueryVolume(root)).first;
    return found->second;
}

void SetField(ListModel& list, int field, const std::string& text)
{
    const int column = list.FieldMap(field);
    if (column != -1)
        list.SetCell(column, -1, text);
}

constexpr std::uint32_t kDriveShellFlags = platform::SHGFI_SYSICONINDEX | platform::SHGFI_DISPLAYNAME |
                                           platform::SHGFI_SMALLICON;

} // namespace

std::string SerialText(std::uint32_t serial)
{
    char text[10];
    std::snprintf(text, sizeof text, "%04X-%04X", static_cast<unsigned>(serial >> 16),
                  static_cast<unsigned>(serial & 0xFFFF));
    return text;
}

void ListDrives(ListModel& list)
{
    double capacityTotal = 0, freeTotal = 0;
    const std::uint32_t noDrives = platform::ReadNoDrivesPolicy();
    bool imageListCaptured = false;
    for (const std::string& root : platform::LogicalDriveStrings()) {
        if (root.empty() || platform::PolicyHidesDrive(noDrives, root[0]))
            continue;
        if (SkipRemovableDrives() && modDFileInfo::IsRemovableDrive(root, false))
            continue;
        platform::ShellFileInfo info;
        const std::intptr_t imageList = platform::SHGetFileInfo(root, 0, info, kDriveShellFlags);
        if (!imageListCaptured) {
            list.SystemImageList(imageList);
            imageListCaptured = true;
        }
        const std::string display = UpToFirstNul(info.displayName);
        const platform::DriveType type = platform::GetDriveType(root);
        // Floppies are never asked for sizes or volume data: asking waits for the medium.
        const bool floppy = modDFileInfo::IsRemovableDrive(root, true);
        const DriveSizes sizes = floppy ? DriveSizes{} : QuerySizes(root);
        if (type == platform::DRIVE_FIXED) {
            capacityTotal += sizes.totalBytes;
            freeTotal += sizes.freeBytes;
        }
        const VolumeData& volume = CachedVolume(root, floppy);

        // The leading letter sorts the rows by drive and is never shown.
        list.AddRow(root.substr(0, 1) + display, info.iconIndex, 0);
        SetField(list, FieldTotalSize, sizes.total);
        SetField(list, FieldType, TypeText(type, floppy, display));
        SetField(list, FieldFreeSpace, sizes.free);
        SetField(list, FieldPerCluster, sizes.perCluster);
        SetField(list, FieldVolSerial, volume.serial);
        SetField(list, FieldFileSystem, volume.fileSystem);
    }
    list.SetDriveTotals(capacityTotal, freeTotal);
}

void BrowseLoader::ListDrives(ListModel& list) { modBrowseList::ListDrives(list); }

} // namespace modBrowseList
