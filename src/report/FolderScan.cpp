#include "FolderScan.h"

#include <condition_variable>
#include <mutex>
#include <thread>
#include <unordered_map>

namespace report::detail {

FolderScan ScanFolder(WalkFolder folder, bool withSubfolders)
{
    FolderScan scan;
    platform::FolderLookup lookup;
    scan.opened = ReadSortedNames(lookup, folder, "*.*", true, scan.names, withSubfolders ? &scan.subfolders : nullptr);
    if (!scan.opened) {
        scan.openError = platform::GetLastError();
        return scan;
    }
    scan.facts.resize(scan.names.size());
    scan.lookupErrors.assign(scan.names.size(), 0);
    for (std::size_t i = 0; i < scan.names.size(); ++i)
        if (!lookup.Lookup(scan.names[i], scan.facts[i], platform::FolderLookup::Probe::Images))
            scan.lookupErrors[i] = platform::GetLastError();
    return scan;
}

namespace {

// Folders read ahead and not yet taken, and their entries: enough to keep the helpers busy
// while the lines of a large folder are written, few enough that a report of a huge tree does
// not hold all of it at once.
constexpr std::size_t kMaxFoldersAhead = 4096;
constexpr std::size_t kMaxEntriesAhead = 200000;

enum class Stage { Queued, Running, Done };

struct Job {
    WalkFolder folder;
    Stage stage = Stage::Queued;
    FolderScan scan;
};

} // namespace

struct FolderPrefetch::Shared {
    bool withSubfolders = false;
    std::mutex mutex;
    std::condition_variable changed;
    bool quit = false;
    // Folders still to read, the next one to be taken last (a stack, as the report's walk is).
    std::vector<std::string> stack;
    std::unordered_map<std::string, Job> jobs;
    std::size_t done = 0;        // jobs done and not yet taken
    std::size_t doneEntries = 0; // their entries

    bool roomAhead() const { return done < kMaxFoldersAhead && doneEntries < kMaxEntriesAhead; }
    std::vector<std::thread> threads;

    // Queues the subfolders of a folder just read so that the first of them is read next.
    void queueSubfolders(const FolderScan& scan)
    {
        if (threads.empty())
            return;
        for (auto it = scan.subfolders.rbegin(); it != scan.subfolders.rend(); ++it) {
            auto [job, added] = jobs.try_emplace(it->windows);
            if (!added)
                continue;
            job->second.folder = *it;
            stack.push_back(it->windows);
        }
    }

    void run()
    {
        std::unique_lock lock(mutex);
        for (;;) {
            changed.wait(lock, [&] { return quit || (!stack.empty() && roomAhead()); });
            if (quit)
                return;
            const std::string key = std::move(stack.back());
            stack.pop_back();
            auto found = jobs.find(key);
            if (found == jobs.end() || found->second.stage != Stage::Queued)
                continue; // taken by the report meanwhile
            found->second.stage = Stage::Running;
            const WalkFolder folder = found->second.folder;
            lock.unlock();
            FolderScan scan = ScanFolder(folder, withSubfolders);
            lock.lock();
            Job& job = jobs[key];
            queueSubfolders(scan);
            doneEntries += scan.names.size();
            job.scan = std::move(scan);
            job.stage = Stage::Done;
            ++done;
            changed.notify_all();
        }
    }
};

unsigned FolderPrefetch::HelperCount()
{
    const unsigned cores = std::thread::hardware_concurrency();
    return cores > 1 ? std::min(cores - 1, 8u) : 0u;
}

FolderPrefetch::FolderPrefetch(unsigned helpers, bool withSubfolders) : m_shared(std::make_unique<Shared>())
{
    m_shared->withSubfolders = withSubfolders;
    for (unsigned i = 0; i < helpers; ++i)
        m_shared->threads.emplace_back([shared = m_shared.get()] { shared->run(); });
}

FolderPrefetch::~FolderPrefetch()
{
    {
        std::lock_guard lock(m_shared->mutex);
        m_shared->quit = true;
    }
    m_shared->changed.notify_all();
    for (std::thread& t : m_shared->threads)
        t.join();
}

FolderScan FolderPrefetch::Take(const WalkFolder& folder)
{
    Shared& s = *m_shared;
    std::unique_lock lock(s.mutex);
    auto found = s.jobs.find(folder.windows);
    if (found != s.jobs.end() && found->second.stage != Stage::Queued) {
        // The helpers add jobs while this waits: the map may grow and move its iterators, never
        // its elements.
        Job* job = &found->second;
        s.changed.wait(lock, [&] { return job->stage == Stage::Done; });
        FolderScan scan = std::move(job->scan);
        s.jobs.erase(folder.windows);
        --s.done;
        s.doneEntries -= scan.names.size();
        s.changed.notify_all();
        return scan;
    }
    // Not begun: read it here rather than wait for a helper to get to it.
    if (found != s.jobs.end())
        s.jobs.erase(found);
    lock.unlock();
    FolderScan scan = ScanFolder(folder, s.withSubfolders);
    lock.lock();
    s.queueSubfolders(scan);
    s.changed.notify_all();
    return scan;
}

} // namespace report::detail
