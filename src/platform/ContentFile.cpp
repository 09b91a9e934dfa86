/*
 * Reads a regular file's bytes at chosen offsets through a read-only descriptor. Open resolves the
 * path, checks the opened file and records its length; ReadAt then uses that descriptor until
 * Close, a new Open or the destructor releases it. The object owns the descriptor, which is why it
 * cannot be copied.
 */
#include "ContentFile.h"
#include "WinTypes.h"
#include "detail/HostPath.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

ContentFile::~ContentFile() { Close(); }

// Returns the object to its unopened state, so closing twice does no harm and ReadAt fails until
// the next Open.
void ContentFile::Close()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    m_length = 0;
    m_noAccessTime = false;
}

bool ContentFile::Open(const std::string& windowsPath)
{
    Close();
    std::string host;
    if (const auto err = detail::ResolveForFileAccess(windowsPath, host)) {
        SetLastError(err);
        return false;
    }
    // O_NONBLOCK keeps the open itself from waiting on a pipe without a writer, since the file
    // type is known only after fstat.
    constexpr int kFlags = O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
    int fd = ::open(host.c_str(), kFlags | O_NOATIME);
    m_noAccessTime = fd >= 0;
    // O_NOATIME is refused (EPERM) on a file the caller does not own.
    if (fd < 0 && errno == EPERM)
        fd = ::open(host.c_str(), kFlags);
    if (fd < 0) {
        const int err = errno;
        SetLastError(err == ENOENT ? detail::MissingPathError(windowsPath, host) : ErrorFromErrno(err));
        return false;
    }
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        // A folder, a device or a pipe has no contents to search (and a pipe could block).
        ::close(fd);
        m_noAccessTime = false;
        SetLastError(ERROR_ACCESS_DENIED);
        return false;
    }
    // Set only after the type check, so a failed Open leaves the object closed.
    m_fd = fd;
    m_length = static_cast<std::uint64_t>(st.st_size);
    return true;
}

std::ptrdiff_t ContentFile::ReadAt(std::uint64_t offset, char* buffer, std::size_t size)
{
    if (m_fd < 0) {
        SetLastError(ERROR_INVALID_HANDLE);
        return -1;
    }
    std::size_t done = 0;
    while (done < size) {
        // A short read is continued where it stopped: if 60 of 100 bytes arrive, the next call
        // asks for 40 at offset + 60. Only a count of 0 means the end of the file.
        const ssize_t n = ::pread(m_fd, buffer + done, size - done, static_cast<off_t>(offset + done));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            SetLastError(ErrorFromErrno(errno));
            return -1;
        }
        if (n == 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    return static_cast<std::ptrdiff_t>(done);
}

} // namespace platform
