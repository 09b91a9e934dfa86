/*
 * Maps a whole regular file read-only and owns that mapping. The address and size change together,
 * null and 0 meaning no mapping. Views from bytes() point straight into the map, so they end when
 * it is released, by a new open, an assignment or the destructor.
 */
#include "platform/detail/MappedFile.h"

#include "platform/WinTypes.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace platform::detail {

MappedFile::~MappedFile() { release(); }

MappedFile::MappedFile(MappedFile&& other) noexcept
    : m_address(std::exchange(other.m_address, nullptr)), m_size(std::exchange(other.m_size, 0))
{
}

MappedFile& MappedFile::operator=(MappedFile&& other) noexcept
{
    if (this != &other) {
        release();
        // Emptying the source leaves one owner, so the region is unmapped once.
        m_address = std::exchange(other.m_address, nullptr);
        m_size = std::exchange(other.m_size, 0);
    }
    return *this;
}

void MappedFile::release()
{
    if (m_address)
        ::munmap(m_address, m_size);
    m_address = nullptr;
    m_size = 0;
}

bool MappedFile::open(const std::string& hostPath)
{
    // The previous map goes first, so a failed open leaves an empty view and not the old file.
    release();
    // O_NONBLOCK: opening a named pipe must not wait for a writer; non-regular files are
    // refused right after.
    const int fd = ::open(hostPath.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        SetLastError(ErrorFromErrno(errno));
        return false;
    }
    struct stat st {};
    // Empty files are refused here because mmap rejects a length of 0.
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0;
    if (ok) {
        // The mapping outlives the descriptor, which is closed below on success and failure alike.
        void* address = ::mmap(nullptr, static_cast<std::size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
        if (address == MAP_FAILED) {
            SetLastError(ErrorFromErrno(errno));
            ok = false;
        } else {
            m_address = address;
            m_size = static_cast<std::size_t>(st.st_size);
        }
    } else {
        SetLastError(ERROR_INVALID_FUNCTION);
    }
    ::close(fd);
    return ok;
}

} // namespace platform::detail
