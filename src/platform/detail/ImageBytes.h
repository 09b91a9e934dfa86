#pragma once
// The bytes of one image file, read on demand in bounded pieces: the headers first, then only
// the regions a walk asks for. Every piece is an owned buffer, so a file that another process
// truncates or rewrites meanwhile gives a short read ("no information"), never a fault.
// An image already in memory is served through the same interface without copying.
#include "platform/detail/ByteView.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform::detail {

// No single read is larger: a hostile size field cannot make the reader allocate more.
constexpr std::uint64_t kMaxImageRead = 64ull * 1024 * 1024;

class ImageBytes {
public:
    ImageBytes() = default;
    explicit ImageBytes(ByteView memory) : m_memory(memory), m_size(memory.size()) {}
    ~ImageBytes();
    ImageBytes(const ImageBytes&) = delete;
    ImageBytes& operator=(const ImageBytes&) = delete;

    // Opens a regular file and reads its first page. False for folders, devices, pipes,
    // unreadable or empty files; the last error is set.
    bool open(const std::string& hostPath);

    // The file's size when it was opened; every read is checked against it.
    std::uint64_t size() const { return m_size; }
    bool containsRange(std::uint64_t offset, std::uint64_t length) const
    {
        return offset <= m_size && length <= m_size - offset;
    }

    // The bytes [offset, offset + length), valid while this object lives. Empty when the range
    // is empty, lies outside size(), exceeds kMaxImageRead, or the file came back shorter.
    ByteView read(std::uint64_t offset, std::uint64_t length);
    // The same, cut to what size() holds from `offset` on and to kMaxImageRead.
    ByteView readUpTo(std::uint64_t offset, std::uint64_t length);

private:
    struct Piece {
        std::uint64_t offset = 0;
        std::size_t size = 0;
        std::unique_ptr<std::uint8_t[]> bytes;
    };

    void close();

    ByteView m_memory;
    int m_fd = -1;
    bool m_shortRead = false;
    std::uint64_t m_size = 0;
    std::vector<Piece> m_pieces;
};

} // namespace platform::detail
