#include "listmodel/detail/RankSort.h"

#include "platform/Processors.h"

#include <unicode/ucol.h>

#include <algorithm>
#include <atomic>
#include <barrier>
#include <bit>
#include <cstring>
#include <thread>

namespace listctl::detail {

namespace {

// Below this many texts the ranks are made on the calling thread alone.
constexpr std::size_t kParallelMinimum = 4096;
// Texts a thread takes at a time: small enough that a thread held back holds little work.
constexpr std::size_t kChunk = 512;
// Key ranges per thread: more ranges than threads let the quick ones take the rest.
constexpr unsigned kBucketsPerThread = 4;
constexpr std::size_t kSamplesPerBucket = 16;

unsigned ThreadCount(std::size_t count)
{
    if (count < kParallelMinimum)
        return 1;
    const auto usable = static_cast<std::size_t>(platform::UsableProcessorCount());
    return static_cast<unsigned>(std::min<std::size_t>({usable, 32u, count / (kParallelMinimum / 2)}));
}

template <typename Fn>
void RunThreads(unsigned threads, Fn&& fn)
{
    if (threads == 1) {
        fn(0u);
        return;
    }
    std::vector<std::thread> helpers;
    helpers.reserve(threads - 1);
    for (unsigned t = 1; t < threads; ++t)
        helpers.emplace_back([&fn, t] { fn(t); });
    fn(0u);
    for (std::thread& h : helpers)
        h.join();
}

// Items 0 .. end - 1 handed out one at a time to whichever thread asks first.
class Work {
public:
    explicit Work(std::size_t end) : m_end(end) {}
    template <typename Fn>
    void run(Fn&& fn)
    {
        for (std::size_t i; (i = m_next.fetch_add(1, std::memory_order_relaxed)) < m_end;)
            fn(i);
    }

private:
    std::atomic<std::size_t> m_next{0};
    std::size_t m_end;
};

// Eight key bytes from p as one number, the first byte highest.
std::uint64_t LoadBigEndian(const std::uint8_t* p)
{
    std::uint64_t v;
    std::memcpy(&v, p, 8);
    return std::endian::native == std::endian::little ? __builtin_bswap64(v) : v;
}

std::uint64_t HeadOf(const std::uint8_t* bytes, std::uint32_t size)
{
    if (size >= 8)
        return LoadBigEndian(bytes);
    std::uint64_t head = 0;
    for (std::uint32_t i = 0; i < 8; ++i)
        head = head << 8 | (i < size ? bytes[i] : 0u);
    return head;
}

// As memcmp's sign for n bytes, eight at a time without a call: names that share a stem share
// their heads, so most comparisons of a sort come here. Reads up to seven bytes past the n.
int CompareBytes(const std::uint8_t* a, const std::uint8_t* b, std::uint32_t n)
{
    for (std::uint32_t k = 0; k < n; k += 8) {
        std::uint64_t x = LoadBigEndian(a + k), y = LoadBigEndian(b + k);
        if (n - k < 8) {
            const unsigned past = 8 * (8 - (n - k));
            x >>= past;
            y >>= past;
        }
        if (x != y)
            return x < y ? -1 : 1;
    }
    return 0;
}

// A text's key in the sort: its first eight bytes and its size; the bytes past the head lie in
// the arena of the text's chunk.
struct Entry {
    std::uint64_t head;
    std::uint32_t text;
    std::uint32_t size; // of the whole key
};

// A sample sort: the keys are made a chunk of texts at a time, splitters taken from evenly
// spaced keys cut the key space into buckets, each chunk's entries are grouped by bucket, and
// each bucket, gathered from every chunk, is sorted on its own. Equal keys always share a
// bucket, so a bucket's distinct keys and a sum of those of the buckets before it number the
// ranks. Every step but the choice of splitters runs on every thread, each taking chunks or
// buckets as it gets free.
class RankSort {
public:
    RankSort(std::size_t count, unsigned threads)
        : m_count(count), m_chunks((count + kChunk - 1) / kChunk), m_buckets(threads * kBucketsPerThread),
          m_arenas(m_chunks), m_offsets(count), m_entries(count), m_bucketStart(m_chunks * (m_buckets + 1)),
          m_distinct(m_buckets), m_rank(count), m_keyWork(m_chunks), m_groupWork(m_chunks), m_sortWork(m_buckets),
          m_numberWork(m_buckets)
    {
    }

    void makeKeys(const UCollator* collator, const CollationKeys::TextAt& textAt)
    {
        m_keyWork.run([&](std::size_t chunk) { makeChunkKeys(chunk, collator, textAt); });
    }

    // By one thread, between the keys and the grouping.
    void chooseSplitters()
    {
        const std::size_t samples = kSamplesPerBucket * m_buckets;
        std::vector<Entry> sample;
        for (std::size_t s = 0; s < samples && m_count > 0; ++s)
            sample.push_back(m_entries[m_count * (2 * s + 1) / (2 * samples)]);
        std::sort(sample.begin(), sample.end(), [this](const Entry& a, const Entry& b) { return before(a, b); });
        for (unsigned b = 1; b < m_buckets && !sample.empty(); ++b)
            m_splitters.push_back(sample[sample.size() * b / m_buckets]);
    }

    void groupByBucket()
    {
        m_groupWork.run([this](std::size_t chunk) { groupChunk(chunk); });
    }

    // Each bucket sorted: its texts' ranks among its own distinct keys.
    void sortBuckets()
    {
        m_sortWork.run([this](std::size_t bucket) { sortBucket(bucket); });
    }

    // Each bucket's ranks moved past the distinct keys of the buckets before it.
    void number()
    {
        m_numberWork.run([this](std::size_t bucket) {
            std::uint32_t below = 0;
            for (std::size_t b = 0; b < bucket; ++b)
                below += m_distinct[b];
            if (below == 0)
                return;
            for (std::size_t chunk = 0; chunk < m_chunks; ++chunk)
                for (std::uint32_t i = bucketStart(chunk, bucket); i < bucketStart(chunk, bucket + 1); ++i)
                    m_rank[m_entries[i].text] += below;
        });
    }

    std::vector<std::uint32_t> takeRanks() { return std::move(m_rank); }

private:
    // -1, 0 or +1 as CompareCollationKeys gives for the whole keys.
    int compare(const Entry& a, const Entry& b) const
    {
        if (a.head != b.head)
            return a.head < b.head ? -1 : 1;
        if (a.size > 8 && b.size > 8) {
            const int c = CompareBytes(rest(a.text), rest(b.text), std::min(a.size, b.size) - 8);
            if (c != 0)
                return c;
        }
        return a.size == b.size ? 0 : (a.size < b.size ? -1 : 1);
    }
    bool before(const Entry& a, const Entry& b) const { return compare(a, b) < 0; }
    const std::uint8_t* rest(std::uint32_t text) const { return m_arenas[text / kChunk].data() + m_offsets[text]; }
    // Where the chunk's entries of a bucket begin in m_entries (the end of the chunk for
    // bucket m_buckets).
    std::uint32_t& bucketStart(std::size_t chunk, std::size_t bucket)
    {
        return m_bucketStart[chunk * (m_buckets + 1) + bucket];
    }

    void makeChunkKeys(std::size_t chunk, const UCollator* collator, const CollationKeys::TextAt& textAt)
    {
        // The chunk's bytes are gathered first and copied once into an arena of their size.
        thread_local std::vector<std::uint8_t> key, bytes;
        const std::size_t first = chunk * kChunk, end = std::min(m_count, first + kChunk);
        bytes.clear();
        for (std::size_t i = first; i < end; ++i) {
            const std::uint32_t size = WriteCollationKey(collator, textAt(i), key);
            m_entries[i] = {HeadOf(key.data(), size), static_cast<std::uint32_t>(i), size};
            m_offsets[i] = static_cast<std::uint32_t>(bytes.size());
            if (size > 8)
                bytes.insert(bytes.end(), key.begin() + 8, key.begin() + size);
        }
        // Eight bytes more than the keys, so that a comparison may read a word past the last.
        bytes.resize(bytes.size() + 8, 0);
        m_arenas[chunk].assign(bytes.begin(), bytes.end());
    }

    // The chunk's entries reordered bucket by bucket (a key's bucket: the number of splitters
    // not after it), in place within the chunk.
    void groupChunk(std::size_t chunk)
    {
        thread_local std::vector<Entry> entries;
        thread_local std::vector<std::uint8_t> bucketOf;
        const std::size_t first = chunk * kChunk, end = std::min(m_count, first + kChunk);
        entries.assign(m_entries.begin() + static_cast<std::ptrdiff_t>(first),
                       m_entries.begin() + static_cast<std::ptrdiff_t>(end));
        bucketOf.resize(entries.size());
        thread_local std::vector<std::uint32_t> at;
        at.assign(m_buckets + 1, 0);
        for (std::size_t e = 0; e < entries.size(); ++e) {
            bucketOf[e] = static_cast<std::uint8_t>(
                std::upper_bound(m_splitters.begin(), m_splitters.end(), entries[e],
                                 [this](const Entry& a, const Entry& s) { return before(a, s); }) -
                m_splitters.begin());
            ++at[bucketOf[e] + 1u];
        }
        for (unsigned b = 0; b <= m_buckets; ++b) {
            at[b] += b > 0 ? at[b - 1] : static_cast<std::uint32_t>(first);
            bucketStart(chunk, b) = at[b];
        }
        for (std::size_t e = 0; e < entries.size(); ++e)
            m_entries[at[bucketOf[e]]++] = entries[e];
    }

    // Byte p of a key.
    std::uint8_t byteAt(const Entry& e, std::uint32_t p) const
    {
        return p < 8 ? static_cast<std::uint8_t>(e.head >> (56 - 8 * p)) : rest(e.text)[p - 8];
    }

    // The bytes that every key of a bucket begins with: those its two splitters share (a key
    // between two keys begins as both do). The first and the last bucket are open at one end.
    std::uint32_t sharedPrefix(std::size_t bucket) const
    {
        if (bucket == 0 || bucket >= m_splitters.size())
            return 0;
        const Entry& low = m_splitters[bucket - 1];
        const Entry& high = m_splitters[bucket];
        std::uint32_t p = 0;
        while (p < low.size && p < high.size && byteAt(low, p) == byteAt(high, p))
            ++p;
        return p;
    }

    // Bytes shared .. shared + 7 of a key, zero past its end.
    std::uint64_t wordAt(const Entry& e, std::uint32_t shared) const
    {
        if (shared == 0)
            return e.head;
        if (shared >= 8 && e.size >= shared + 8)
            return LoadBigEndian(rest(e.text) + (shared - 8));
        std::uint64_t word = 0;
        for (std::uint32_t p = shared; p < shared + 8; ++p)
            word = word << 8 | (p < e.size ? byteAt(e, p) : 0u);
        return word;
    }

    // The bucket's keys, compared past the bytes they all share with the next eight as their
    // heads, so that most comparisons end at the heads: each text's rank among the bucket's own
    // distinct keys.
    void sortBucket(std::size_t bucket)
    {
        thread_local std::vector<Entry> entries;
        const std::uint32_t shared = sharedPrefix(bucket);
        entries.clear();
        for (std::size_t chunk = 0; chunk < m_chunks; ++chunk)
            for (std::uint32_t i = bucketStart(chunk, bucket); i < bucketStart(chunk, bucket + 1); ++i) {
                const Entry& e = m_entries[i];
                entries.push_back({wordAt(e, shared), e.text, e.size});
            }
        const auto comparePast = [this, shared](const Entry& a, const Entry& b) {
            if (a.head != b.head)
                return a.head < b.head ? -1 : 1;
            const std::uint32_t skip = shared + 8;
            if (a.size > skip && b.size > skip) {
                const int c = CompareBytes(rest(a.text) + shared, rest(b.text) + shared,
                                           std::min(a.size, b.size) - skip);
                if (c != 0)
                    return c;
            }
            return a.size == b.size ? 0 : (a.size < b.size ? -1 : 1);
        };
        std::sort(entries.begin(), entries.end(),
                  [&comparePast](const Entry& a, const Entry& b) { return comparePast(a, b) < 0; });
        std::uint32_t distinct = 0;
        for (std::size_t e = 0; e < entries.size(); ++e) {
            if (e == 0 || comparePast(entries[e - 1], entries[e]) != 0)
                ++distinct;
            m_rank[entries[e].text] = distinct - 1;
        }
        m_distinct[bucket] = distinct;
    }

    std::size_t m_count;
    std::size_t m_chunks;
    unsigned m_buckets;
    std::vector<std::vector<std::uint8_t>> m_arenas; // by chunk: its keys' bytes past their heads
    std::vector<std::uint32_t> m_offsets;            // by text: its key's bytes past the head
    std::vector<Entry> m_entries;                    // by text, then each chunk's grouped by bucket
    std::vector<Entry> m_splitters;
    std::vector<std::uint32_t> m_bucketStart; // by chunk and bucket
    std::vector<std::uint32_t> m_distinct;    // by bucket
    std::vector<std::uint32_t> m_rank;        // by text
    Work m_keyWork, m_groupWork, m_sortWork, m_numberWork;
};

} // namespace

std::vector<std::uint32_t> RankTexts(const UCollator* collator, std::size_t count, const CollationKeys::TextAt& textAt)
{
    const unsigned threads = ThreadCount(count);
    RankSort sort(count, threads);
    std::barrier sync(static_cast<std::ptrdiff_t>(threads));
    // Each step needs the one before it finished on every thread; the splitters are chosen by
    // the first thread while the others wait.
    RunThreads(threads, [&](unsigned t) {
        // One collator is not to be used by two threads at once: the first thread uses the one
        // given, each other its own copy; one that gets no copy leaves the keys to the others.
        UCollator* own = nullptr;
        if (collator && t > 0) {
            UErrorCode status = U_ZERO_ERROR;
            own = ucol_clone(collator, &status);
            if (U_FAILURE(status) && own) {
                ucol_close(own);
                own = nullptr;
            }
        }
        if (t == 0 || !collator || own)
            sort.makeKeys(t == 0 ? collator : own, textAt);
        if (own)
            ucol_close(own);
        sync.arrive_and_wait();
        if (t == 0)
            sort.chooseSplitters();
        sync.arrive_and_wait();
        sort.groupByBucket();
        sync.arrive_and_wait();
        sort.sortBuckets();
        sync.arrive_and_wait();
        sort.number();
    });
    return sort.takeRanks();
}

} // namespace listctl::detail
