#pragma once
// Which chunks of a large folder's entries were last seen without a stored DOS attribute, kept
// between runs so that the next listing of the folder reads the attribute only where something
// may have changed. The attribute read is a system call per entry as dear as the lookup itself,
// and nearly every file has no attribute.
//
// A chunk is remembered by a key over its entries' names, file ids and change times. Every
// change of an extended attribute sets the file's change time, as does every rename, link or
// change of its mode, so a chunk whose key is remembered holds no attribute now either. Only
// file systems known to keep that rule get a cache, only entries whose change time lies a few
// seconds back count (a coarse clock may give two changes the same time), and a chunk with any
// attribute, failed lookup or recent change is not remembered at all.
#include "FileRecord.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace platform::detail {

class ChunkNames;

class AttribCache {
public:
    // The cache of the folder open as dirFd, loaded from its file; null where the folder's file
    // system is not known to set change times on attribute changes.
    static std::unique_ptr<AttribCache> Open(int dirFd);

    // The key of one chunk's lookups (found[i]: entry i's lookups succeeded); 0 when the chunk
    // cannot be remembered.
    std::uint64_t keyOf(const ChunkNames& names, const EntryStat* stats, const unsigned char* found) const;
    // Whether the last listing saw this chunk without attributes. Thread-safe.
    bool knows(std::uint64_t key) const;
    // This listing saw the chunk without attributes (known or not). Thread-safe.
    void remember(std::uint64_t key);
    // The listing read the whole folder, in chunks: what it saw replaces the file when it differs.
    void finish(std::size_t chunks);

    // Chunks whose attribute reads a cache saved, in this process (for tests and benchmarks).
    static std::uint64_t ChunksServed();
    static void CountServed();

    // Change times closer than this to the listing's start do not count.
    static constexpr std::int64_t kSettleSeconds = 2;
    // Folders of fewer chunks get no file: their attribute reads cost little.
    static constexpr std::size_t kMinChunks = 8;
    // Files the cache folder keeps at most; a new one makes room by dropping the oldest.
    static constexpr std::size_t kMostFiles = 256;

private:
    AttribCache(std::string file, std::uint64_t device, std::uint64_t inode, std::int64_t settledBefore);
    void load();
    void save(const std::vector<std::uint64_t>& keys) const;
    static void makeRoom(const std::string& kept);

    const std::string m_file;
    const std::uint64_t m_device, m_inode; // the folder's, checked against the file's
    const std::int64_t m_settledBefore;    // seconds since 1970: older change times count
    std::vector<std::uint64_t> m_known;    // sorted; read-only once loaded
    bool m_hadFile = false;
    mutable std::mutex m_mutex;
    std::vector<std::uint64_t> m_seen;
};

// Where the caches live: $XDG_CACHE_HOME/vexlorv3/attributes, else ~/.cache/vexlorv3/attributes.
std::string AttribCacheFolder();

} // namespace platform::detail
