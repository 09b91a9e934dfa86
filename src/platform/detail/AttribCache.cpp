/*
 * Keeps one small binary file per folder, holding a sorted list of 64-bit chunk keys. Open picks
 * the file by the folder's device and inode and loads its keys; during a listing keyOf hashes a
 * chunk, knows looks the key up in the loaded list, and remember collects keys in a second list
 * under the mutex. finish belongs after the last remember: it makes the collected keys the new
 * list, so keys this listing did not see drop out. Failures to read or write the file are not
 * reported, as an empty list just means more attribute reads.
 */
#include "AttribCache.h"
#include "FindAhead.h"
#include "platform/Locations.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <functional>
#include <string_view>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

namespace platform::detail {

namespace {

constexpr char kMagic[8] = {'V', 'X', 'A', 'T', 'T', 'R', '1', '\n'};
constexpr std::size_t kHeaderSize = sizeof kMagic + 3 * sizeof(std::uint64_t);

std::atomic<std::uint64_t> g_served{0};

// File systems whose every extended-attribute change sets the file's change time. Network and
// user-space file systems answer what their servers keep, and are left out.
bool KeepsChangeTimes(int dirFd)
{
    struct statfs fs;
    if (::fstatfs(dirFd, &fs) != 0)
        return false;
    constexpr std::array<unsigned long, 5> kKnown = {
        0xEF53,     // ext2, ext3, ext4
        0x58465342, // xfs
        0x9123683E, // btrfs
        0x01021994, // tmpfs
        0xF2F52010, // f2fs
    };
    return std::find(kKnown.begin(), kKnown.end(), static_cast<unsigned long>(fs.f_type)) != kKnown.end();
}

std::uint64_t Mix(std::uint64_t h, std::uint64_t value)
{
    // splitmix64's finaliser over the running value: every bit of the input reaches every bit.
    h ^= value + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    h ^= h >> 30;
    h *= 0xBF58476D1CE4E5B9ull;
    h ^= h >> 27;
    h *= 0x94D049BB133111EBull;
    h ^= h >> 31;
    return h;
}

std::string Hex(std::uint64_t value)
{
    // Sixteen hex digits of a 64-bit value and the NUL: 17 characters at most.
    char text[17];
    std::snprintf(text, sizeof text, "%llx", static_cast<unsigned long long>(value));
    return text;
}

bool ReadAll(int fd, void* data, std::size_t size)
{
    auto* at = static_cast<char*>(data);
    while (size > 0) {
        const ssize_t got = ::read(fd, at, size);
        if (got <= 0)
            return false;
        at += got;
        size -= static_cast<std::size_t>(got);
    }
    return true;
}

bool WriteAll(int fd, const void* data, std::size_t size)
{
    const auto* at = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t put = ::write(fd, at, size);
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            return false;
        at += put;
        size -= static_cast<std::size_t>(put);
    }
    return true;
}

} // namespace

std::string AttribCacheFolder() { return HostCacheFolder() + "/attributes"; }

std::unique_ptr<AttribCache> AttribCache::Open(int dirFd)
{
    struct stat folder;
    if (!KeepsChangeTimes(dirFd) || ::fstat(dirFd, &folder) != 0)
        return nullptr;
    const std::uint64_t device = folder.st_dev, inode = folder.st_ino;
    const std::string file = AttribCacheFolder() + "/" + Hex(device) + "-" + Hex(inode);
    std::unique_ptr<AttribCache> cache(
        new AttribCache(file, device, inode, static_cast<std::int64_t>(std::time(nullptr)) - kSettleSeconds));
    cache->load();
    return cache;
}

AttribCache::AttribCache(std::string file, std::uint64_t device, std::uint64_t inode, std::int64_t settledBefore)
    : m_file(std::move(file)), m_device(device), m_inode(inode), m_settledBefore(settledBefore)
{
}

void AttribCache::load()
{
    const int fd = ::open(m_file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return;
    // Set before the content is checked: a damaged file still takes a place in the folder, so
    // replacing it needs no makeRoom.
    m_hadFile = true;
    struct stat st;
    char magic[sizeof kMagic];
    std::uint64_t header[3];
    // The checks stop at the first failure. The length must fit the key count exactly: a 32-byte
    // header (8 of magic, 3 times 8 of numbers) and three keys make 56 bytes.
    const bool valid = ::fstat(fd, &st) == 0 && static_cast<std::size_t>(st.st_size) >= kHeaderSize &&
                       ReadAll(fd, magic, sizeof magic) && std::memcmp(magic, kMagic, sizeof kMagic) == 0 &&
                       ReadAll(fd, header, sizeof header) && header[0] == m_device && header[1] == m_inode &&
                       static_cast<std::size_t>(st.st_size) == kHeaderSize + header[2] * sizeof(std::uint64_t);
    if (valid) {
        m_known.resize(header[2]);
        if (!ReadAll(fd, m_known.data(), m_known.size() * sizeof(std::uint64_t)) ||
            !std::is_sorted(m_known.begin(), m_known.end()))
            m_known.clear(); // a damaged file counts as none
    }
    ::close(fd);
}

std::uint64_t AttribCache::keyOf(const ChunkNames& names, const EntryStat* stats, const unsigned char* found) const
{
    std::uint64_t key = Mix(0, names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        const struct statx& st = stats[i].followed;
        // One unusable entry spoils the whole chunk. For a listing started at second 1000 the
        // limit is 998: a change at 997 is old enough, one at 998 gives 0.
        if (!found[i] || st.stx_ctime.tv_sec >= m_settledBefore || !(st.stx_mask & STATX_CTIME))
            return 0;
        key = Mix(key, std::hash<std::string_view>{}(names[i]));
        key = Mix(key, (static_cast<std::uint64_t>(st.stx_dev_major) << 32) | st.stx_dev_minor);
        key = Mix(key, st.stx_ino);
        key = Mix(key, static_cast<std::uint64_t>(st.stx_ctime.tv_sec));
        // The shift frees the lowest bit for the dangling flag: 5 ns gives 10 normally and 11 for
        // a dangling link.
        key = Mix(key, (static_cast<std::uint64_t>(st.stx_ctime.tv_nsec) << 1) | (stats[i].dangling ? 1u : 0u));
    }
    // 0 already means that the chunk cannot be remembered, so a real hash of 0 becomes 1.
    return key == 0 ? 1 : key;
}

// Binary search needs the sorted order that load checked. No lock is taken, as m_known stays
// unchanged after load and remember touches m_seen.
bool AttribCache::knows(std::uint64_t key) const { return std::binary_search(m_known.begin(), m_known.end(), key); }

void AttribCache::remember(std::uint64_t key)
{
    const std::lock_guard lock(m_mutex);
    m_seen.push_back(key);
}

void AttribCache::finish(std::size_t chunks)
{
    std::vector<std::uint64_t> seen;
    {
        const std::lock_guard lock(m_mutex);
        seen.swap(m_seen);
    }
    if (chunks < kMinChunks)
        return;
    std::sort(seen.begin(), seen.end());
    // {9, 4, 9} becomes {4, 9}: the order knows searches by, and a form that equals m_known when
    // nothing changed, which spares the write.
    seen.erase(std::unique(seen.begin(), seen.end()), seen.end());
    if (seen != m_known)
        save(seen);
}

// Written beside its place and renamed over it, so a listing never reads half a file; a cache
// that cannot be written is simply not kept.
void AttribCache::save(const std::vector<std::uint64_t>& keys) const
{
    std::error_code ec;
    std::filesystem::create_directories(AttribCacheFolder(), ec);
    // The process id keeps two processes listing the same folder from writing into one temporary
    // file.
    const std::string temporary = m_file + ".new" + std::to_string(::getpid());
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    const std::uint64_t header[3] = {m_device, m_inode, keys.size()};
    const bool written = WriteAll(fd, kMagic, sizeof kMagic) && WriteAll(fd, header, sizeof header) &&
                         WriteAll(fd, keys.data(), keys.size() * sizeof(std::uint64_t));
    // close comes first so that it runs even after a failed write; it can also report a write
    // error that surfaced late, and then the old file must stay.
    if (::close(fd) != 0 || !written || ::rename(temporary.c_str(), m_file.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return;
    }
    if (!m_hadFile)
        makeRoom(m_file);
}

// One file per large folder ever listed would pile up; the files written longest ago go first
// (their folders' next listings read every attribute once more).
void AttribCache::makeRoom(const std::string& kept)
{
    std::vector<std::pair<std::filesystem::file_time_type, std::filesystem::path>> files;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(AttribCacheFolder(), ec)) {
        std::error_code timeError;
        const auto time = entry.last_write_time(timeError);
        if (!timeError && entry.path() != kept)
            files.emplace_back(time, entry.path());
    }
    if (files.size() < kMostFiles)
        return;
    // kept is not in the list but takes one place: with 256 other files one is dropped, leaving
    // 255 and the new one.
    const std::size_t drop = files.size() - (kMostFiles - 1);
    std::partial_sort(files.begin(), files.begin() + static_cast<std::ptrdiff_t>(drop), files.end());
    for (std::size_t i = 0; i < drop; ++i)
        std::filesystem::remove(files[i].second, ec);
}

std::uint64_t AttribCache::ChunksServed() { return g_served.load(std::memory_order_relaxed); }

void AttribCache::CountServed() { g_served.fetch_add(1, std::memory_order_relaxed); }

} // namespace platform::detail
