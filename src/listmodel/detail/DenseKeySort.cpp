#include "listmodel/detail/DenseKeySort.h"

#include <algorithm>
#include <utility>

namespace modSort2D2Fsc::detail {

namespace {

using Rows = std::vector<std::int32_t>;
using Ranks = std::vector<std::uint32_t>;

// The rows of within (every row when null) by key, a counting sort: rows of one key keep their
// order in within.
Rows RowsByKey(const Ranks& key, std::uint32_t bound, const Rows* within)
{
    std::vector<std::uint32_t> next(static_cast<std::size_t>(bound) + 1, 0);
    for (const std::uint32_t k : key)
        ++next[k + 1];
    for (std::size_t k = 1; k <= bound; ++k)
        next[k] += next[k - 1];
    Rows rows(key.size());
    for (std::size_t i = 0; i < key.size(); ++i) {
        const std::int32_t r = within ? (*within)[i] : static_cast<std::int32_t>(i);
        rows[next[key[static_cast<std::size_t>(r)]]++] = r;
    }
    return rows;
}

// Orders each run of rows that tie on the primary key by the secondary key (given as dense
// numbers, rows already in their order; else through CompareSecondary), and makes key[row] the
// row's rank by both keys (equal ranks exactly for rows equal in both). Returns the number of
// distinct ranks; tie tells whether two rows share one.
std::uint32_t RankBothKeys(const SortKeys& keys, const Ranks* secondary, Rows& rows, Ranks& key, bool& tie)
{
    const std::size_t n = rows.size();
    const auto before = [&keys](std::int32_t a, std::int32_t b) { return keys.CompareSecondary(a, b) < 0; };
    const auto same = [&keys, secondary](std::int32_t a, std::int32_t b) {
        return secondary ? (*secondary)[static_cast<std::size_t>(a)] == (*secondary)[static_cast<std::size_t>(b)]
                         : keys.CompareSecondary(a, b) == 0;
    };
    std::uint32_t count = 0;
    tie = false;
    for (std::size_t a = 0; a < n;) {
        // Only rows from a on still hold their primary key.
        const std::uint32_t k = key[static_cast<std::size_t>(rows[a])];
        std::size_t b = a + 1;
        while (b < n && key[static_cast<std::size_t>(rows[b])] == k)
            ++b;
        if (b - a > 1 && !secondary)
            std::sort(rows.begin() + static_cast<std::ptrdiff_t>(a), rows.begin() + static_cast<std::ptrdiff_t>(b),
                      before);
        for (std::size_t p = a; p < b; ++p) {
            if (p > a && same(rows[p - 1], rows[p]))
                tie = true;
            else
                ++count;
            key[static_cast<std::size_t>(rows[p])] = count - 1;
        }
        a = b;
    }
    return count;
}

// The quicksort of Sort2D, ascending, over ranks of both keys (a descending sort has its ranks
// turned around, which makes its steps those of an ascending one). The rows of a range keep to
// it, and the range ends holding the sorted order's ranks at its positions; so a range in which
// no two sorted neighbours share a rank can only end in one order, and is placed at once.
class TieQuicksort {
public:
    // first: by rank, its first position in the sorted order; tiesBefore: by position p, the
    // sorted neighbours q, q + 1 of equal rank with q < p.
    TieQuicksort(std::vector<std::int32_t>& order, const Ranks& key, const Ranks& first, const Ranks& tiesBefore)
        : m_order(order), m_at(order.size()), m_first(first), m_tiesBefore(tiesBefore)
    {
        for (std::size_t p = 0; p < order.size(); ++p)
            m_at[p] = std::uint64_t{key[static_cast<std::size_t>(order[p])]} << 32 |
                      static_cast<std::uint32_t>(order[p]);
    }

    // Writes each row to its final place in order as soon as it is known.
    void sort(std::int32_t lo, std::int32_t hi)
    {
        while (lo <= hi) {
            if (lo == hi || m_tiesBefore[static_cast<std::size_t>(hi)] == m_tiesBefore[static_cast<std::size_t>(lo)]) {
                place(lo, hi);
                return;
            }
            std::int32_t i = lo, j = hi;
            // Rank and row in one word: below the pivot's first word is a lower rank, above its
            // last a higher one.
            const std::uint64_t pivot = m_at[static_cast<std::size_t>(PivotPosition(lo, hi))] >> 32;
            const std::uint64_t below = pivot << 32, above = below | 0xFFFFFFFFu;
            while (j >= i) {
                while (i < hi && m_at[static_cast<std::size_t>(i)] < below)
                    ++i;
                while (j > lo && m_at[static_cast<std::size_t>(j)] > above)
                    --j;
                if (j < i)
                    break;
                std::swap(m_at[static_cast<std::size_t>(i)], m_at[static_cast<std::size_t>(j)]);
                ++i;
                --j;
            }
            for (std::int32_t p = j + 1; p < i; ++p) // equal to the pivot: already in place
                m_order[static_cast<std::size_t>(p)] = RowOf(m_at[static_cast<std::size_t>(p)]);
            // As in Sort2D: recurse on the smaller part, loop on the larger.
            if (j - lo < hi - i) {
                sort(lo, j);
                lo = i;
            } else {
                sort(i, hi);
                hi = j;
            }
        }
    }

private:
    static std::int32_t RowOf(std::uint64_t at) { return static_cast<std::int32_t>(at & 0xFFFFFFFFu); }

    void place(std::int32_t lo, std::int32_t hi)
    {
        // A rank whose equals lie outside the range shows once in it, at the end beside them.
        for (std::int32_t p = lo; p <= hi; ++p) {
            const std::uint64_t at = m_at[static_cast<std::size_t>(p)];
            const auto to = std::max<std::int64_t>(m_first[at >> 32], lo);
            m_order[static_cast<std::size_t>(to)] = RowOf(at);
        }
    }

    std::vector<std::int32_t>& m_order;
    std::vector<std::uint64_t> m_at; // rank << 32 | row, by position, moved as the quicksort moves rows
    const Ranks& m_first;
    const Ranks& m_tiesBefore;
};

// Settles the rows equal in both keys by the quicksort's steps; rows holds the sorted order.
void SettleTies(std::vector<std::int32_t>& order, const Ranks& key, std::uint32_t count, Rows rows)
{
    const std::size_t n = rows.size();
    Ranks first(count), tiesBefore(n + 1, 0);
    for (std::size_t p = 0; p < n; ++p) {
        const std::uint32_t k = key[static_cast<std::size_t>(rows[p])];
        const bool same = p > 0 && key[static_cast<std::size_t>(rows[p - 1])] == k;
        if (!same)
            first[k] = static_cast<std::uint32_t>(p);
        tiesBefore[p + 1] = tiesBefore[p] + (p + 1 < n && key[static_cast<std::size_t>(rows[p + 1])] == k ? 1 : 0);
    }
    rows = {};
    TieQuicksort(order, key, first, tiesBefore).sort(0, static_cast<std::int32_t>(n) - 1);
}

} // namespace

void SortByDenseKeys(const SortKeys& keys, std::vector<std::int32_t>& order, DenseKey primary,
                     const DenseKey* secondary, bool descending)
{
    Rows rows;
    if (secondary) { // by the secondary key, then (keeping that order) by the primary
        const Rows bySecondary = RowsByKey(secondary->key, secondary->bound, nullptr);
        rows = RowsByKey(primary.key, primary.bound, &bySecondary);
    } else {
        rows = RowsByKey(primary.key, primary.bound, nullptr);
    }
    bool tie = false;
    Ranks& key = primary.key;
    const std::uint32_t count = RankBothKeys(keys, secondary ? &secondary->key : nullptr, rows, key, tie);
    if (descending) {
        std::reverse(rows.begin(), rows.end());
        for (std::uint32_t& k : key)
            k = count - 1 - k;
    }
    if (!tie) {
        order = std::move(rows); // no two rows alike: the sorted order is the only one
        return;
    }
    SettleTies(order, key, count, std::move(rows));
}

} // namespace modSort2D2Fsc::detail
