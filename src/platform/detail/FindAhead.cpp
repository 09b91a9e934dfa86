#include "FindAhead.h"
#include "AttribCache.h"
#include "FileRecord.h"
#include "platform/Processors.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

namespace platform::detail {

struct AheadShared {
    int dirFd = -1;
    std::string dirPath;
    std::atomic<bool> noDosAttrib{false};
    std::atomic<bool> cancelled{false};
    std::unique_ptr<AttribCache> cache; // set before any chunk is handed out
};

enum : int { kPending, kClaimed, kDone };

struct AheadChunk {
    ChunkNames names;
    std::vector<FindRecord> records;
    std::vector<unsigned char> found;
    std::atomic<int> state{kPending};
};

namespace {

void MarkDone(AheadChunk& chunk)
{
    chunk.state.store(kDone, std::memory_order_release);
    chunk.state.notify_all();
}

// The chunk's lookups first, then the stored attributes unless the cache saw the same entries
// without any.
void FillChunkCached(AheadShared& shared, AheadChunk& chunk, int dirFd)
{
    const std::size_t count = chunk.names.size();
    thread_local std::vector<EntryStat> stats;
    stats.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        if (shared.cancelled.load(std::memory_order_relaxed)) {
            std::fill(chunk.found.begin(), chunk.found.end(), 0);
            return MarkDone(chunk);
        }
        chunk.found[i] = StatEntryAt(dirFd, chunk.names.c_str(i), stats[i]) == 0;
    }
    AttribCache& cache = *shared.cache;
    const std::uint64_t key = cache.keyOf(chunk.names, stats.data(), chunk.found.data());
    const bool known = key != 0 && cache.knows(key);
    bool anyStored = false;
    for (std::size_t i = 0; i < count; ++i) {
        if (!chunk.found[i])
            continue;
        DosInfo dos;
        DosAttribRead read = DosAttribRead::Absent;
        if (!known && !stats[i].dangling && !shared.noDosAttrib.load(std::memory_order_relaxed)) {
            read = ReadDosAttribAt(dirFd, shared.dirPath, chunk.names.c_str(i), dos);
            if (read == DosAttribRead::Unsupported)
                shared.noDosAttrib.store(true, std::memory_order_relaxed);
        }
        anyStored = anyStored || read != DosAttribRead::Absent;
        ComposeRecord(stats[i], chunk.names[i], read == DosAttribRead::Found ? &dos : nullptr, chunk.records[i]);
    }
    if (known)
        AttribCache::CountServed();
    if (key != 0 && !anyStored)
        cache.remember(key);
    MarkDone(chunk);
}

// dirFd: the folder's descriptor, the caller's own or a helper's private one.
void FillChunk(AheadShared& shared, AheadChunk& chunk, int dirFd)
{
    const std::size_t count = chunk.names.size();
    chunk.records.resize(count);
    chunk.found.assign(count, 0);
    if (shared.cache && !shared.noDosAttrib.load(std::memory_order_relaxed))
        return FillChunkCached(shared, chunk, dirFd);
    for (std::size_t i = 0; i < count; ++i) {
        if (shared.cancelled.load(std::memory_order_relaxed))
            break;
        bool noDos = shared.noDosAttrib.load(std::memory_order_relaxed);
        const bool knewNoDos = noDos;
        chunk.found[i] = FillRecordAt(dirFd, shared.dirPath, chunk.names.c_str(i), chunk.names[i], chunk.records[i],
                                      &noDos) == 0;
        if (noDos && !knewNoDos)
            shared.noDosAttrib.store(true, std::memory_order_relaxed);
    }
    MarkDone(chunk);
}

// Whether the calling thread takes the chunk: nobody has started it yet. Until it is done, the
// listing waits for it and keeps its folder open.
bool Claim(AheadChunk& chunk)
{
    int expected = kPending;
    return chunk.state.compare_exchange_strong(expected, kClaimed, std::memory_order_acq_rel);
}

// Runs the chunk on the calling thread unless someone has taken it already.
void RunIfPending(AheadShared& shared, AheadChunk& chunk)
{
    if (Claim(chunk))
        FillChunk(shared, chunk, shared.dirFd);
}

// A helper's own descriptor of the folder it reads. Every lookup relative to a descriptor that
// threads share counts the open file's references up and down, and on several cores that one
// counter goes back and forth between them; a descriptor of its own keeps the count local.
class OwnFolder {
public:
    OwnFolder() = default;
    ~OwnFolder() { drop(); }
    OwnFolder(const OwnFolder&) = delete;
    OwnFolder& operator=(const OwnFolder&) = delete;

    // The descriptor to read shared's folder with; the shared one when no copy could be opened.
    // Asked only while a chunk of that listing is claimed, so its descriptor is still open.
    int of(const std::shared_ptr<AheadShared>& shared)
    {
        if (shared != m_shared) {
            drop();
            m_shared = shared;
            m_fd = ::openat(shared->dirFd, ".", O_PATH | O_DIRECTORY | O_CLOEXEC);
        }
        return m_fd >= 0 ? m_fd : shared->dirFd;
    }
    void drop()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
        m_shared.reset();
    }

private:
    std::shared_ptr<AheadShared> m_shared;
    int m_fd = -1;
};

void WaitDone(const AheadChunk& chunk)
{
    for (int s = chunk.state.load(std::memory_order_acquire); s != kDone;
         s = chunk.state.load(std::memory_order_acquire))
        chunk.state.wait(s, std::memory_order_acquire);
}

// A few threads for the whole process, each started when work waits for it and no thread is
// free, and joined at exit.
class HelperPool {
public:
    explicit HelperPool(std::size_t most) : m_most(most) {}
    ~HelperPool()
    {
        {
            std::lock_guard lock(m_mutex);
            m_stopping = true;
        }
        m_wake.notify_all();
        for (std::thread& t : m_threads)
            t.join();
    }

    // wanted: how many threads the poster's work can keep busy by now.
    void post(std::shared_ptr<AheadShared> shared, std::shared_ptr<AheadChunk> chunk, std::size_t wanted)
    {
        {
            std::lock_guard lock(m_mutex);
            m_tasks.push_back({std::move(shared), std::move(chunk)});
            if (m_idle == 0 && m_threads.size() < std::min(wanted, m_most) && start())
                return; // the new thread finds the task when it takes the lock
        }
        m_wake.notify_one();
    }

private:
    struct Task {
        std::shared_ptr<AheadShared> shared;
        std::shared_ptr<AheadChunk> chunk;
    };

    // Under the lock. A thread the system refuses leaves the work to the listing's own
    // thread, which reads every chunk nobody has started.
    bool start()
    {
        try {
            m_threads.emplace_back([this] { run(); });
            return true;
        } catch (const std::system_error&) {
            return false;
        }
    }

    void run()
    {
        OwnFolder folder;
        for (;;) {
            Task task;
            {
                std::unique_lock lock(m_mutex);
                if (m_tasks.empty()) {
                    // Nothing more to read for now: the listing's folder is not held open.
                    lock.unlock();
                    folder.drop();
                    lock.lock();
                }
                ++m_idle;
                m_wake.wait(lock, [this] { return m_stopping || !m_tasks.empty(); });
                --m_idle;
                if (m_tasks.empty())
                    return;
                task = std::move(m_tasks.front());
                m_tasks.pop_front();
            }
            if (Claim(*task.chunk))
                FillChunk(*task.shared, *task.chunk, folder.of(task.shared));
        }
    }

    const std::size_t m_most;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Task> m_tasks;
    std::size_t m_idle = 0; // threads waiting for a task
    bool m_stopping = false;
    std::vector<std::thread> m_threads;
};

HelperPool& ThePool()
{
    // At least one helper, so that forcing the threaded walk works on one core too.
    static HelperPool pool(static_cast<std::size_t>(std::max(1, FindAhead::HelperCount())));
    return pool;
}

} // namespace

int FindAhead::HelperCount()
{
    // The caller keeps one core for building rows. Three helpers look entries up as fast as the
    // caller takes them (101,000 files: 124 ms with three or four, 133 ms with two); each one
    // more costs CPU time, since its core has to fetch the folder's entries into its own caches
    // (374 ms of CPU with three, 407 ms with four; the system-call floor's one thread 304 ms).
    static const int count = std::clamp(UsableProcessorCount() - 1, 0, 3);
    return count;
}

std::size_t FindAhead::Depth()
{
    static const std::size_t depth = 2 * static_cast<std::size_t>(std::max(1, HelperCount())) + 2;
    return depth;
}

FindAhead::FindAhead(int dirFd, std::string dirPath, bool noDosAttrib, bool everyName)
    : m_shared(std::make_shared<AheadShared>())
{
    m_shared->dirFd = dirFd;
    m_shared->dirPath = std::move(dirPath);
    m_shared->noDosAttrib.store(noDosAttrib, std::memory_order_relaxed);
    if (everyName && !noDosAttrib)
        m_shared->cache = AttribCache::Open(dirFd);
}

FindAhead::~FindAhead()
{
    m_shared->cancelled.store(true, std::memory_order_relaxed);
    for (const auto& chunk : m_chunks) {
        int expected = kPending;
        if (chunk->state.compare_exchange_strong(expected, kDone, std::memory_order_acq_rel))
            continue;     // never started: a helper that meets it later finds it done
        WaitDone(*chunk); // a helper is inside it; it stops at its next entry
    }
}

void FindAhead::Submit(ChunkNames names, Helpers helpers)
{
    auto chunk = std::make_shared<AheadChunk>();
    chunk->names = std::move(names);
    m_chunks.push_back(chunk);
    ++m_submitted;
    if (helpers == Helpers::Off)
        return;
    // One helper more for every two chunks handed out: a folder of a few chunks is read by a
    // few threads, and only a large one starts them all.
    ++m_posted;
    ThePool().post(m_shared, std::move(chunk), (m_posted + 1) / 2);
}

void FindAhead::Finish()
{
    if (m_shared->cache && m_chunks.empty() && !m_shared->noDosAttrib.load(std::memory_order_relaxed))
        m_shared->cache->finish(m_submitted);
}

bool FindAhead::Next(FindRecord& record)
{
    while (!m_chunks.empty()) {
        AheadChunk& chunk = *m_chunks.front();
        if (m_index == 0) {
            RunIfPending(*m_shared, chunk);
            // A helper is still on the front chunk: read a later one meanwhile rather than
            // wait idle (on two cores there is one helper, and this thread is the other).
            for (std::size_t later = 1; later < m_chunks.size() && chunk.state.load(std::memory_order_acquire) != kDone;
                 ++later)
                RunIfPending(*m_shared, *m_chunks[later]);
            WaitDone(chunk);
        }
        while (m_index < chunk.names.size()) {
            const std::size_t i = m_index++;
            if (!chunk.found[i])
                continue; // removed between reading the names and the lookup
            record = std::move(chunk.records[i]);
            record.name.assign(chunk.names[i]); // into the storage the caller's record has
            return true;
        }
        m_chunks.pop_front();
        m_index = 0;
    }
    return false;
}

} // namespace platform::detail
