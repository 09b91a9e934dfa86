#include "listing/ListingPrefetch.h"

#include "platform/FileSystem.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <iterator>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace modBrowseList {

namespace {

// Records handed over together, packed: the fields of each record side by side and the texts
// of all of them in one buffer, about half of what the records take as they are (two strings
// each, and a heap block for most names). A batch the list's thread has taken to its end goes
// back to the helper, which packs the next records into the same storage.
struct Batch {
    struct Entry {
        platform::FileTime creationTime = 0;
        platform::FileTime lastAccessTime = 0;
        platform::FileTime lastWriteTime = 0;
        std::uint64_t size = 0;
        std::uint64_t volumeId = 0;
        std::uint64_t fileId = 0;
        const platform::ShellFileType* type = nullptr;
        std::uint32_t attributes = 0;
        std::uint32_t nameSize = 0; // the name, then the short name, follow the previous entry's texts
        std::uint32_t shortNameSize = 0;
        bool isLink = false;
    };
    std::vector<Entry> entries;
    std::string texts;

    void clear()
    {
        entries.clear();
        texts.clear();
    }
    void add(const platform::FindRecord& record, const platform::ShellFileType& type)
    {
        entries.push_back({record.creationTime, record.lastAccessTime, record.lastWriteTime, record.size,
                           record.volumeId, record.fileId, &type, record.attributes,
                           static_cast<std::uint32_t>(record.name.size()),
                           static_cast<std::uint32_t>(record.shortName.size()), record.isLink});
        texts.append(record.name).append(record.shortName);
    }
    // Entry i into record, whose strings keep their storage; at: where its texts begin, moved on.
    void unpack(std::size_t i, std::size_t& at, platform::FindRecord& record) const
    {
        const Entry& e = entries[i];
        record.attributes = e.attributes;
        record.creationTime = e.creationTime;
        record.lastAccessTime = e.lastAccessTime;
        record.lastWriteTime = e.lastWriteTime;
        record.size = e.size;
        record.isLink = e.isLink;
        record.volumeId = e.volumeId;
        record.fileId = e.fileId;
        record.name.assign(texts, at, e.nameSize);
        at += e.nameSize;
        record.shortName.assign(texts, at, e.shortNameSize);
        at += e.shortNameSize;
    }
};

} // namespace

// Batches kept for the helper to fill again; past that many, taken batches are freed.
constexpr std::size_t kSpareBatches = 4;

struct ListingAhead::Shared {
    Shared(std::size_t batch, std::size_t batchesAhead)
        : batch(std::max<std::size_t>(batch, 1)), batchesAhead(std::max<std::size_t>(batchesAhead, 1))
    {
    }
    const std::size_t batch;
    const std::size_t batchesAhead;
    std::mutex mutex;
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
    std::size_t nextText = 0;
    platform::FindRecord record;

    void read(const std::string& pathAndPattern);
    Batch emptyBatch();
    bool hand(Batch& filled);
    platform::FindRecord* take(const platform::ShellFileType*& type);
};

Batch ListingAhead::Shared::emptyBatch()
{
    Batch b;
    std::vector<Batch> beyond;
    {
        std::lock_guard lock(mutex);
        if (!spare.empty()) {
            b = std::move(spare.back());
            spare.pop_back();
        }
        // The list's thread took a backlog faster than this one reads: the rest of those
        // records' storage goes now, freed here rather than there, so that it does not lie
        // unused while the list grows.
        if (spare.size() > kSpareBatches) {
            beyond.assign(std::make_move_iterator(spare.begin() + kSpareBatches), std::make_move_iterator(spare.end()));
            spare.resize(kSpareBatches);
        }
    }
    b.clear();
    b.entries.reserve(batch);
    return b;
}

void ListingAhead::Shared::read(const std::string& pathAndPattern)
{
    platform::FindFile find;
    platform::FindRecord record;
    Batch filling = emptyBatch();
    bool more = find.First(pathAndPattern, record);
    while (more) {
        // The type goes by the name alone (up to a NUL, as the row builder reads it).
        filling.add(record, platform::ShellTypeOf(record.name.c_str(), record.attributes));
        if (filling.entries.size() == batch && !hand(filling))
            return;
        more = find.Next(record);
    }
    if (!filling.entries.empty() && !hand(filling))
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
        waiting.records += filled.entries.size();
        waiting.nameBytes += filled.texts.size();
        batches.push_back(std::move(filled));
    }
    changed.notify_all();
    filled = emptyBatch();
    return true;
}

platform::FindRecord* ListingAhead::Shared::take(const platform::ShellFileType*& type)
{
    if (next == current.entries.size()) {
        std::unique_lock lock(mutex);
        changed.wait(lock, [this] { return done || !batches.empty(); });
        if (batches.empty())
            return nullptr;
        if (current.entries.capacity() > 0)
            spare.push_back(std::move(current));
        current = std::move(batches.front());
        batches.pop_front();
        waiting.records -= current.entries.size();
        waiting.nameBytes -= current.texts.size();
        next = 0;
        nextText = 0;
        lock.unlock();
        changed.notify_all();
    }
    type = current.entries[next].type;
    current.unpack(next++, nextText, record);
    return &record;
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
    std::lock_guard lock(m_shared->mutex);
    Count count = m_shared->waiting;
    count.records += current.entries.size() - m_shared->next;
    count.nameBytes += current.texts.size() - m_shared->nextText;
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
    record = *next;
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
