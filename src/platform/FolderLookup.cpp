/*
 * Keeps one directory stream open so that a folder's names can be read first and its entries
 * looked up later, relative to the same descriptor. Open must succeed before the other calls are
 * useful: without it ReadNames returns an empty list and Lookup fails with ERROR_INVALID_HANDLE.
 */
#include "FolderLookup.h"
#include "FileSystem.h"
#include "detail/HostPath.h"
#include "detail/Wildcard.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// The DOS header alone is 64 bytes; anything shorter holds no image.
constexpr off_t kSmallestImage = 64;

bool IsDotEntry(const char* name) { return name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0)); }

bool StartsWithMz(int dirFd, const char* name)
{
    // O_NONBLOCK keeps the open from hanging if the name has become a FIFO since it was looked up.
    const int fd = ::openat(dirFd, name, O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        return false;
    char head[2] = {};
    const bool mz = ::read(fd, head, 2) == 2 && head[0] == 'M' && head[1] == 'Z';
    ::close(fd);
    return mz;
}

} // namespace

// Owns the stream; closing it also closes the descriptor that lookups use.
struct FolderLookup::State {
    ~State()
    {
        if (dir)
            closedir(dir);
    }
    DIR* dir = nullptr;
    std::string dirPath;
};

FolderLookup::FolderLookup() = default;
// Defined here because destroying the unique_ptr needs the complete State.
FolderLookup::~FolderLookup() = default;

bool FolderLookup::Open(const std::string& windowsFolder)
{
    // The old folder goes first, so a failed Open leaves none open.
    m_state.reset();
    auto state = std::make_unique<State>();
    if (!detail::OpenFolderStream(windowsFolder, state->dirPath, state->dir))
        return false;
    m_state = std::move(state);
    return true;
}

const std::string& FolderLookup::HostFolder() const
{
    // Gives the returned reference something lasting to refer to. A reference to dirPath ends with
    // the next Open.
    static const std::string none;
    return m_state ? m_state->dirPath : none;
}

std::vector<EntryName> FolderLookup::ReadNames(const std::string& pattern)
{
    std::vector<EntryName> names;
    if (!m_state)
        return names;
    const detail::WildcardPattern match(pattern);
    const int fd = dirfd(m_state->dir);
    // The stream is not rewound, so a second call continues at its end.
    while (const dirent* e = readdir(m_state->dir)) {
        if (IsDotEntry(e->d_name) || !match.matches(e->d_name))
            continue;
        EntryName entry;
        entry.name = e->d_name;
        entry.isLink = e->d_type == DT_LNK;
        entry.isFolder = e->d_type == DT_DIR;
        // Other types are settled by the directory itself and cost no stat. A link whose target
        // cannot be reached stays a non-folder.
        if (e->d_type == DT_UNKNOWN || e->d_type == DT_LNK) {
            struct stat st;
            if (fstatat(fd, e->d_name, &st, 0) == 0)
                entry.isFolder = S_ISDIR(st.st_mode);
            // The first stat followed the link, so only a second one can tell that the entry is a
            // link.
            if (e->d_type == DT_UNKNOWN && fstatat(fd, e->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0)
                entry.isLink = S_ISLNK(st.st_mode);
        }
        names.push_back(std::move(entry));
    }
    return names;
}

bool FolderLookup::Lookup(const std::string& name, EntryFacts& facts, Probe probe) const
{
    facts = EntryFacts{};
    if (!m_state) {
        SetLastError(ERROR_INVALID_HANDLE);
        return false;
    }
    const int fd = dirfd(m_state->dir);
    struct stat st;
    if (fstatat(fd, name.c_str(), &st, 0) != 0) {
        // Saved because the second fstatat may overwrite errno.
        const int err = errno;
        // A dangling link is still an entry: a file of size 0 with the link's own time.
        if (err != ENOENT || fstatat(fd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
            SetLastError(err == ENOENT || err == ENOTDIR ? ERROR_FILE_NOT_FOUND : ErrorFromErrno(err));
            return false;
        }
        // The link's own size is the length of its target text. With 0 it also falls below
        // kSmallestImage and is not opened.
        st.st_size = 0;
        st.st_mode = S_IFREG;
    }
    facts.isFolder = S_ISDIR(st.st_mode);
    facts.size = facts.isFolder ? 0 : static_cast<std::uint64_t>(st.st_size);
    facts.lastWriteTime = UnixToFileTime(st.st_mtim.tv_sec, static_cast<std::uint32_t>(st.st_mtim.tv_nsec));
    if (probe == Probe::Images && S_ISREG(st.st_mode) && st.st_size >= kSmallestImage)
        facts.maybeImage = StartsWithMz(fd, name.c_str());
    return true;
}

} // namespace platform
