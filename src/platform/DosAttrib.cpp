/*
 * Converts between the DOS attribute blob kept in an extended attribute and a DosInfo, and moves
 * such blobs to and from files. ReadDosAttribAt fetches a blob and passes it through
 * DecodeDosAttrib to DecodeInto, which accepts plain hex text or a versioned binary record walked
 * by Reader. Writing takes two steps: EncodeDosAttrib builds the bytes and WriteDosAttribBlob
 * stores them. The shared flag g_noXattrAt remembers a kernel without getxattrat, after which
 * reads go by full path.
 */
#include "detail/DosAttrib.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/syscall.h>
#include <sys/xattr.h>
#include <unistd.h>

// getxattrat() reads relative to a directory descriptor, which spares the kernel a walk of
// the whole path per entry. The number is shared by every architecture (Linux 6.13+).
#ifndef __NR_getxattrat
#define __NR_getxattrat 464
#endif

namespace platform::detail {

namespace {

// Samba's valid-flag bits of versions 3 to 5.
constexpr std::uint32_t kValidAttrib = 0x01;
constexpr std::uint32_t kValidCreateTime = 0x10;

// Little-endian cursor over a borrowed view, so the blob must outlive it. A read past the end
// returns false and leaves its output untouched, though alignment may already have moved the
// position.
class Reader {
public:
    explicit Reader(std::string_view bytes) : m_bytes(bytes) {}
    // Rounds up to a multiple of n: position 5 with n = 4 becomes (5 + 3) / 4 * 4 = 8, and 8 stays
    // 8.
    void align(std::size_t n) { m_pos = (m_pos + n - 1) / n * n; }
    bool u16(std::uint16_t& v) { return read(&v, 2); }
    bool u32(std::uint32_t& v) { return read(&v, 4); }
    // NDR puts 64-bit times on 4-byte boundaries.
    bool u64(std::uint64_t& v)
    {
        align(4);
        return read(&v, 8);
    }
    bool skip(std::size_t n)
    {
        if (m_pos + n > m_bytes.size())
            return false;
        m_pos += n;
        return true;
    }
    std::size_t pos() const { return m_pos; }
    void seek(std::size_t p) { m_pos = p; }

private:
    bool read(void* out, std::size_t n)
    {
        align(n > 4 ? 4 : n);
        if (m_pos + n > m_bytes.size())
            return false;
        std::uint64_t v = 0;
        for (std::size_t i = 0; i < n; ++i)
            v |= static_cast<std::uint64_t>(static_cast<unsigned char>(m_bytes[m_pos + i])) << (8 * i);
        if (n == 2)
            *static_cast<std::uint16_t*>(out) = static_cast<std::uint16_t>(v);
        else if (n == 4)
            *static_cast<std::uint32_t*>(out) = static_cast<std::uint32_t>(v);
        else
            *static_cast<std::uint64_t*>(out) = v;
        m_pos += n;
        return true;
    }
    std::string_view m_bytes;
    std::size_t m_pos = 0;
};

// Takes one to eight digits after an optional 0x, so 32 bits cannot overflow; "0x20" gives 2 * 16
// + 0 = 32. On failure value may hold a partial number.
bool ParseHex(std::string_view text, std::uint32_t& value)
{
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
        text.remove_prefix(2);
    if (text.empty() || text.size() > 8)
        return false;
    value = 0;
    for (char c : text) {
        int d;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        else
            return false;
        value = value * 16 + static_cast<std::uint32_t>(d);
    }
    return true;
}

// The record after version and level; offsets as Samba's NDR lays them out.
bool DecodeRecord(std::uint16_t version, Reader& r, DosInfo& info)
{
    std::uint32_t flags = kValidAttrib | kValidCreateTime, ignored32 = 0;
    std::uint64_t ignored64 = 0, created = 0;
    r.align(4);
    switch (version) {
    case 1: // attrib, ea_size, size, alloc_size, create_time, change_time
        if (!r.u32(info.attributes) || !r.u32(ignored32) || !r.u64(ignored64) || !r.u64(ignored64) || !r.u64(created))
            return false;
        break;
    case 2: // flags, attrib, ea_size, size, alloc_size, create_time, ...
    case 3: // valid_flags, attrib, ea_size, size, alloc_size, create_time, change_time
        if (!r.u32(flags) || !r.u32(info.attributes) || !r.u32(ignored32) || !r.u64(ignored64) || !r.u64(ignored64) ||
            !r.u64(created))
            return false;
        // The first field of version 2 is read only to get past it.
        if (version == 2)
            flags = kValidAttrib | kValidCreateTime;
        break;
    case 4: // valid_flags, attrib, itime, create_time
        if (!r.u32(flags) || !r.u32(info.attributes) || !r.u64(ignored64) || !r.u64(created))
            return false;
        break;
    case 5: // valid_flags, attrib, create_time
        if (!r.u32(flags) || !r.u32(info.attributes) || !r.u64(created))
            return false;
        break;
    default: return false;
    }
    // A record that does not mark its attributes valid is refused, while a missing creation time
    // merely becomes 0.
    if (!(flags & kValidAttrib))
        return false;
    info.creationTime = (flags & kValidCreateTime) ? created : 0;
    return true;
}

void PutLe(std::string& out, std::uint64_t v, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

long GetXattrAt(int dirFd, const char* name, char* buffer, std::size_t size)
{
    struct XattrArgs {
        std::uint64_t value;
        std::uint32_t size;
        std::uint32_t flags;
    } args{reinterpret_cast<std::uintptr_t>(buffer), static_cast<std::uint32_t>(size), 0};
    return syscall(__NR_getxattrat, dirFd, name, 0, kDosAttribName, &args, sizeof args);
}

// Set at the first ENOSYS and never cleared. Relaxed order is enough because no other data is
// published through it.
std::atomic<bool> g_noXattrAt{false};

} // namespace

namespace {

bool DecodeInto(std::string_view blob, DosInfo& info)
{
    const auto nul = blob.find('\0');
    const std::string_view hex = blob.substr(0, nul);
    // With nothing but zero bytes after the text there is no binary part, so "0x20" decodes with
    // or without a terminator.
    const bool textOnly = nul == std::string_view::npos || blob.find_first_not_of('\0', nul) == std::string_view::npos;
    if (textOnly)
        return ParseHex(hex, info.attributes);
    Reader r(blob);
    // After the text "0x20" the zero byte is at 4, so reading resumes at 5; the version then
    // aligns to 6, the level follows at 8 and the record aligns to 12.
    r.skip(nul + 1);
    std::uint16_t version = 0, level = 0;
    if (!r.u16(version) || !r.u16(level) || version != level)
        return false;
    if (version == 0xFFFF) // a blob that only carries the hex text
        return ParseHex(hex, info.attributes);
    return DecodeRecord(version, r, info);
}

} // namespace

bool DecodeDosAttrib(std::string_view blob, DosInfo& info)
{
    // A refused blob may have been read half-way; nothing of it is passed on.
    info = DosInfo{};
    if (DecodeInto(blob, info))
        return true;
    info = DosInfo{};
    return false;
}

// Produces a fixed 24 bytes: an 8-byte header, flags at 8, attributes at 12 and creation time at
// 16. PutLe does not align, so the pads are written by hand to match the offsets Reader moves to.
// A zero creation time leaves its flag out.
std::string EncodeDosAttrib(const DosInfo& info)
{
    std::string out;
    out += '\0';      // empty hex text, as current Samba leaves it
    out += '\0';      // pad to the 16-bit version
    PutLe(out, 5, 2); // version
    PutLe(out, 5, 2); // union level
    PutLe(out, 0, 2); // pad to the record's 4-byte alignment
    PutLe(out, info.creationTime ? (kValidAttrib | kValidCreateTime) : kValidAttrib, 4);
    PutLe(out, info.attributes, 4);
    PutLe(out, info.creationTime, 8);
    return out;
}

// With AT_FDCWD, name is the whole path and dirPath is ignored. Otherwise dirPath must name the
// folder behind dirFd, since the fallback joins it with name.
DosAttribRead ReadDosAttribAt(int dirFd, std::string_view dirPath, const char* name, DosInfo& info)
{
    char buffer[512];
    long n = -1;
    if (dirFd != AT_FDCWD && !g_noXattrAt.load(std::memory_order_relaxed)) {
        n = GetXattrAt(dirFd, name, buffer, sizeof buffer);
        if (n < 0 && errno == ENOSYS)
            g_noXattrAt.store(true, std::memory_order_relaxed);
    }
    // Tested after the call above, so the read that first meets ENOSYS is retried by path at once.
    if (dirFd == AT_FDCWD) {
        n = getxattr(name, kDosAttribName, buffer, sizeof buffer);
    } else if (g_noXattrAt.load(std::memory_order_relaxed)) {
        std::string path(dirPath);
        if (path.empty() || path.back() != '/')
            path += '/';
        path += name;
        n = getxattr(path.c_str(), kDosAttribName, buffer, sizeof buffer);
    }
    if (n < 0 && errno == ENOTSUP)
        return DosAttribRead::Unsupported;
    // Other errors and an empty value count as Absent, including a value over 512 bytes, which
    // fails with ERANGE.
    if (n <= 0)
        return DosAttribRead::Absent;
    return DecodeDosAttrib(std::string_view(buffer, static_cast<std::size_t>(n)), info) ? DosAttribRead::Found
                                                                                        : DosAttribRead::Absent;
}

// Leaves blob as it was on failure; an attribute that exists but is empty succeeds with an empty
// blob.
bool ReadDosAttribBlob(const std::string& hostPath, std::string& blob)
{
    char buffer[512];
    const ssize_t n = getxattr(hostPath.c_str(), kDosAttribName, buffer, sizeof buffer);
    if (n < 0)
        return false;
    blob.assign(buffer, static_cast<std::size_t>(n));
    return true;
}

// An empty blob means removal, and removing an attribute that is not there counts as success.
// Returns 0 or the errno value.
int WriteDosAttribBlob(const std::string& hostPath, const std::string& blob)
{
    const int rc = blob.empty() ? removexattr(hostPath.c_str(), kDosAttribName)
                                : setxattr(hostPath.c_str(), kDosAttribName, blob.data(), blob.size(), 0);
    if (rc == 0 || (blob.empty() && errno == ENODATA))
        return 0;
    return errno;
}

} // namespace platform::detail
