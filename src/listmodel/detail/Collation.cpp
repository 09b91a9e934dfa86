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

struct RankEntry {
    CollationKey key;
    std::uint32_t text;
};

bool EntryBefore(const RankEntry& a, const RankEntry& b)
{
    return CompareCollationKeys(a.key, b.key) < 0;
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
    std::vector<RankEntry> entries(count);
    RunParts(parts, [&](unsigned p) {
        UCollator* own = nullptr;
        if (m_collator && parts > 1) {
            UErrorCode status = U_ZERO_ERROR;
            own = ucol_clone(m_collator, &status);
        }
        const UCollator* collator = own ? own : m_collator;
        std::vector<std::uint8_t>& arena = arenas[p];
        std::vector<std::size_t> offsets;
        offsets.reserve(bounds[p + 1] - bounds[p]);
        for (std::size_t i = bounds[p]; i < bounds[p + 1]; ++i) {
            offsets.push_back(arena.size());
            entries[i].key.size = AppendKey(collator, textAt(i), arena);
            entries[i].text = static_cast<std::uint32_t>(i);
        }
        if (own)
            ucol_close(own);
        for (std::size_t i = bounds[p]; i < bounds[p + 1]; ++i) {
            CollationKey& key = entries[i].key;
            key.bytes = arena.data() + offsets[i - bounds[p]];
            key.head = HeadOf(key.bytes, key.size);
        }
        std::sort(entries.begin() + static_cast<std::ptrdiff_t>(bounds[p]),
                  entries.begin() + static_cast<std::ptrdiff_t>(bounds[p + 1]), EntryBefore);
    });

    // Merge neighbouring runs pairwise until one is left.
    std::vector<RankEntry> merged(count);
    for (std::size_t width = 1; width < parts; width *= 2) {
        const auto pairs = static_cast<unsigned>((parts + 2 * width - 1) / (2 * width));
        RunParts(pairs, [&](unsigned k) {
            const std::size_t lo = bounds[std::min<std::size_t>(parts, 2 * width * k)];
            const std::size_t mid = bounds[std::min<std::size_t>(parts, 2 * width * k + width)];
            const std::size_t hi = bounds[std::min<std::size_t>(parts, 2 * width * (k + 1))];
            std::merge(entries.begin() + static_cast<std::ptrdiff_t>(lo),
                       entries.begin() + static_cast<std::ptrdiff_t>(mid),
                       entries.begin() + static_cast<std::ptrdiff_t>(mid),
                       entries.begin() + static_cast<std::ptrdiff_t>(hi),
                       merged.begin() + static_cast<std::ptrdiff_t>(lo), EntryBefore);
        });
        entries.swap(merged);
    }

    std::vector<std::uint32_t> rank(count);
    std::uint32_t current = 0;
    for (std::size_t i = 0; i < count; ++i) {
        if (i > 0 && CompareCollationKeys(entries[i - 1].key, entries[i].key) != 0)
            ++current;
        rank[entries[i].text] = current;
    }
    return rank;
}

} // namespace listctl::detail
