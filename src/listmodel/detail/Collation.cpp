#include "listmodel/detail/Collation.h"

#include <QLocale>
#include <QString>

#include <unicode/ucol.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <thread>

namespace listctl::detail {

int CompareCollationKeys(const CollationKey& a, const CollationKey& b)
{
    if (a.head != b.head)
        return a.head < b.head ? -1 : 1;
    if (a.size > 8 && b.size > 8) {
        const int c = std::memcmp(a.bytes + 8, b.bytes + 8, std::min(a.size, b.size) - 8);
        if (c != 0)
            return c < 0 ? -1 : 1;
    }
    return a.size == b.size ? 0 : (a.size < b.size ? -1 : 1);
}

namespace {

// Opens the collation the way QCollator sets itself up, so that the keys are byte for byte
// those of QCollator::sortKey: the locale's tag with "_", normalisation on, strength by case
// sensitivity, numeric mode and punctuation handling as set. Null for the C locale, whose
// QCollator keys are the UTF-8 bytes themselves.
UCollator* OpenLike(const QCollator& collator)
{
    const QLocale locale = collator.locale();
    if (locale.language() == QLocale::C)
        return nullptr;
    const std::string name = locale.bcp47Name().replace(QLatin1Char('-'), QLatin1Char('_')).toStdString();
    UErrorCode status = U_ZERO_ERROR;
    UCollator* c = ucol_open(name.c_str(), &status);
    if (U_FAILURE(status))
        return nullptr;
    status = U_ZERO_ERROR;
    ucol_setAttribute(c, UCOL_NORMALIZATION_MODE, UCOL_ON, &status);
    status = U_ZERO_ERROR;
    ucol_setAttribute(c, UCOL_STRENGTH,
                      collator.caseSensitivity() == Qt::CaseSensitive ? UCOL_DEFAULT_STRENGTH : UCOL_SECONDARY,
                      &status);
    status = U_ZERO_ERROR;
    ucol_setAttribute(c, UCOL_NUMERIC_COLLATION, collator.numericMode() ? UCOL_ON : UCOL_OFF, &status);
    status = U_ZERO_ERROR;
    ucol_setAttribute(c, UCOL_ALTERNATE_HANDLING, collator.ignorePunctuation() ? UCOL_SHIFTED : UCOL_NON_IGNORABLE,
                      &status);
    return c;
}

// UTF-8 to the UTF-16 the collator reads. ASCII is widened directly; anything else goes
// through QString so that malformed bytes are replaced exactly as QString::fromUtf8 does.
void ToUtf16(std::string_view text, std::u16string& out)
{
    out.resize(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto b = static_cast<unsigned char>(text[i]);
        if (b >= 0x80) {
            const QString s = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
            out.assign(reinterpret_cast<const char16_t*>(s.utf16()), static_cast<std::size_t>(s.size()));
            return;
        }
        out[i] = static_cast<char16_t>(b);
    }
}

std::uint32_t AppendKey(const UCollator* collator, std::string_view text, std::vector<std::uint8_t>& out)
{
    const std::size_t start = out.size();
    if (!collator) {
        out.insert(out.end(), text.begin(), text.end());
        return static_cast<std::uint32_t>(text.size());
    }
    thread_local std::u16string wide;
    ToUtf16(text, wide);
    const auto* src = reinterpret_cast<const UChar*>(wide.data());
    const auto length = static_cast<std::int32_t>(wide.size());
    std::size_t capacity = 16 + wide.size() * 2;
    out.resize(start + capacity);
    auto needed = static_cast<std::size_t>(
        ucol_getSortKey(collator, src, length, out.data() + start, static_cast<std::int32_t>(capacity)));
    if (needed > capacity) {
        out.resize(start + needed);
        needed = static_cast<std::size_t>(
            ucol_getSortKey(collator, src, length, out.data() + start, static_cast<std::int32_t>(needed)));
    }
    const std::size_t size = needed > 0 ? needed - 1 : 0; // the terminating NUL is left off
    out.resize(start + size);
    return static_cast<std::uint32_t>(size);
}

std::uint64_t HeadOf(const std::uint8_t* bytes, std::uint32_t size)
{
    std::uint64_t head = 0;
    for (std::uint32_t i = 0; i < 8; ++i)
        head = head << 8 | (i < size ? bytes[i] : 0u);
    return head;
}

// A text's place in the rank sort: the first eight key bytes, and where the rest lies. The
// bytes beyond the head go to its part's arena at the text's offset, so a key costs its own
// length less eight plus these sixteen bytes and an offset.
struct RankEntry {
    std::uint64_t head;
    std::uint32_t text;
    std::uint32_t size; // of the whole key
};

// The keys of one part: the bytes beyond their heads, and where each text's bytes begin.
struct RankRun {
    const std::uint8_t* arena;
    const std::uint64_t* offsets; // by text
};

// As CompareCollationKeys, for keys whose head is kept apart from the rest of their bytes.
int CompareEntries(const RankRun& ra, const RankEntry& a, const RankRun& rb, const RankEntry& b)
{
    if (a.head != b.head)
        return a.head < b.head ? -1 : 1;
    if (a.size > 8 && b.size > 8) {
        const int c = std::memcmp(ra.arena + ra.offsets[a.text], rb.arena + rb.offsets[b.text],
                                  std::min(a.size, b.size) - 8);
        if (c != 0)
            return c < 0 ? -1 : 1;
    }
    return a.size == b.size ? 0 : (a.size < b.size ? -1 : 1);
}

// Below this many texts a sort builds its keys on the calling thread.
constexpr std::size_t kParallelMinimum = 4096;

unsigned ThreadCount(std::size_t count)
{
    if (count < kParallelMinimum)
        return 1;
    const unsigned hardware = std::max(1u, std::thread::hardware_concurrency());
    return static_cast<unsigned>(std::min<std::size_t>({hardware, 8u, count / (kParallelMinimum / 2)}));
}

template <typename Fn>
void RunParts(unsigned parts, Fn&& fn)
{
    if (parts == 1) {
        fn(0u);
        return;
    }
    std::vector<std::thread> threads;
    threads.reserve(parts - 1);
    for (unsigned p = 1; p < parts; ++p)
        threads.emplace_back([&fn, p] { fn(p); });
    fn(0u);
    for (std::thread& t : threads)
        t.join();
}

} // namespace

CollationKeys::CollationKeys(const QCollator& collator) : m_collator(OpenLike(collator)) {}

CollationKeys::~CollationKeys()
{
    if (m_collator)
        ucol_close(m_collator);
}

std::uint32_t CollationKeys::append(std::string_view text, std::vector<std::uint8_t>& out) const
{
    return AppendKey(m_collator, text, out);
}

std::vector<std::uint32_t> CollationKeys::ranks(std::size_t count, const TextAt& textAt) const
{
    const unsigned parts = ThreadCount(count);
    std::vector<std::size_t> bounds(parts + 1);
    for (unsigned p = 0; p <= parts; ++p)
        bounds[p] = count * p / parts;

    // Each part: its own collator copy and byte arena; its keys sorted in place.
    std::vector<std::vector<std::uint8_t>> arenas(parts);
    std::vector<std::uint64_t> offsets(count);
    std::vector<RankEntry> entries(count);
    RunParts(parts, [&](unsigned p) {
        UCollator* own = nullptr;
        if (m_collator && parts > 1) {
            UErrorCode status = U_ZERO_ERROR;
            own = ucol_clone(m_collator, &status);
        }
        const UCollator* collator = own ? own : m_collator;
        std::vector<std::uint8_t>& arena = arenas[p];
        for (std::size_t i = bounds[p]; i < bounds[p + 1]; ++i) {
            const std::size_t start = arena.size();
            const std::uint32_t size = AppendKey(collator, textAt(i), arena);
            const std::uint32_t inHead = std::min<std::uint32_t>(size, 8);
            entries[i] = {HeadOf(arena.data() + start, size), static_cast<std::uint32_t>(i), size};
            arena.erase(arena.begin() + static_cast<std::ptrdiff_t>(start),
                        arena.begin() + static_cast<std::ptrdiff_t>(start + inHead));
            offsets[i] = start;
        }
        if (own)
            ucol_close(own);
        const RankRun run{arena.data(), offsets.data()};
        std::sort(entries.begin() + static_cast<std::ptrdiff_t>(bounds[p]),
                  entries.begin() + static_cast<std::ptrdiff_t>(bounds[p + 1]),
                  [&run](const RankEntry& a, const RankEntry& b) { return CompareEntries(run, a, run, b) < 0; });
    });

    // The sorted parts merged straight into ranks, the smallest head first (a heap of parts),
    // so no second array of entries is needed.
    std::vector<RankRun> runs(parts);
    std::vector<std::size_t> next(bounds.begin(), bounds.end() - 1);
    for (unsigned p = 0; p < parts; ++p)
        runs[p] = {arenas[p].data(), offsets.data()};
    const auto after = [&](unsigned a, unsigned b) { // heap order: true when a's entry comes later
        return CompareEntries(runs[a], entries[next[a]], runs[b], entries[next[b]]) > 0;
    };
    std::vector<unsigned> heap;
    for (unsigned p = 0; p < parts; ++p)
        if (next[p] < bounds[p + 1])
            heap.push_back(p);
    std::make_heap(heap.begin(), heap.end(), after);

    std::vector<std::uint32_t> rank(count);
    std::uint32_t current = 0;
    bool first = true;
    unsigned lastPart = 0;
    std::size_t lastAt = 0;
    while (!heap.empty()) {
        std::pop_heap(heap.begin(), heap.end(), after);
        const unsigned p = heap.back();
        const std::size_t at = next[p];
        if (!first && CompareEntries(runs[lastPart], entries[lastAt], runs[p], entries[at]) != 0)
            ++current;
        first = false;
        rank[entries[at].text] = current;
        lastPart = p;
        lastAt = at;
        if (++next[p] < bounds[p + 1])
            std::push_heap(heap.begin(), heap.end(), after);
        else
            heap.pop_back();
    }
    return rank;
}

} // namespace listctl::detail
