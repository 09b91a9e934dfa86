/*
 * Turns Windows drive paths into host paths and back, using the roots in DriveMap(). ToHostPath
 * splits the text after the colon into components, tries the whole path as spelt, and otherwise
 * walks down from the drive root matching names without regard to case. ToWindowsPath picks the
 * drive with the longest root that holds the path. ToHostPath leaves its failures in the last
 * error, which ResolveForFileAccess turns into a return code.
 */
#include "AsciiCase.h"
#include "Drives.h"
#include "WinTypes.h"
#include "detail/HostPath.h"
#include "detail/MountTable.h"

#include <QString>

#include <algorithm>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <vector>

namespace platform {

namespace detail {

// Strict check: overlong forms, surrogates and values above 0x10FFFF fail, and empty text passes.
// For the bytes C3 A9 the lead gives 3 and one following byte, so cp becomes (3 << 6) | 0x29 =
// 0xE9.
bool IsValidUtf8(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        int extra = 0;
        std::uint32_t cp = 0;
        if (c < 0x80) {
            ++i;
            continue;
        }
        if ((c & 0xE0) == 0xC0) {
            extra = 1;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            cp = c & 0x07;
        } else
            return false;
        // The last byte of the sequence sits at i + extra, so this keeps the loop below from
        // reading past the end.
        if (i + extra >= text.size())
            return false;
        for (int k = 1; k <= extra; ++k) {
            const auto d = static_cast<unsigned char>(text[i + k]);
            if ((d & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (d & 0x3F);
        }
        // Smallest code point that needs this many following bytes. C0 AF decodes to 0x2F, which
        // is below 0x80, so it is refused as overlong.
        static const std::uint32_t kMin[] = {0, 0x80, 0x800, 0x10000};
        if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += extra + 1;
    }
    return true;
}

const Drive* DriveOfPath(std::string_view p)
{
    if (p.size() < 2 || p[1] != ':' || !IsAsciiLetter(p[0]))
        return nullptr;
    const char letter = AsciiUpper(p[0]);
    for (const Drive& d : DriveMap())
        if (d.letter == letter)
            return &d;
    return nullptr;
}

std::string_view HostLeafName(std::string_view hostPath)
{
    const auto slash = hostPath.rfind('/');
    return slash == std::string_view::npos ? hostPath : hostPath.substr(slash + 1);
}

std::string HostParent(std::string_view hostPath)
{
    const auto slash = hostPath.rfind('/');
    if (slash == std::string_view::npos || slash == 0)
        return "/";
    return std::string(hostPath.substr(0, slash));
}

std::uint32_t ResolveForFileAccess(const std::string& windowsPath, std::string& hostPath)
{
    // The program's own files may lie where no drive reaches; the layer names them by their
    // host path, and the file services take that as it is.
    if (!windowsPath.empty() && windowsPath[0] == '/') {
        // A NUL would end the name early once it is passed as a C string.
        if (windowsPath.find('\0') != std::string::npos)
            return ERROR_INVALID_NAME;
        hostPath = windowsPath;
        return ERROR_SUCCESS;
    }
    if (ToHostPath(windowsPath, hostPath))
        return ERROR_SUCCESS;
    if (GetLastError() == ERROR_INVALID_DRIVE)
        return ERROR_PATH_NOT_FOUND;
    return GetLastError();
}

// The checks run from the outside in: an unreachable drive root gives not ready, an existing
// parent folder means only the last name is missing, and otherwise the path breaks further up. A
// host path in windowsPath has no drive and skips the first check.
std::uint32_t MissingPathError(const std::string& windowsPath, const std::string& hostPath)
{
    struct stat st;
    const Drive* drive = DriveOfPath(windowsPath);
    if (drive && stat(drive->hostRoot.c_str(), &st) != 0)
        return ERROR_NOT_READY;
    const std::string parent = HostParent(hostPath);
    if (stat(parent.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
        return ERROR_FILE_NOT_FOUND;
    return ERROR_PATH_NOT_FOUND;
}

} // namespace detail

namespace {

// wantedText must be wanted converted to QString; the caller passes both so that the conversion
// happens once per folder scan, not once per entry.
bool SameIgnoringCase(const std::string& a, const QString& wantedText, const std::string& wanted)
{
    const bool ascii = std::all_of(a.begin(), a.end(), [](char c) { return (c & 0x80) == 0; }) &&
                       std::all_of(wanted.begin(), wanted.end(), [](char c) { return (c & 0x80) == 0; });
    if (ascii) {
        return EqualsNoCaseAscii(a, wanted);
    }
    // A name that is not UTF-8 has no case to ignore; only its exact bytes reach it.
    if (!detail::IsValidUtf8(a))
        return false;
    return QString::fromUtf8(a.data(), static_cast<qsizetype>(a.size())).compare(wantedText, Qt::CaseInsensitive) == 0;
}

// The entry of folder whose name equals wanted without regard to case. Several candidates
// (names differing only in case, none spelt as wanted) resolve to the smallest in byte order,
// so the answer does not depend on the directory's order.
bool FindIgnoringCase(const std::string& folder, const std::string& wanted, std::string& found)
{
    if (!detail::IsValidUtf8(wanted))
        return false;
    DIR* dir = opendir(folder.c_str());
    if (!dir)
        return false;
    const QString wantedText = QString::fromUtf8(wanted.data(), static_cast<qsizetype>(wanted.size()));
    bool any = false;
    while (const dirent* e = readdir(dir)) {
        const std::string name = e->d_name;
        if (name == "." || name == "..")
            continue;
        // For wanted "readme", the entries "Readme" and "README" both match and "README" wins,
        // because 'E' is 0x45 and 'e' is 0x65. Until any is set, found may hold the caller's old
        // text.
        if (SameIgnoringCase(name, wantedText, wanted) && (!any || name < found)) {
            found = name;
            any = true;
        }
    }
    closedir(dir);
    return any;
}

std::string JoinHost(const std::string& folder, const std::string& name)
{
    return folder == "/" ? "/" + name : folder + "/" + name;
}

} // namespace

// True means the path was translated, not that it exists. With C: rooted at /mnt/c, where only a
// folder "users" exists, "C:\Users\New" becomes /mnt/c/users/New. On failure hostPath is left
// alone.
bool ToHostPath(const std::string& windowsPath, std::string& hostPath)
{
    const std::string& p = windowsPath;
    if (p.size() < 2 || p[1] != ':' || !IsAsciiLetter(p[0]) || p.find('\0') != std::string::npos) {
        SetLastError(ERROR_INVALID_NAME);
        return false;
    }
    const Drive* drive = detail::DriveOfPath(p);
    if (!drive) {
        SetLastError(ERROR_INVALID_DRIVE);
        return false;
    }
    std::vector<std::string> parts;
    std::size_t start = 2;
    // Starts after the colon, so "C:a" is read like "C:\a". Empty parts and "." are dropped, and
    // ".." removes the part before it but cannot climb above the drive root: "C:\..\a\.\b" leaves
    // a and b.
    while (start <= p.size()) {
        std::size_t end = p.find_first_of("\\/", start);
        if (end == std::string::npos)
            end = p.size();
        std::string part = p.substr(start, end - start);
        if (part == "..") {
            if (!parts.empty())
                parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(std::move(part));
        }
        start = end + 1;
    }
    std::string host = drive->hostRoot;
    // When the path exists as spelt, every component was found by its exact name, which is what
    // the walk below would choose one component at a time: one lookup instead of one per level.
    std::string exactPath = host;
    for (const std::string& part : parts)
        exactPath = JoinHost(exactPath, part);
    struct stat whole;
    // AT_SYMLINK_NOFOLLOW makes a link count as existing even when its target is gone.
    if (fstatat(AT_FDCWD, exactPath.c_str(), &whole, AT_SYMLINK_NOFOLLOW) == 0) {
        hostPath = std::move(exactPath);
        return true;
    }
    bool folderExists = true;
    for (const std::string& part : parts) {
        const std::string exact = JoinHost(host, part);
        struct stat st;
        if (folderExists && fstatat(AT_FDCWD, exact.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
            host = exact;
            continue;
        }
        std::string found;
        if (folderExists && FindIgnoringCase(host, part, found)) {
            host = JoinHost(host, found);
            continue;
        }
        // The requested spelling is kept for a missing component, so the result can name a file
        // yet to be created.
        host = exact;
        folderExists = false; // nothing below a missing component can exist
    }
    hostPath = std::move(host);
    return true;
}

std::string ToHostPath(const std::string& windowsPath)
{
    std::string host;
    return ToHostPath(windowsPath, host) ? host : std::string();
}

std::string ToWindowsPath(const std::string& hostPath)
{
    if (hostPath.empty() || hostPath[0] != '/')
        return {};
    std::string path;
    for (char c : hostPath) {
        if (c == '/' && !path.empty() && path.back() == '/')
            continue;
        path += c;
    }
    const Drive* best = nullptr;
    for (const Drive& d : DriveMap()) {
        // With roots "/" and "/mnt/c", the path /mnt/c/a belongs to the second, whose root is
        // longer; on equal length the first drive in the map stays.
        if (detail::HostPathHolds(d.hostRoot, path) && (!best || d.hostRoot.size() > best->hostRoot.size()))
            best = &d;
    }
    if (!best)
        return {};
    // For /mnt/c/a under the root /mnt/c the rest is "/a", then "a", and the result is "C:\a"; the
    // root itself gives "C:\".
    std::string rest = best->hostRoot == "/" ? path.substr(1) : path.substr(best->hostRoot.size());
    if (!rest.empty() && rest[0] == '/')
        rest.erase(0, 1);
    std::replace(rest.begin(), rest.end(), '/', '\\');
    return std::string(1, best->letter) + ":\\" + rest;
}

std::vector<std::string> LogicalDriveStrings()
{
    std::vector<std::string> roots;
    for (const Drive& d : DriveMap())
        roots.push_back(std::string(1, d.letter) + ":\\");
    return roots;
}

// Takes a bare root with or without its slash; "C:\dir" gives DRIVE_NO_ROOT_DIR even when drive C
// exists.
DriveType GetDriveType(const std::string& root)
{
    const bool rootOnly = root.size() == 2 || (root.size() == 3 && (root[2] == '\\' || root[2] == '/'));
    const Drive* d = rootOnly ? detail::DriveOfPath(root) : nullptr;
    return d ? d->type : DRIVE_NO_ROOT_DIR;
}

} // namespace platform
