#include "FileSystem.h"
#include "detail/FileRecord.h"
#include "detail/HostPath.h"

#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// "." and "..", and names with a backslash: a backslash in a host name cannot be written in a
// Windows path, where the folder's path would name another folder, so the tree never offers it.
bool IsSkippedName(const char* name)
{
    if (name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0)))
        return true;
    return std::strchr(name, '\\') != nullptr;
}

// The types that may be a folder: one, a link (to a folder or not) and an entry of unknown type.
bool MayBeFolder(unsigned char type) { return type == DT_DIR || type == DT_UNKNOWN || type == DT_LNK; }

// A probe mostly needs the first few entries only: a small first read keeps the kernel from
// copying a large folder's names when a subfolder comes early; a folder that holds no
// subfolder among them is read on in large blocks, as a full scan reads it.
constexpr std::size_t kProbeFirstRead = 2048;
constexpr std::size_t kProbeBufferSize = 32768;

} // namespace

struct SubfolderScan::State {
    ~State()
    {
        if (dir)
            closedir(dir);
    }
    DIR* dir = nullptr;
    std::string dirPath;
    bool noDosAttrib = false;
    std::unique_ptr<char[]> probeBuffer; // for ChildHasSubfolder, made at its first call
};

SubfolderScan::SubfolderScan(EntryTypes types) : m_types(types) {}
SubfolderScan::~SubfolderScan() = default;

bool SubfolderScan::Open(const std::string& windowsFolder)
{
    m_state.reset();
    auto state = std::make_unique<State>();
    if (!detail::OpenFolderStream(windowsFolder, state->dirPath, state->dir))
        return false;
    m_state = std::move(state);
    return true;
}

bool SubfolderScan::IsFolderEntry(int dirFd, const char* name, unsigned char type)
{
    if (m_types == EntryTypes::LookedUp)
        type = DT_UNKNOWN;
    if (type == DT_DIR)
        return true;
    if (!MayBeFolder(type))
        return false;
    // Followed, as FindFile's directory bit is: a link to a folder is a folder, a dangling one
    // is not.
    struct stat st;
    ++m_lookups;
    return fstatat(dirFd, name, &st, 0) == 0 && S_ISDIR(st.st_mode);
}

bool SubfolderScan::Next(FindRecord& record, Detail detail)
{
    if (!m_state)
        return false;
    const int fd = dirfd(m_state->dir);
    while (const dirent* e = readdir(m_state->dir)) {
        const char* name = e->d_name;
        if (IsSkippedName(name))
            continue;
        if (detail == Detail::Name) {
            if (!IsFolderEntry(fd, name, e->d_type))
                continue;
            record = FindRecord{};
            record.name = name;
            return true;
        }
        if (m_types == EntryTypes::FromDirectory && !MayBeFolder(e->d_type))
            continue;
        // An entry removed between readdir and the lookup is simply not listed.
        ++m_lookups;
        if (detail::FillRecordAt(fd, m_state->dirPath, name, name, record, &m_state->noDosAttrib) != 0)
            continue;
        if (!(record.attributes & FILE_ATTRIBUTE_DIRECTORY))
            continue;
        record.name = name;
        return true;
    }
    return false;
}

bool SubfolderScan::ChildHasSubfolder(const std::string& name)
{
    if (!m_state)
        return false;
    // Relative to this folder, so the kernel walks one name, not the whole path; never through
    // a link, which the caller leaves unprobed (an entry that became one since is not entered).
    const int fd = openat(dirfd(m_state->dir), name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return false;
    if (!m_state->probeBuffer)
        m_state->probeBuffer = std::make_unique_for_overwrite<char[]>(kProbeBufferSize); // aligned for dirent64
    char* buffer = m_state->probeBuffer.get();
    bool found = false;
    ssize_t got = 0;
    std::size_t readSize = kProbeFirstRead;
    while (!found && (got = getdents64(fd, buffer, readSize)) > 0) {
        readSize = kProbeBufferSize;
        for (ssize_t at = 0; at < got && !found;) {
            const auto* e = reinterpret_cast<const dirent64*>(buffer + at);
            at += e->d_reclen;
            found = !IsSkippedName(e->d_name) && IsFolderEntry(fd, e->d_name, e->d_type);
        }
    }
    close(fd);
    return found;
}

} // namespace platform
