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

struct ListingAhead::Shared {
    Shared(std::size_t batch, std::size_t batchesAhead)
        : batch(std::max<std::size_t>(batch, 1)), batchesAhead(std::max<std::size_t>(batchesAhead, 1))
    {
    }
    const std::size_t batch;
    const std::size_t batchesAhead;
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<std::vector<platform::FindRecord>> batches;
    bool started = false; // First has answered
    bool opened = false;
    bool done = false;
    bool stop = false;
    std::uint32_t error = 0;
    std::thread helper;
    // Served on the list's thread.
    std::vector<platform::FindRecord> current;
    std::size_t next = 0;

    void read(const std::string& pathAndPattern);
    bool hand(std::vector<platform::FindRecord>& records);
    bool take(platform::FindRecord& record);
};

void ListingAhead::Shared::read(const std::string& pathAndPattern)
{
    platform::FindFile find;
    platform::FindRecord record;
    const bool opened = find.First(pathAndPattern, record);
    {
        std::lock_guard lock(mutex);
        started = true;
        this->opened = opened;
        error = opened ? 0 : platform::GetLastError();
        done = !opened;
    }
    changed.notify_all();
    if (!opened)
        return;
    std::vector<platform::FindRecord> records;
    records.reserve(batch);
    bool more = true;
    while (more) {
        records.push_back(std::move(record));
        more = find.Next(record);
        if ((records.size() == batch || !more) && !hand(records))
            return;
    }
    {
        std::lock_guard lock(mutex);
        error = platform::GetLastError();
        done = true;
    }
    changed.notify_all();
}

bool ListingAhead::Shared::hand(std::vector<platform::FindRecord>& records)
{
    {
        std::unique_lock lock(mutex);
        changed.wait(lock, [this] { return stop || batches.size() < batchesAhead; });
        if (stop)
            return false;
        batches.push_back(std::move(records));
    }
    changed.notify_all();
    records = {};
    records.reserve(batch);
    return true;
}

bool ListingAhead::Shared::take(platform::FindRecord& record)
{
    if (next == current.size()) {
        std::unique_lock lock(mutex);
        changed.wait(lock, [this] { return done || !batches.empty(); });
        if (batches.empty())
            return false;
        current = std::move(batches.front());
        batches.pop_front();
        next = 0;
        lock.unlock();
        changed.notify_all();
    }
    record = std::move(current[next++]);
    return true;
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

bool ListingAhead::First(platform::FindRecord& record)
{
    {
        std::unique_lock lock(m_shared->mutex);
        m_shared->changed.wait(lock, [this] { return m_shared->started; });
        m_error = m_shared->error;
        if (!m_shared->opened)
            return false;
    }
    return Next(record);
}

bool ListingAhead::Next(platform::FindRecord& record)
{
    if (m_shared->take(record))
        return true;
    std::lock_guard lock(m_shared->mutex);
    m_error = m_shared->error;
    return false;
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
