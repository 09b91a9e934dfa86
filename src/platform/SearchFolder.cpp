#include "SearchFolder.h"

#include "FileSystem.h"
#include "detail/FileRecord.h"
#include "detail/HostPath.h"
#include "detail/Wildcard.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

// An open folder, kept open while subfolders read from it are still to be opened.
struct OpenedFolder {
    explicit OpenedFolder(DIR* dir) : dir(dir) {}
    ~OpenedFolder() { closedir(dir); }
    OpenedFolder(const OpenedFolder&) = delete;
    OpenedFolder& operator=(const OpenedFolder&) = delete;
    int fd() const { return dirfd(dir); }
    DIR* dir;
};

namespace {

bool IsDotEntry(const char* name)
{
    return name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0));
}

// The folder's stream: the first by its Windows path, the others relative to their parent.
// Null when it cannot be read; a folder that may be read but not entered counts as one that
// cannot be read, as FindFile has it (every entry would fail its lookup).
std::shared_ptr<OpenedFolder> OpenFolder(SearchFolder& folder)
{
    DIR* dir = nullptr;
    if (folder.parent) {
        const int fd = openat(folder.parent->fd(), folder.name.c_str(),
                              O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        folder.parent.reset();
        if (fd < 0)
            return nullptr;
        if (!(dir = fdopendir(fd))) {
            close(fd);
            return nullptr;
        }
    } else if (!detail::OpenFolderStream(folder.windows, folder.host, dir)) {
        return nullptr;
    }
    auto opened = std::make_shared<OpenedFolder>(dir);
    if (faccessat(opened->fd(), ".", X_OK, AT_EACCESS) != 0)
        return nullptr;
    return opened;
}

bool KeyOf(int fd, FolderKey& key)
{
    struct statx st;
    if (statx(fd, "", AT_EMPTY_PATH | AT_STATX_SYNC_AS_STAT, STATX_INO, &st) != 0)
        return false;
    key.volume = (static_cast<std::uint64_t>(st.stx_dev_major) << 32) | st.stx_dev_minor;
    key.file = st.stx_ino;
    return true;
}

// Whether a directory entry that did not match is a folder a walk enters: the directory's type
// decides; only an entry of unknown type is looked up (not followed: a linked folder is never
// entered).
bool IsPlainFolder(int dirFd, const dirent& e)
{
    if (e.d_type == DT_DIR)
        return true;
    if (e.d_type != DT_UNKNOWN)
        return false;
    struct stat st;
    return fstatat(dirFd, e.d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode);
}

std::string ChildHost(const std::string& host, const char* name)
{
    std::string child = host;
    if (child.empty() || child.back() != '/')
        child += '/';
    return child.append(name);
}

} // namespace

SearchFolderRead ReadSearchFolder(SearchFolder& folder, const SearchFolderOptions& options)
{
    SearchFolderRead read;
    const std::shared_ptr<OpenedFolder> opened = OpenFolder(folder);
    FolderKey key;
    if (!opened || !KeyOf(opened->fd(), key) ||
        std::find(folder.above.begin(), folder.above.end(), key) != folder.above.end())
        return read;
    read.opened = true;
    const detail::WildcardPattern pattern(options.pattern);
    const int fd = opened->fd();
    bool noDosAttrib = false;
    while (const dirent* e = readdir(opened->dir)) {
        const char* name = e->d_name;
        if (IsDotEntry(name))
            continue;
        bool enter = false;
        int entry = -1;
        if (pattern.matches(name)) {
            FindRecord record;
            // An entry removed between readdir and the lookup is simply not listed.
            if (detail::FillRecordAt(fd, folder.host, name, name, record, &noDosAttrib) != 0)
                continue;
            record.name = name;
            enter = (record.attributes & FILE_ATTRIBUTE_DIRECTORY) && !record.isLink;
            entry = static_cast<int>(read.entries.size());
            read.entries.push_back(std::move(record));
        } else {
            enter = options.subfolders && IsPlainFolder(fd, *e);
        }
        if (!enter || !options.subfolders || std::strchr(name, '\\'))
            continue;
        SearchFolder sub;
        sub.windows = folder.windows + name + "\\";
        if (options.included && !options.included(sub.windows))
            continue;
        sub.host = ChildHost(folder.host, name);
        sub.parent = opened;
        sub.name = name;
        sub.above = folder.above;
        sub.above.push_back(key);
        sub.entry = entry;
        read.subfolders.push_back(std::move(sub));
    }
    return read;
}

} // namespace platform
