/*
 * Builds the table of drive letters over the host's folders. BuildMap reads the kernel's mount
 * table and hands it to DrivesFromMapText when the environment gives a map, or else to
 * DefaultDrives, which puts C: on "/" and gives the following letters to mounts that look like
 * volumes. Both rely on MountHolding and ClassifyMount for file system and type. DriveMap builds
 * the result on first use and keeps it under a mutex; ReloadDriveMap puts a new one in its place.
 */
#include "AsciiCase.h"
#include "Drives.h"
#include "detail/MountTable.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <mutex>
#include <sstream>

namespace platform {

namespace detail {

namespace {

// mountinfo writes space, tab, newline and backslash in paths as "\ooo".
std::string DecodeOctalEscapes(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // "\040" gives 0 * 64 + 4 * 8 + 0 = 32, a space. The first digit stops at 3 so that the
        // result fits a byte; a backslash without three such digits is copied as it stands.
        if (text[i] == '\\' && i + 3 < text.size()) {
            const char a = text[i + 1], b = text[i + 2], c = text[i + 3];
            if (a >= '0' && a <= '3' && b >= '0' && b <= '7' && c >= '0' && c <= '7') {
                out += static_cast<char>((a - '0') * 64 + (b - '0') * 8 + (c - '0'));
                i += 3;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

bool StartsWithFolder(const std::string& path, const char* folder) { return HostPathHolds(folder, path); }

bool OneOf(const std::string& value, std::initializer_list<const char*> names)
{
    return std::any_of(names.begin(), names.end(), [&](const char* n) { return value == n; });
}

bool IsNetworkFs(const std::string& fs)
{
    return OneOf(fs, {"nfs", "nfs4", "cifs", "smb3", "smbfs", "sshfs", "fuse.sshfs", "afs", "ncpfs", "davfs",
                      "fuse.davfs2", "glusterfs", "fuse.glusterfs", "ceph", "fuse.rclone", "fuse.s3fs", "lustre"});
}

bool IsOpticalFs(const std::string& fs) { return fs == "iso9660" || fs == "udf"; }
bool IsRamFs(const std::string& fs) { return fs == "tmpfs" || fs == "ramfs"; }

std::string ReadFirstLine(const std::string& path)
{
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    return line;
}

// The kernel keeps the removable flag on the whole disk; a partition's sysfs folder sits
// inside its disk's folder, so look there too.
bool KernelRemovable(const std::string& majorMinor)
{
    // Major number 0 marks file systems with no block device behind them, so sysfs has nothing to
    // look up.
    if (majorMinor.empty() || majorMinor.rfind("0:", 0) == 0)
        return false;
    const std::string base = "/sys/dev/block/" + majorMinor;
    std::string flag = ReadFirstLine(base + "/removable");
    // The base path is a link, so ".." leads from the partition's real folder to its disk, not to
    // /sys/dev/block.
    if (flag.empty())
        flag = ReadFirstLine(base + "/../removable");
    return flag == "1";
}

// The order of tests matters: network and optical mounts are accepted wherever they sit, so they
// come before the /dev/ check, which an NFS source such as "host:/export" would fail. RAM file
// systems count only under the media folders or /mnt.
bool IsDriveMount(const MountEntry& m)
{
    if (m.mountPoint == "/" || m.root != "/")
        return false; // the root is C:, and a bind of a sub-folder duplicates its volume
    if (IsNetworkFs(m.fsType) || IsOpticalFs(m.fsType))
        return true;
    const bool mediaPlace = StartsWithFolder(m.mountPoint, "/media") || StartsWithFolder(m.mountPoint, "/run/media") ||
                            StartsWithFolder(m.mountPoint, "/mnt");
    if (IsRamFs(m.fsType))
        return mediaPlace;
    if (m.source.rfind("/dev/", 0) != 0)
        return false; // proc, sysfs, cgroup, overlay and the other pseudo file systems
    for (const char* hidden : {"/boot", "/snap", "/proc", "/sys", "/dev", "/run", "/efi"}) {
        if (StartsWithFolder(m.mountPoint, hidden) && !StartsWithFolder(m.mountPoint, "/run/media"))
            return false;
    }
    return !OneOf(m.fsType, {"squashfs", "swap", "overlay", "devtmpfs"});
}

// "//srv///data/" becomes "/srv/data", and "/" stays. HostPathHolds needs this form, as it expects
// the separator right after the prefix.
std::string NormalizedRoot(std::string path)
{
    std::string out;
    for (char c : path) {
        if (c == '/' && !out.empty() && out.back() == '/')
            continue;
        out += c;
    }
    while (out.size() > 1 && out.back() == '/')
        out.pop_back();
    return out;
}

// Leaves type alone when the word is unknown, so the caller can keep the colon as part of the
// folder name.
bool TypeFromSuffix(const std::string& word, DriveType& type)
{
    static const struct {
        const char* name;
        DriveType type;
    } kTypes[] = {
        {"removable", DRIVE_REMOVABLE}, {"fixed", DRIVE_FIXED},     {"remote", DRIVE_REMOTE},
        {"cdrom", DRIVE_CDROM},         {"ramdisk", DRIVE_RAMDISK},
    };
    for (const auto& t : kTypes) {
        if (word == t.name) {
            type = t.type;
            return true;
        }
    }
    return false;
}

} // namespace

std::vector<MountEntry> ParseMountInfo(const std::string& text)
{
    std::vector<MountEntry> mounts;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        // Fields are separated by single spaces; the kernel escapes only space, tab, newline
        // and backslash in paths, so a CR or form feed in a folder name is part of the field.
        std::vector<std::string> f;
        for (std::size_t at = 0; at <= line.size();) {
            const auto space = std::min(line.find(' ', at), line.size());
            if (space > at)
                f.push_back(line.substr(at, space - at));
            at = space + 1;
        }
        // id parent maj:min root mount-point options [optional...] - fstype source super-options
        const auto dash = std::find(f.begin(), f.end(), "-");
        // In "36 25 8:1 / /mnt/a rw shared:5 - ext4 /dev/sda1 rw" the dash is at index 7. The
        // optional fields vary in number, so type and source are counted from the dash, which
        // needs six fields before it and two after.
        if (f.size() < 7 || dash == f.end() || dash - f.begin() < 6 || f.end() - dash < 3)
            continue;
        MountEntry m;
        m.majorMinor = f[2];
        m.root = DecodeOctalEscapes(f[3]);
        m.mountPoint = DecodeOctalEscapes(f[4]);
        m.fsType = *(dash + 1);
        m.source = DecodeOctalEscapes(*(dash + 2));
        mounts.push_back(std::move(m));
    }
    return mounts;
}

// If mountinfo cannot be opened, the table is simply empty.
std::vector<MountEntry> ReadMountTable()
{
    std::ifstream in("/proc/self/mountinfo");
    std::stringstream text;
    text << in.rdbuf();
    return ParseMountInfo(text.str());
}

// Matches whole path components: "/mnt" holds "/mnt" and "/mnt/a" but not "/mnt2". "/" is handled
// apart because the character after it already belongs to a name.
bool HostPathHolds(const std::string& prefix, const std::string& path)
{
    if (prefix == "/")
        return !path.empty() && path[0] == '/';
    if (path.compare(0, prefix.size(), prefix) != 0)
        return false;
    return path.size() == prefix.size() || path[prefix.size()] == '/';
}

// The file system type decides before the location, so a tmpfs under /media is a RAM disk. Sysfs
// is read last, when nothing else has settled the type.
DriveType ClassifyMount(const MountEntry& m)
{
    if (IsNetworkFs(m.fsType))
        return DRIVE_REMOTE;
    if (IsOpticalFs(m.fsType))
        return DRIVE_CDROM;
    if (IsRamFs(m.fsType))
        return DRIVE_RAMDISK;
    if (StartsWithFolder(m.mountPoint, "/media") || StartsWithFolder(m.mountPoint, "/run/media") ||
        KernelRemovable(m.majorMinor))
        return DRIVE_REMOVABLE;
    return DRIVE_FIXED;
}

// Picks the longest mount point that holds the path: for "/mnt/a/x", "/mnt/a" beats "/mnt" and
// "/". The result points into mounts, and is null when none matches.
const MountEntry* MountHolding(const std::vector<MountEntry>& mounts, const std::string& hostPath)
{
    const MountEntry* best = nullptr;
    for (const auto& m : mounts) {
        // Later mounts on the same point hide earlier ones, so ">=" keeps the last.
        if (HostPathHolds(m.mountPoint, hostPath) && (!best || m.mountPoint.size() >= best->mountPoint.size()))
            best = &m;
    }
    return best;
}

std::vector<Drive> DefaultDrives(const std::vector<MountEntry>& mounts)
{
    std::vector<Drive> drives;
    Drive c;
    c.letter = 'C';
    c.hostRoot = "/";
    if (const MountEntry* root = MountHolding(mounts, "/")) {
        c.type = ClassifyMount(*root);
        c.fsType = root->fsType;
        c.device = root->source;
    }
    drives.push_back(c);
    std::vector<std::string> devicesSeen;
    for (const auto& m : mounts) {
        if (!IsDriveMount(m))
            continue;
        auto same = std::find_if(drives.begin(), drives.end(),
                                 [&](const Drive& d) { return d.hostRoot == m.mountPoint; });
        Drive d;
        d.hostRoot = m.mountPoint;
        d.type = ClassifyMount(m);
        d.fsType = m.fsType;
        d.device = m.source;
        if (same != drives.end()) { // mounted over: the later volume is what the folder shows
            // The folder keeps the letter it already had, copied over before the whole entry is
            // overwritten.
            d.letter = same->letter;
            *same = d;
            continue;
        }
        if (drives.back().letter == 'Z')
            break;
        // Letters follow the order of the mount table, from D on.
        d.letter = static_cast<char>(drives.back().letter + 1);
        drives.push_back(d);
    }
    return drives;
}

// An item is a letter, ":=", a folder and an optional type: "d:=/srv/data:remote" gives D on
// /srv/data as a remote drive. Malformed items and relative folders are skipped, and no C: is
// added when the text has none.
std::vector<Drive> DrivesFromMapText(const std::string& mapText, const std::vector<MountEntry>& mounts)
{
    std::vector<Drive> drives;
    std::istringstream items(mapText);
    std::string item;
    while (std::getline(items, item, ';')) {
        if (item.size() < 4 || item[1] != ':' || item[2] != '=' || !IsAsciiLetter(item[0]))
            continue;
        Drive d;
        d.letter = AsciiUpper(item[0]);
        std::string folder = item.substr(3);
        bool typed = false;
        const auto colon = folder.rfind(':');
        if (colon != std::string::npos && TypeFromSuffix(folder.substr(colon + 1), d.type)) {
            folder.erase(colon);
            typed = true;
        }
        if (folder.empty() || folder[0] != '/')
            continue;
        d.hostRoot = NormalizedRoot(folder);
        // The mount is looked up where the folder really lives: "/tmp" may be a link elsewhere.
        char real[PATH_MAX];
        const std::string where = realpath(d.hostRoot.c_str(), real) ? std::string(real) : d.hostRoot;
        if (const MountEntry* m = MountHolding(mounts, where)) {
            d.fsType = m->fsType;
            d.device = m->source;
            if (!typed)
                d.type = ClassifyMount(*m);
        }
        // When a letter is given twice, the later valid item wins.
        drives.erase(std::remove_if(drives.begin(), drives.end(), [&](const Drive& o) { return o.letter == d.letter; }),
                     drives.end());
        drives.push_back(d);
    }
    std::sort(drives.begin(), drives.end(), [](const Drive& a, const Drive& b) { return a.letter < b.letter; });
    return drives;
}

} // namespace detail

namespace {

std::mutex g_mapMutex;
std::vector<Drive>* g_map = nullptr;

std::vector<Drive> BuildMap()
{
    const auto mounts = detail::ReadMountTable();
    // An unset or empty variable means the defaults; any other value replaces them entirely, even
    // if it yields no drives.
    if (const char* mapText = std::getenv("VEXLOR_DRIVES"); mapText && *mapText)
        return detail::DrivesFromMapText(mapText, mounts);
    return detail::DefaultDrives(mounts);
}

} // namespace

// The reference is used after the lock is released. This works because a finished map is not
// modified, only replaced, so a holder goes on seeing the old one. BuildMap runs under the lock
// and must not call back here, since std::mutex is not recursive.
const std::vector<Drive>& DriveMap()
{
    std::lock_guard lock(g_mapMutex);
    if (!g_map)
        g_map = new std::vector<Drive>(BuildMap());
    return *g_map;
}

void ReloadDriveMap()
{
    std::lock_guard lock(g_mapMutex);
    // The old vector is kept alive: callers may still hold a reference into it, and a reload
    // happens rarely (tests, a changed environment), so keeping every one costs little.
    static std::vector<std::unique_ptr<std::vector<Drive>>> retired;
    if (g_map)
        retired.emplace_back(g_map);
    g_map = new std::vector<Drive>(BuildMap());
}

} // namespace platform
