#include "listing/SearchAhead.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>

namespace modBrowseList::detail {

namespace {

// Each folder waiting ahead with subfolders keeps its descriptor open for them.
constexpr std::size_t kMaxFoldersAhead = 512;
constexpr std::size_t kMaxEntriesAhead = 100000;
constexpr auto kIdleInterval = std::chrono::milliseconds(100);

enum class Stage { Queued, Running, Done };

struct Job {
    platform::SearchFolder folder;
    Stage stage = Stage::Queued;
    SearchedFolder result;
};

} // namespace

struct SearchAhead::Shared {
    Reader reader;
    std::mutex mutex;
    // Each side is woken only when there is something for it: a wake-up of every thread for
    // every folder read would cost more than reading the small folders themselves.
    std::condition_variable work;  // the helpers wait for folders to read and for room ahead
    std::condition_variable ready; // the walk waits for the folder it takes
    unsigned idleHelpers = 0;
    bool walkWaiting = false;
    bool quit = false;
    // Folders still to read, the next one to be taken last (a stack, as the walk is).
    std::vector<std::string> stack;
    std::unordered_map<std::string, Job> jobs; // by Windows path
    std::size_t done = 0;                      // jobs done and not yet taken
    std::size_t doneEntries = 0;               // their entries
    std::vector<std::thread> threads;

    bool roomAhead() const { return done < kMaxFoldersAhead && doneEntries < kMaxEntriesAhead; }

    // Queues the subfolders of a folder just read so that the first of them is read next.
    void queueSubfolders(const SearchedFolder& folder)
    {
        if (threads.empty())
            return;
        const auto& subfolders = folder.read.subfolders;
        unsigned queued = 0;
        for (auto it = subfolders.rbegin(); it != subfolders.rend(); ++it) {
            auto [job, added] = jobs.try_emplace(it->windows);
            if (!added)
                continue;
            job->second.folder = *it;
            stack.push_back(it->windows);
            ++queued;
        }
        wakeHelpers(queued);
    }

    void wakeHelpers(unsigned count)
    {
        if (!roomAhead())
            return;
        for (unsigned i = 0; i < std::min(count, idleHelpers); ++i)
            work.notify_one();
    }

    void run()
    {
        std::unique_lock lock(mutex);
        for (;;) {
            ++idleHelpers;
            work.wait(lock, [&] { return quit || (!stack.empty() && roomAhead()); });
            --idleHelpers;
            if (quit)
                return;
            const std::string key = std::move(stack.back());
            stack.pop_back();
            auto found = jobs.find(key);
            if (found == jobs.end() || found->second.stage != Stage::Queued)
                continue; // taken by the walk meanwhile
            found->second.stage = Stage::Running;
            platform::SearchFolder folder = std::move(found->second.folder);
            lock.unlock();
            SearchedFolder result = reader(folder);
            lock.lock();
            Job& job = jobs[key];
            queueSubfolders(result);
            doneEntries += result.read.entries.size();
            job.result = std::move(result);
            job.stage = Stage::Done;
            ++done;
            if (walkWaiting)
                ready.notify_one();
        }
    }
};

unsigned SearchAhead::HelperCount()
{
    const unsigned cores = std::thread::hardware_concurrency();
    return cores > 1 ? std::min(cores - 1, 8u) : 0u;
}

SearchAhead::SearchAhead(unsigned helpers, Reader reader) : m_shared(std::make_unique<Shared>())
{
    m_shared->reader = std::move(reader);
    for (unsigned i = 0; i < helpers; ++i)
        m_shared->threads.emplace_back([shared = m_shared.get()] { shared->run(); });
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

SearchedFolder SearchAhead::Take(platform::SearchFolder folder, const std::function<void()>& idle)
{
    Shared& s = *m_shared;
    std::unique_lock lock(s.mutex);
    auto found = s.jobs.find(folder.windows);
    if (found != s.jobs.end() && found->second.stage != Stage::Queued) {
        // The helpers add jobs meanwhile: the map may grow and move its iterators, never its
        // elements.
        Job* job = &found->second;
        s.walkWaiting = true;
        while (!s.ready.wait_for(lock, kIdleInterval, [&] { return job->stage == Stage::Done; })) {
            if (idle) {
                lock.unlock();
                idle();
                lock.lock();
            }
        }
        s.walkWaiting = false;
        SearchedFolder result = std::move(job->result);
        s.jobs.erase(folder.windows);
        const bool wasFull = !s.roomAhead();
        --s.done;
        s.doneEntries -= result.read.entries.size();
        if (wasFull)
            s.wakeHelpers(static_cast<unsigned>(s.stack.size()));
        return result;
    }
    // Not begun: read it here rather than wait for a helper to get to it.
    if (found != s.jobs.end())
        s.jobs.erase(found);
    lock.unlock();
    SearchedFolder result = s.reader(folder);
    lock.lock();
    s.queueSubfolders(result);
    return result;
}

} // namespace modBrowseList::detail
