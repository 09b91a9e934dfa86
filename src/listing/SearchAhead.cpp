#include "listing/SearchAhead.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <pthread.h>
#include <string>
#include <sys/resource.h>
#include <thread>

namespace modBrowseList::detail {

namespace {

// Each folder waiting ahead with subfolders keeps its descriptor open for them: at most 512,
// and no more than a quarter of the descriptors the process may open, so that a low limit
// never makes a folder fail to open.
std::size_t MaxFoldersAhead()
{
    static const std::size_t most = [] {
        struct rlimit limit;
        if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
            return std::size_t{512};
        return std::clamp<std::size_t>(static_cast<std::size_t>(limit.rlim_cur / 4), 8, 512);
    }();
    return most;
}
constexpr std::size_t kMaxEntriesAhead = 100000;
constexpr auto kIdleInterval = std::chrono::milliseconds(100);
// How often the walk looks again before it sleeps until a helper is done: most folders take a
// helper a few microseconds, less than being woken.
constexpr int kSpins = 100;

enum class Stage { Queued, Running, Done };

// A folder's place in the depth-first walk: its parent's place and its own position among the
// parent's subfolders, four bytes each, most significant first, so that comparing two places as
// texts compares them in the walk's order (a folder before everything below it).
std::string WalkPlace(const std::string& parent, std::size_t position)
{
    std::string place = parent;
    for (int shift = 24; shift >= 0; shift -= 8)
        place += static_cast<char>((position >> shift) & 0xFF);
    return place;
}

} // namespace

struct AheadJob {
    platform::SearchFolder folder;
    std::string place;
    // Whoever moves it from Queued to Running reads the folder; Done publishes result.
    std::atomic<Stage> stage = Stage::Queued;
    SearchedFolder result;
};

struct SearchAhead::Shared {
    Reader reader;
    std::vector<std::thread> threads;

    // Only the queue and the sleeping need the lock: a folder's stage is its own, so the walk
    // takes a folder that is read already without waiting for anyone.
    std::mutex mutex;
    std::condition_variable work;  // the helpers wait for folders to read and for room ahead
    std::condition_variable ready; // the walk waits for the folder it takes
    // Folders still to read, a heap with the first in the walk's order on top. (A stack would
    // not do: helpers finishing sibling folders one after the other would bury the first
    // sibling's subfolders under the second's, which the walk wants first.)
    std::vector<AheadFolder> queue;
    unsigned idleHelpers = 0;
    bool walkWaiting = false;
    bool quit = false;
    // Once the most folders wait ahead the helpers rest until the walk has taken half of them:
    // waking one for every folder taken would cost the walk a system call per folder.
    bool resting = false;
    std::atomic<std::size_t> done{0};        // folders read and not yet taken
    std::atomic<std::size_t> doneEntries{0}; // their entries

    static bool Later(const AheadFolder& a, const AheadFolder& b) { return a->place > b->place; }

    // Reads a folder claimed by this thread; its subfolders become jobs of their own.
    SearchedFolder read(AheadJob& job)
    {
        SearchedFolder result = reader(job.folder);
        auto& subfolders = result.read.subfolders;
        result.next.reserve(subfolders.size());
        for (std::size_t i = 0; i < subfolders.size(); ++i) {
            auto next = std::make_shared<AheadJob>();
            next->folder = subfolders[i];
            next->place = WalkPlace(job.place, i);
            result.next.push_back(std::move(next));
            subfolders[i].parent.reset(); // the job opens it; the folder closes with its last job
        }
        return result;
    }

    // With the lock held.
    void queueFolders(const std::vector<AheadFolder>& folders)
    {
        if (threads.empty() || folders.empty())
            return;
        for (const AheadFolder& folder : folders) {
            queue.push_back(folder);
            std::push_heap(queue.begin(), queue.end(), Later);
        }
        if (!resting)
            for (std::size_t i = 0; i < std::min<std::size_t>(folders.size(), idleHelpers); ++i)
                work.notify_one();
    }

    void run()
    {
        std::unique_lock lock(mutex);
        for (;;) {
            ++idleHelpers;
            work.wait(lock, [&] { return quit || (!queue.empty() && !resting); });
            --idleHelpers;
            if (quit)
                return;
            std::pop_heap(queue.begin(), queue.end(), Later);
            const AheadFolder job = std::move(queue.back());
            queue.pop_back();
            Stage queued = Stage::Queued;
            if (!job->stage.compare_exchange_strong(queued, Stage::Running))
                continue; // taken by the walk meanwhile
            lock.unlock();
            SearchedFolder result = read(*job);
            const std::vector<AheadFolder> next = result.next;
            // Counted before it is published, so that the walk's count of it comes after.
            ++done;
            doneEntries += result.read.entries.size();
            job->result = std::move(result);
            job->stage.store(Stage::Done, std::memory_order_release);
            lock.lock();
            if (done >= MaxFoldersAhead() || doneEntries >= kMaxEntriesAhead)
                resting = true;
            queueFolders(next);
            if (walkWaiting)
                ready.notify_one();
        }
    }

    void taken(std::size_t entries)
    {
        const std::size_t left = --done;
        const std::size_t leftEntries = (doneEntries -= entries);
        if (left > MaxFoldersAhead() / 2 || leftEntries > kMaxEntriesAhead / 2)
            return;
        std::lock_guard lock(mutex);
        if (resting) {
            resting = false;
            work.notify_all();
        }
    }
};

unsigned SearchAhead::HelperCount(Work work)
{
    // Reading folders, more helpers mostly wait for each other in the file system; reading
    // contents, each file is a read of its own.
    const unsigned most = work == Work::Contents ? 16u : 8u;
    const unsigned cores = std::thread::hardware_concurrency();
    return cores > 1 ? std::min(cores - 1, most) : 0u;
}

SearchAhead::SearchAhead(unsigned helpers, Reader reader) : m_shared(std::make_unique<Shared>())
{
    m_shared->reader = std::move(reader);
    for (unsigned i = 0; i < helpers; ++i)
        m_shared->threads.emplace_back([shared = m_shared.get()] {
            pthread_setname_np(pthread_self(), "vx-search"); // told apart in a profile
            shared->run();
        });
}

SearchAhead::~SearchAhead()
{
    {
        std::lock_guard lock(m_shared->mutex);
        m_shared->quit = true;
    }
    m_shared->work.notify_all();
    for (std::thread& t : m_shared->threads)
        t.join();
}

AheadFolder SearchAhead::Start(platform::SearchFolder folder)
{
    auto job = std::make_shared<AheadJob>();
    job->folder = std::move(folder);
    return job;
}

SearchedFolder SearchAhead::Take(const AheadFolder& folder, const std::function<void()>& idle)
{
    Shared& s = *m_shared;
    AheadJob& job = *folder;
    Stage queued = Stage::Queued;
    if (job.stage.compare_exchange_strong(queued, Stage::Running)) {
        // No helper has begun it: read it here rather than wait for one to get to it.
        SearchedFolder result = s.read(job);
        std::lock_guard lock(s.mutex);
        s.queueFolders(result.next);
        return result;
    }
    for (int spin = 0; spin < kSpins && job.stage.load(std::memory_order_acquire) != Stage::Done; ++spin)
        std::this_thread::yield();
    if (job.stage.load(std::memory_order_acquire) != Stage::Done) {
        std::unique_lock lock(s.mutex);
        s.walkWaiting = true;
        while (!s.ready.wait_for(lock, kIdleInterval, [&] { return job.stage.load() == Stage::Done; })) {
            if (idle) {
                lock.unlock();
                idle();
                lock.lock();
            }
        }
        s.walkWaiting = false;
    }
    SearchedFolder result = std::move(job.result);
    s.taken(result.read.entries.size());
    return result;
}

} // namespace modBrowseList::detail
