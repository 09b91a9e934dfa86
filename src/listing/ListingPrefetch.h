#pragma once
// The find records of one folder listing read on a helper thread ahead of the list. The window
// starts it for the folder it was asked to open before it builds itself, so the enumeration
// runs while the window is being made, and later beside the rows being built; the Browse job of
// that folder then takes its records from here, in the same order, instead of reading the
// folder itself. At most a bounded number of records wait, so a huge folder costs no more
// memory than a small one. The helper also looks up each entry's shell type (by its name alone),
// so the thread that builds the rows gets it with the record.
#include "platform/ShellInfo.h"
#include "platform/WinTypes.h"

#include <cstddef>
#include <memory>
#include <string>

namespace modBrowseList {

class ListingAhead {
public:
    // Starts reading pathAndPattern (a folder followed by a pattern) as FindFile reads it,
    // handing records over batch at a time with at most batchesAhead batches waiting.
    explicit ListingAhead(const std::string& pathAndPattern, std::size_t batch = 512, std::size_t batchesAhead = 256);
    // Stops the helper and waits for it.
    ~ListingAhead();
    ListingAhead(const ListingAhead&) = delete;
    ListingAhead& operator=(const ListingAhead&) = delete;

    // As FindFile::First and Next: the records in directory order. First is false when the
    // folder could not be read, Next at the end; Error then gives the last error.
    bool First(platform::FindRecord& record);
    bool Next(platform::FindRecord& record);
    // The next record in place, with the shell type of its name (platform::ShellTypeOf of the
    // name alone): valid until the next call; null at the end (or where First would be false),
    // Error then gives the last error. The records First and then Next would give, in order.
    const platform::FindRecord* Take(const platform::ShellFileType*& type);
    // Records read and not taken yet, and the bytes of their names: at least that many rows
    // are coming.
    struct Count {
        std::size_t records = 0;
        std::size_t nameBytes = 0;
    };
    Count Waiting() const;
    // The helper has read the folder to its end (or could not read it).
    bool ReadToEnd() const;
    std::uint32_t Error() const { return m_error; }

private:
    struct Shared;
    platform::FindRecord* takeNext(const platform::ShellFileType*& type);
    std::shared_ptr<Shared> m_shared;
    std::uint32_t m_error = 0;
};

// Starts reading folder + pattern ahead; one that was not taken is dropped.
void PrefetchListing(const std::string& folder, const std::string& pattern);
// The listing started for exactly that folder and pattern (names differing only in case are
// other folders here), or null; it is given once.
std::unique_ptr<ListingAhead> TakeListing(const std::string& pathAndPattern);
// Stops and drops a listing that nobody took.
void DropListing();

} // namespace modBrowseList
