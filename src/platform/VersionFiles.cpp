// GetFileVersionInfoSizeA and GetFileVersionInfoA on Windows paths.
#include "platform/VersionLibrary.h"

#include "platform/Drives.h"
#include "platform/WinTypes.h"

#include <sys/stat.h>

namespace platform {
namespace {

// GetFileVersionInfoSizeA and GetFileVersionInfoA come in pairs on the same file: the block
// read for the first is kept for the second while the file is unchanged.
struct CachedBlock {
    std::string hostPath;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    struct timespec modified {};
    // Whether the read gave a block. Failures are remembered too, so an unchanged file without
    // version data is not parsed again.
    bool ok = false;
    VersionBlockBytes block;
};

CachedBlock& Cache()
{
    static CachedBlock cache;
    return cache;
}

// Path, device, inode, size and modification time to the nanosecond must all agree, so a file
// replaced or rewritten under the same name is read anew.
bool SameFile(const CachedBlock& c, const std::string& hostPath, const struct stat& st)
{
    return c.hostPath == hostPath && c.device == st.st_dev && c.inode == st.st_ino && c.size == st.st_size &&
           c.modified.tv_sec == st.st_mtim.tv_sec && c.modified.tv_nsec == st.st_mtim.tv_nsec;
}

// Returns a pointer into the single cache slot, valid until the next call for another or changed
// file overwrites it. A path that cannot be converted or found gives null and leaves the slot as
// it was.
const CachedBlock* ReadCached(const std::string& windowsPath)
{
    std::string hostPath;
    if (windowsPath.empty() || !ToHostPath(windowsPath, hostPath))
        return nullptr;
    struct stat st {};
    if (::stat(hostPath.c_str(), &st) != 0)
        return nullptr;
    CachedBlock& c = Cache();
    if (!SameFile(c, hostPath, st)) {
        c.hostPath = hostPath;
        c.device = st.st_dev;
        c.inode = st.st_ino;
        c.size = st.st_size;
        c.modified = st.st_mtim;
        c.ok = ReadVersionBlockFromHostFile(hostPath, c.block);
    }
    return c.ok ? &c : nullptr;
}

} // namespace

std::uint32_t GetFileVersionInfoSize(const std::string& windowsPath)
{
    const CachedBlock* c = ReadCached(windowsPath);
    if (!c) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return 0;
    }
    return static_cast<std::uint32_t>(c->block.size());
}

bool GetFileVersionInfo(const std::string& windowsPath, std::uint32_t size, VersionBlockBytes& block)
{
    block.clear();
    const CachedBlock* c = ReadCached(windowsPath);
    if (!c || size == 0)
        return false;
    // Copies the smaller of the two sizes: with a block of 860 bytes, a size of 100 gives the
    // first 100 bytes and a size of 2000 gives all 860.
    const std::size_t n = size < c->block.size() ? size : c->block.size();
    block.assign(c->block.begin(), c->block.begin() + static_cast<std::ptrdiff_t>(n));
    return true;
}

} // namespace platform
