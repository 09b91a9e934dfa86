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
#include <string_view>
#include <vector>

namespace platform::detail {

struct AheadShared;
struct AheadChunk;

// The names of one chunk end to end in one buffer, each followed by a NUL: one allocation for
// the chunk instead of one for every name too long to fit inside its string.
class ChunkNames {
public:
    void reserve(std::size_t names)
    {
        m_ends.reserve(names);
        m_text.reserve(names * 24);
    }
    void push_back(std::string_view name)
    {
        m_text.append(name);
        m_text.push_back('\0');
        m_ends.push_back(m_text.size());
    }
    std::size_t size() const { return m_ends.size(); }
    bool empty() const { return m_ends.empty(); }
    // The i-th name, also as a C string for the system calls.
    std::string_view operator[](std::size_t i) const { return {c_str(i), m_ends[i] - 1 - start(i)}; }
    const char* c_str(std::size_t i) const { return m_text.data() + start(i); }

private:
    std::size_t start(std::size_t i) const { return i == 0 ? 0 : m_ends[i - 1]; }
    std::string m_text;
    std::vector<std::size_t> m_ends; // where each name's NUL ends
};

class FindAhead {
public:
    enum class Helpers { Off, On };

    // dirFd stays owned by the caller and must stay open until this object is gone.
    // noDosAttrib: the folder's file system is already known to keep no user attributes.
    // everyName: every name of the folder is submitted, so its attribute cache may serve.
    FindAhead(int dirFd, std::string dirPath, bool noDosAttrib, bool everyName = false);
    // Stops the lookups not done yet and waits for the ones under way.
    ~FindAhead();
    FindAhead(const FindAhead&) = delete;
    FindAhead& operator=(const FindAhead&) = delete;

    // Appends the next names of the folder; with Helpers::On the lookups may start at once.
    void Submit(ChunkNames names, Helpers helpers);
    // The next record in order (name set); false when every submitted name is consumed.
    bool Next(FindRecord& record);
    // Chunks submitted and not yet consumed to the end.
    std::size_t Queued() const { return m_chunks.size(); }
    // Every name of the folder was submitted and consumed: what the listing learnt about its
    // stored attributes is kept for the next one.
    void Finish();

    // Helper threads of the process (0 on a single core).
    static int HelperCount();
    // Names per chunk, and how many chunks a listing keeps ahead of the caller.
    static constexpr std::size_t kChunkNames = 128;
    static std::size_t Depth();

private:
    std::shared_ptr<AheadShared> m_shared;
    std::deque<std::shared_ptr<AheadChunk>> m_chunks;
    std::size_t m_index = 0;     // next name in the front chunk
    std::size_t m_posted = 0;    // chunks handed to the helpers so far
    std::size_t m_submitted = 0; // chunks submitted so far
};

} // namespace platform::detail
