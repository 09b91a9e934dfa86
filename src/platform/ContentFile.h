#pragma once
// Reading a file's bytes for the content search. The file is opened for reading only, never
// for writing, so its permissions and a read-only attribute stay as they are at every moment;
// where the kernel allows it (the caller owns the file, or may act for its owner) it is opened
// so that reading does not update its last-access time.
#include <cstddef>
#include <cstdint>
#include <string>

namespace platform {

class ContentFile {
public:
    ContentFile() = default;
    ~ContentFile();
    ContentFile(const ContentFile&) = delete;
    ContentFile& operator=(const ContentFile&) = delete;

    // A Windows path (or a host path starting with "/"). False with the last error set
    // (ERROR_FILE_NOT_FOUND, ERROR_ACCESS_DENIED, ...); a folder is refused with ERROR_ACCESS_DENIED.
    bool Open(const std::string& windowsPath);
    void Close();

    // The whole 64-bit length at the time of opening.
    std::uint64_t Length() const { return m_length; }
    // True when reading leaves the last-access time alone; otherwise the caller keeps the times.
    bool KeepsAccessTime() const { return m_noAccessTime; }

    // Reads up to size bytes at offset; the count read (short at the end of the file), or -1
    // with the last error set.
    std::ptrdiff_t ReadAt(std::uint64_t offset, char* buffer, std::size_t size);

private:
    int m_fd = -1;
    std::uint64_t m_length = 0;
    bool m_noAccessTime = false;
};

} // namespace platform
