#pragma once
// Reading the records of a folder's next entries on helper threads while the caller consumes
// them in directory order. The caller reads the names (in order, in chunks) and hands them in;
// Next gives the records back strictly in that order, skipping entries that vanished before
// their lookup, exactly as a lookup done at that moment would. A chunk no helper has started
// yet is read by the caller itself, so a busy machine is never slower than the plain walk.
#include "../WinTypes.h"

#include <cstddef>
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace platform::detail {

struct AheadShared;
struct AheadChunk;

class FindAhead {
public:
    enum class Helpers { Off, On };

    // dirFd stays owned by the caller and must stay open until this object is gone.
    // noDosAttrib: the folder's file system is already known to keep no user attributes.
    FindAhead(int dirFd, std::string dirPath, bool noDosAttrib);
    // Stops the lookups not done yet and waits for the ones under way.
    ~FindAhead();
    FindAhead(const FindAhead&) = delete;
    FindAhead& operator=(const FindAhead&) = delete;

    // Appends the next names of the folder; with Helpers::On the lookups may start at once.
    void Submit(std::vector<std::string> names, Helpers helpers);
    // The next record in order (name set); false when every submitted name is consumed.
    bool Next(FindRecord& record);
    // Chunks submitted and not yet consumed to the end.
    std::size_t Queued() const { return m_chunks.size(); }

    // Helper threads of the process (0 on a single core).
    static int HelperCount();
    // Names per chunk, and how many chunks a listing keeps ahead of the caller.
    static constexpr std::size_t kChunkNames = 128;
    static std::size_t Depth();

private:
    std::shared_ptr<AheadShared> m_shared;
    std::deque<std::shared_ptr<AheadChunk>> m_chunks;
    std::size_t m_index = 0;  // next name in the front chunk
    std::size_t m_posted = 0; // chunks handed to the helpers so far
};

} // namespace platform::detail
