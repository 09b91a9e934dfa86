// Trash folders: $topdir/.Trash/$uid is used only when $topdir/.Trash is a real folder (no
// link) with the sticky bit, so that no other user can have replaced the user's folder in it;
// any trash folder the program uses must be a real folder the user owns.
#include "platform/detail/TrashFolders.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

// A folder the user owns and no link; created 0700 when missing and asked to.
bool OwnFolder(const std::string& path, bool create)
{
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) {
        if (errno != ENOENT || !create || ::mkdir(path.c_str(), 0700) != 0)
            return false;
        if (::lstat(path.c_str(), &st) != 0)
            return false;
    }
    return S_ISDIR(st.st_mode) && st.st_uid == ::geteuid();
}

bool WithSubfolders(TrashFolder& trash, bool create)
{
    return OwnFolder(trash.root, create) && OwnFolder(trash.files(), create) && OwnFolder(trash.info(), create);
}

std::string ParentOf(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    return slash == 0 || slash == std::string::npos ? std::string("/") : path.substr(0, slash);
}

// mkdir -p with 0700 for the folders it adds.
bool MakeFolders(const std::string& path)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0)
        return S_ISDIR(st.st_mode);
    if (path == "/" || !MakeFolders(ParentOf(path)))
        return false;
    return ::mkdir(path.c_str(), 0700) == 0 || errno == EEXIST;
}

// The device of the path or, while it does not exist, of its nearest existing folder.
bool DeviceOfNearest(std::string path, dev_t& device)
{
    struct stat st {};
    while (::stat(path.c_str(), &st) != 0) {
        if (path == "/")
            return false;
        path = ParentOf(path);
    }
    device = st.st_dev;
    return true;
}

} // namespace

std::string HomeTrashPath()
{
    const char* data = std::getenv("XDG_DATA_HOME");
    if (data && *data == '/')
        return std::string(data) + "/Trash";
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : "/") + "/.local/share/Trash";
}

bool AbsoluteItemPath(const std::string& path, std::string& absolute)
{
    std::string trimmed = path;
    while (trimmed.size() > 1 && trimmed.back() == '/')
        trimmed.pop_back();
    const std::size_t slash = trimmed.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : trimmed.substr(0, slash);
    const std::string leaf = slash == std::string::npos ? trimmed : trimmed.substr(slash + 1);
    if (leaf.empty() || leaf == "." || leaf == "..") {
        errno = EINVAL;
        return false;
    }
    char* resolved = ::realpath(folder.c_str(), nullptr);
    if (!resolved)
        return false;
    std::string base = resolved;
    std::free(resolved);
    absolute = (base == "/" ? std::string() : base) + "/" + leaf;
    return true;
}

std::string VolumeTopOf(const std::string& absolute, dev_t device)
{
    std::string top = ParentOf(absolute);
    struct stat st {};
    while (top != "/") {
        const std::string up = ParentOf(top);
        if (::stat(up.c_str(), &st) != 0 || st.st_dev != device)
            break;
        top = up;
    }
    return top;
}

bool VolumeTrash(const std::string& topdir, bool create, TrashFolder& trash)
{
    const std::string base = topdir == "/" ? std::string() : topdir;
    const std::string uid = std::to_string(::geteuid());
    struct stat shared {};
    const std::string sharedPath = base + "/.Trash";
    if (::lstat(sharedPath.c_str(), &shared) == 0 && S_ISDIR(shared.st_mode) && (shared.st_mode & S_ISVTX)) {
        trash = {sharedPath + "/" + uid, topdir};
        if (WithSubfolders(trash, create))
            return true;
    }
    trash = {base + "/.Trash-" + uid, topdir};
    return WithSubfolders(trash, create);
}

int FindTrashFolder(const std::string& absolute, TrashFolder& trash)
{
    struct stat item {};
    if (::lstat(absolute.c_str(), &item) != 0)
        return errno;
    const std::string home = HomeTrashPath();
    dev_t homeDevice{};
    if (DeviceOfNearest(home, homeDevice) && homeDevice == item.st_dev) {
        trash = {home, {}};
        if (!MakeFolders(ParentOf(home)) || !WithSubfolders(trash, true))
            return errno ? errno : EACCES;
        return 0;
    }
    const std::string top = VolumeTopOf(absolute, item.st_dev);
    return VolumeTrash(top, true, trash) ? 0 : EXDEV;
}

} // namespace platform
