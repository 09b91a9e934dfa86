#include "listing/ListingPrefetch.h"

#include "platform/FileSystem.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace modBrowseList {

namespace {

// Records handed over together. A batch the list's thread has taken to its end goes back to
// the helper, which reads the next records into the same records: their names' storage is
// reused instead of allocated on one thread and freed on the other.
struct Batch {
    std::vector<platform::FindRecord> records; // the first count are this batch's
    std::vector<const platform::ShellFileType*> types;
    std::size_t count = 0;
    std::size_t nameBytes = 0; // of the first count

    platform::FindRecord& nextSlot()
    {
        if (records.size() == count) {
            records.emplace_back();
            types.push_back(nullptr);
        }
        return records[count];
    }
};

} // namespace

struct ListingAhead::Shared {
    Shared(std::size_t batch, std::size_t batchesAhead)
        : batch(std::max<std::size_t>(batch, 1)), batchesAhead(std::max<std::size_t>(batchesAhead, 1))
    {
    }
    const std::size_t batch;
    const std::size_t batchesAhead;
    mutable std::mutex mutex;
    std::condition_variable changed;
    std::deque<Batch> batches;
    std::vector<Batch> spare;    // taken to their end, for the helper to fill again
    ListingAhead::Count waiting; // in batches
    bool done = false;
    bool stop = false;
    std::uint32_t error = 0;
    std::thread helper;
    // Served on the list's thread.
    Batch current;
    std::size_t next = 0;

    void read(const std::string& pathAndPattern);
    Batch emptyBatch();
    bool hand(Batch& filled);
    platform::FindRecord* take(const platform::ShellFileType*& type);
};

Batch ListingAhead::Shared::emptyBatch()
{
    Batch b;
    {
        std::lock_guard lock(mutex);
        if (!spare.empty()) {
            b = std::move(spare.back());
            spare.pop_back();
        }
    }
    b.count = 0;
    b.nameBytes = 0;
    b.records.reserve(batch);
    b.types.reserve(batch);
    return b;
}

void ListingAhead::Shared::read(const std::string& pathAndPattern)
{
    platform::FindFile find;
    Batch filling = emptyBatch();
    bool more = find.First(pathAndPattern, filling.nextSlot());
    while (more) {
        const platform::FindRecord& record = filling.records[filling.count];
        // The type goes by the name alone (up to a NUL, as the row builder reads it).
        filling.types[filling.count++] = &platform::ShellTypeOf(record.name.c_str(), record.attributes);
        filling.nameBytes += record.name.size();
        if (filling.count == batch && !hand(filling))
            return;
        more = find.Next(filling.nextSlot());
    }
    if (filling.count > 0 && !hand(filling))
        return;
    {
        std::lock_guard lock(mutex);
        error = platform::GetLastError();
        done = true;
    }
    changed.notify_all();
}

bool ListingAhead::Shared::hand(Batch& filled)
{
    {
        std::unique_lock lock(mutex);
        changed.wait(lock, [this] { return stop || batches.size() < batchesAhead; });
        if (stop)
            return false;
        waiting.records += filled.count;
        waiting.nameBytes += filled.nameBytes;
        batches.push_back(std::move(filled));
    }
    changed.notify_all();
    filled = emptyBatch();
    return true;
}

platform::FindRecord* ListingAhead::Shared::take(const platform::ShellFileType*& type)
{
    if (next == current.count) {
        std::unique_lock lock(mutex);
        changed.wait(lock, [this] { return done || !batches.empty(); });
        if (batches.empty())
            return nullptr;
        if (!current.records.empty())
            spare.push_back(std::move(current));
        current = std::move(batches.front());
        batches.pop_front();
        waiting.records -= current.count;
        waiting.nameBytes -= current.nameBytes;
        next = 0;
        lock.unlock();
        changed.notify_all();
    }
    type = current.types[next];
    return &current.records[next++];
}

ListingAhead::ListingAhead(const std::string& pathAndPattern, std::size_t batch, std::size_t batchesAhead)
    : m_shared(std::make_shared<Shared>(batch, batchesAhead))
{
    m_shared->helper = std::thread([shared = m_shared, pathAndPattern] { shared->read(pathAndPattern); });
}

ListingAhead::~ListingAhead()
{
    {
        std::lock_guard lock(m_shared->mutex);
        m_shared->stop = true;
    }
    m_shared->changed.notify_all();
    m_shared->helper.join();
}

platform::FindRecord* ListingAhead::takeNext(const platform::ShellFileType*& type)
{
    if (platform::FindRecord* record = m_shared->take(type))
        return record;
    std::lock_guard lock(m_shared->mutex);
    m_error = m_shared->error;
    return nullptr;
}

const platform::FindRecord* ListingAhead::Take(const platform::ShellFileType*& type) { return takeNext(type); }

ListingAhead::Count ListingAhead::Waiting() const
{
    const Batch& current = m_shared->current;
    const std::size_t left = current.count - m_shared->next;
    std::lock_guard lock(m_shared->mutex);
    Count count = m_shared->waiting;
    count.records += left;
    count.nameBytes += left == 0 ? 0 : current.nameBytes * left / current.count;
    return count;
}

bool ListingAhead::ReadToEnd() const
{
    std::lock_guard lock(m_shared->mutex);
    return m_shared->done;
}

// A folder that cannot be read hands over no batch: the first take ends with its error.
bool ListingAhead::First(platform::FindRecord& record) { return Next(record); }

bool ListingAhead::Next(platform::FindRecord& record)
{
    const platform::ShellFileType* type = nullptr;
    platform::FindRecord* next = takeNext(type);
    if (!next)
        return false;
    record = std::move(*next);
    return true;
}

namespace {

struct Pending {
    std::mutex mutex;
    std::string pathAndPattern;
    std::unique_ptr<ListingAhead> listing;
};

Pending& pending()
{
    static Pending p;
    return p;
}

} // namespace

void PrefetchListing(const std::string& folder, const std::string& pattern)
{
    DropListing();
    Pending& p = pending();
    std::lock_guard lock(p.mutex);
    p.pathAndPattern = folder + pattern;
    p.listing = std::make_unique<ListingAhead>(p.pathAndPattern);
}

std::unique_ptr<ListingAhead> TakeListing(const std::string& pathAndPattern)
{
    Pending& p = pending();
    std::lock_guard lock(p.mutex);
    if (!p.listing || p.pathAndPattern != pathAndPattern)
        return nullptr;
    p.pathAndPattern.clear();
    return std::move(p.listing);
}

void DropListing()
{
    std::unique_ptr<ListingAhead> dropped;
    {
        Pending& p = pending();
        std::lock_guard lock(p.mutex);
        dropped = std::move(p.listing);
        p.pathAndPattern.clear();
    }
}

} // namespace modBrowseList
