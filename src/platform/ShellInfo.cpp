// SHGetFileInfoA: display name, type name and icon index from a name and its attributes.
#include "ShellInfo.h"

#include "Drives.h"
#include "FileSystem.h"
#include "detail/IconRegistry.h"
#include "detail/ShellTypes.h"

namespace platform {

const char* const DrivesFolderPidl = "::{20D04FE0-3AEA-1069-A2D8-08002B30309D}";

namespace {

// What a query found out about its item, before the flags pick what is handed back.
struct ShellItem {
    std::string displayName;
    std::string typeName;
    int iconIndex = detail::IconFile;
    std::uint32_t attributes = 0;
};

bool IsDriveRoot(const std::string& path)
{
    const bool letter = !path.empty() && ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
    return letter && path.size() >= 2 && path[1] == ':' && (path.size() == 2 || (path.size() == 3 && path[2] == '\\'));
}

struct DriveKind {
    const char* name;
    int icon;
};

DriveKind KindOfDrive(DriveType type)
{
    switch (type) {
    case DRIVE_REMOVABLE: return {"Removable Disk", detail::IconRemovable};
    case DRIVE_REMOTE: return {"Network Drive", detail::IconNetwork};
    case DRIVE_CDROM: return {"CD Drive", detail::IconOptical};
    default: return {"Local Disk", detail::IconHardDisk};
    }
}

bool DescribeDrive(const std::string& path, std::uint32_t flags, ShellItem& item)
{
    const char letter = static_cast<char>(path[0] & ~0x20);
    const std::string root = std::string(1, letter) + ":\\";
    const DriveType type = GetDriveType(root);
    if (type == DRIVE_NO_ROOT_DIR && !(flags & SHGFI_USEFILEATTRIBUTES))
        return false;
    const DriveKind kind = KindOfDrive(type);
    // Floppy drives go by their size and are never asked for a label: asking waits for the disk.
    const bool floppy = type == DRIVE_REMOVABLE && (letter == 'A' || letter == 'B');
    std::string label = floppy ? "3\u00BD Floppy" : "";
    if ((flags & SHGFI_DISPLAYNAME) && !floppy) {
        std::uint32_t serial = 0;
        std::string fileSystem;
        if (!GetVolumeInformation(root, label, serial, fileSystem))
            label.clear();
    }
    item.displayName = (label.empty() ? std::string(kind.name) : label) + " (" + letter + ":)";
    item.typeName = kind.name;
    item.iconIndex = kind.icon;
    item.attributes = FILE_ATTRIBUTE_DIRECTORY;
    return true;
}

// The name as stored on disk, so a path typed in other case shows the stored spelling.
std::string StoredName(const std::string& path)
{
    const std::string host = ToHostPath(path);
    const auto slash = host.rfind('/');
    if (host.empty() || slash == std::string::npos || slash + 1 == host.size())
        return std::string(detail::LastComponent(path));
    return host.substr(slash + 1);
}

// What the flags ask for of an item, copied into info's own strings: a listing asks once per
// entry with the same record, whose storage is then reused.
void HandBack(const ShellItem& item, std::uint32_t flags, ShellFileInfo& info)
{
    if (flags & SHGFI_DISPLAYNAME)
        info.displayName.assign(item.displayName);
    if (flags & SHGFI_TYPENAME)
        info.typeName.assign(item.typeName);
    if (flags & SHGFI_ATTRIBUTES)
        info.attributes = item.attributes;
    if (flags & (SHGFI_SYSICONINDEX | SHGFI_ICON))
        info.iconIndex = item.iconIndex;
}

const ShellFileType& TypeOfEntry(std::string_view name, bool folder, bool openIcon)
{
    static const ShellFileType kFolder{"File folder", detail::IconFolder};
    static const ShellFileType kOpenFolder{"File folder", detail::IconFolderOpen};
    if (folder)
        return openIcon ? kOpenFolder : kFolder;
    return detail::FileTypeForName(name);
}

// A file or folder, written straight into info (nothing is built that the flags do not ask for).
bool DescribeEntry(const std::string& path, std::uint32_t attributes, std::uint32_t flags, ShellFileInfo& info)
{
    std::string stored;
    std::string_view name;
    if (flags & SHGFI_USEFILEATTRIBUTES) {
        name = detail::LastComponent(path);
        if (attributes == INVALID_FILE_ATTRIBUTES)
            attributes = 0;
    } else {
        attributes = GetFileAttributes(path);
        if (attributes == INVALID_FILE_ATTRIBUTES)
            return false;
        stored = StoredName(path);
        name = stored;
    }
    const bool folder = (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    if (flags & SHGFI_DISPLAYNAME)
        info.displayName.assign(detail::DisplayName(name, folder));
    if (flags & SHGFI_ATTRIBUTES)
        info.attributes = attributes;
    if (flags & (SHGFI_TYPENAME | SHGFI_SYSICONINDEX | SHGFI_ICON)) {
        const ShellFileType& type = TypeOfEntry(name, folder, (flags & SHGFI_OPENICON) != 0);
        if (flags & SHGFI_TYPENAME)
            info.typeName.assign(type.typeName);
        if (flags & (SHGFI_SYSICONINDEX | SHGFI_ICON))
            info.iconIndex = type.iconIndex;
    }
    return true;
}

} // namespace

const ShellFileType& ShellTypeOf(std::string_view path, std::uint32_t attributes)
{
    if (attributes == INVALID_FILE_ATTRIBUTES)
        attributes = 0;
    return TypeOfEntry(detail::LastComponent(path), (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0, false);
}

std::string_view ShellDisplayName(std::string_view name, bool isFolder) { return detail::DisplayName(name, isFolder); }

std::intptr_t SHGetFileInfo(const std::string& path, std::uint32_t attributes, ShellFileInfo& info, std::uint32_t flags)
{
    if (flags & SHGFI_PIDL) {
        if (path != DrivesFolderPidl)
            return 0;
        HandBack(ShellItem{"Computer", "System Folder", detail::IconComputer, 0}, flags, info);
    } else if (IsDriveRoot(path)) {
        ShellItem item;
        if (!DescribeDrive(path, flags, item))
            return 0;
        HandBack(item, flags, info);
    } else if (path.empty() || !DescribeEntry(path, attributes, flags, info)) {
        return 0;
    }
    const IconSize size = (flags & SHGFI_SMALLICON) ? IconSize::Small : IconSize::Large;
    return (flags & SHGFI_SYSICONINDEX) ? ImageListHandle(size) : 1;
}

FileTypesAhead::FileTypesAhead()
{
    if (detail::FileTypesLoaded())
        return;
    m_patterns = std::thread(detail::LoadTypePatterns);
    m_database = std::thread(detail::LoadTypeDatabase);
}

FileTypesAhead::~FileTypesAhead()
{
    for (std::thread* helper : {&m_patterns, &m_database})
        if (helper->joinable())
            helper->join();
}

} // namespace platform
