#pragma once
// A read-only memory map of one host file, unmapped when the object ends.
// NOTE: a file truncated by another process while it is mapped would fault on access; the
// readers hold a map only for the few microseconds of one query.
#include "platform/detail/ByteView.h"

#include <string>

namespace platform::detail {

class MappedFile {
public:
    MappedFile() = default;
    ~MappedFile();
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;
    MappedFile(MappedFile&& other) noexcept;
    MappedFile& operator=(MappedFile&& other) noexcept;

    // Maps a regular file. False (and an empty view) for folders, devices, unreadable or empty
    // files; the last error is set.
    bool open(const std::string& hostPath);

    ByteView bytes() const { return ByteView(static_cast<const std::uint8_t*>(m_address), m_size); }

private:
    void release();

    void* m_address = nullptr;
    std::size_t m_size = 0;
};

} // namespace platform::detail
