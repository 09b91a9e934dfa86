/*
 * Serves byte ranges of a file or of a memory block, where a negative m_fd means memory. File
 * reads are answered from a piece already held, or by pread into a new piece. Views point into
 * these pieces, which last until the next open or the destructor, so reopening invalidates earlier
 * views. One short read ends all file reads until the next open, even those a held piece could
 * answer.
 */
#include "platform/detail/ImageBytes.h"

#include "platform/WinTypes.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::detail {
namespace {

// The headers of nearly every image (DOS stub, PE or NE header, section table) fit in it.
constexpr std::uint64_t kFirstRead = 4096;

} // namespace

ImageBytes::~ImageBytes() { close(); }

void ImageBytes::close()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

bool ImageBytes::open(const std::string& hostPath)
{
    // The old state is dropped first, so after a failed open the size is 0 and every read is
    // empty.
    close();
    m_memory = {};
    m_pieces.clear();
    m_shortRead = false;
    m_size = 0;
    // O_NONBLOCK: opening a named pipe must not wait for a writer; non-regular files are
    // refused right after.
    const int fd = ::open(hostPath.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        SetLastError(ErrorFromErrno(errno));
        return false;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size <= 0) {
        ::close(fd);
        SetLastError(ERROR_INVALID_FUNCTION);
        return false;
    }
    m_fd = fd;
    m_size = static_cast<std::uint64_t>(st.st_size);
    readUpTo(0, kFirstRead);
    return true;
}

ByteView ImageBytes::readUpTo(std::uint64_t offset, std::uint64_t length)
{
    // This test keeps m_size - offset from wrapping. With a size of 5000, asking for 4096 bytes at
    // 4096 gives 904.
    if (offset >= m_size)
        return {};
    if (length > m_size - offset)
        length = m_size - offset;
    return read(offset, length < kMaxImageRead ? length : kMaxImageRead);
}

ByteView ImageBytes::read(std::uint64_t offset, std::uint64_t length)
{
    if (length == 0 || !containsRange(offset, length))
        return {};
    if (m_fd < 0)
        return m_memory.slice(offset, length);
    // Once the file has shrunk under us, nothing more of it is trusted.
    if (m_shortRead || length > kMaxImageRead)
        return {};
    // Comparing differences avoids an overflowing offset + length. A range that straddles two
    // pieces matches neither and is read afresh.
    for (const Piece& piece : m_pieces) {
        if (offset >= piece.offset && offset - piece.offset <= piece.size &&
            length <= piece.size - (offset - piece.offset))
            return ByteView(piece.bytes.get() + (offset - piece.offset), static_cast<std::size_t>(length));
    }
    Piece piece;
    piece.offset = offset;
    piece.size = static_cast<std::size_t>(length);
    piece.bytes = std::make_unique_for_overwrite<std::uint8_t[]>(piece.size);
    std::size_t done = 0;
    while (done < piece.size) {
        // pread may deliver less than asked, so the loop continues from done; a return of 0 means
        // the file ended early.
        const ssize_t n = ::pread(m_fd, piece.bytes.get() + done, piece.size - done, off_t(offset + done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    if (done < piece.size) {
        m_shortRead = true;
        return {};
    }
    // Moving a Piece moves its pointer and not its buffer, so views handed out earlier stay valid
    // when the vector grows.
    m_pieces.push_back(std::move(piece));
    const Piece& kept = m_pieces.back();
    return ByteView(kept.bytes.get(), kept.size);
}

} // namespace platform::detail
