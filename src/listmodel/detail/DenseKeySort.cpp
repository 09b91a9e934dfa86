#include "listmodel/detail/DenseKeySort.h"

#include <algorithm>
#include <utility>

namespace modSort2D2Fsc::detail {

namespace {

using Rows = std::vector<std::int32_t>;
using Ranks = std::vector<std::uint32_t>;

// Every row by its primary key (a counting sort); the rows of one key in storage order.
Rows RowsByKey(const Ranks& primary, std::uint32_t bound)
{
    std::vector<std::uint32_t> next(static_cast<std::size_t>(bound) + 1, 0);
    for (const std::uint32_t k : primary)
        ++next[k + 1];
    for (std::size_t k = 1; k <= bound; ++k)
        next[k] += next[k - 1];
    Rows rows(primary.size());
    for (std::size_t r = 0; r < primary.size(); ++r)
        rows[next[primary[r]]++] = static_cast<std::int32_t>(r);
    return rows;
}

// Orders each run of rows that tie on the primary key by the secondary key, and makes key[row]
// the row's rank by both keys (equal ranks exactly for rows equal in both). Returns the number of
// distinct ranks; tie tells whether two rows share one.
std::uint32_t RankBothKeys(const SortKeys& keys, Rows& rows, Ranks& key, bool& tie)
{
    const std::size_t n = rows.size();
    const auto before = [&keys](std::int32_t a, std::int32_t b) { return keys.CompareSecondary(a, b) < 0; };
    std::uint32_t count = 0;
    tie = false;
    for (std::size_t a = 0; a < n;) {
        // Only rows from a on still hold their primary key.
        const std::uint32_t k = key[static_cast<std::size_t>(rows[a])];
        std::size_t b = a + 1;
        while (b < n && key[static_cast<std::size_t>(rows[b])] == k)
            ++b;
        if (b - a > 1)
            std::sort(rows.begin() + static_cast<std::ptrdiff_t>(a), rows.begin() + static_cast<std::ptrdiff_t>(b),
                      before);
        for (std::size_t p = a; p < b; ++p) {
            if (p > a && keys.CompareSecondary(rows[p - 1], rows[p]) == 0)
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
struct TieQuicksort {
    Rows& order;
    Ranks keyAt;             // the rank of the row at each position, moved with order
    const Ranks& first;      // by rank: its first position in the sorted order
    const Ranks& tiesBefore; // by position p: sorted neighbours q, q + 1 of equal rank with q < p
    Rows& scratch;

    void place(std::int32_t lo, std::int32_t hi)
    {
        // A rank whose equals lie outside the range shows once in it, at the end beside them.
        for (std::int32_t p = lo; p <= hi; ++p) {
            const auto to = std::max<std::int64_t>(first[keyAt[static_cast<std::size_t>(p)]], lo);
            scratch[static_cast<std::size_t>(to)] = order[static_cast<std::size_t>(p)];
        }
        std::copy(scratch.begin() + lo, scratch.begin() + hi + 1, order.begin() + lo);
    }

    void sort(std::int32_t lo, std::int32_t hi)
    {
        while (lo < hi) {
            if (tiesBefore[static_cast<std::size_t>(hi)] == tiesBefore[static_cast<std::size_t>(lo)]) {
                place(lo, hi);
                return;
            }
            std::int32_t i = lo, j = hi;
            const std::uint32_t pivot = keyAt[static_cast<std::size_t>(PivotPosition(lo, hi))];
            while (j >= i) {
                while (i < hi && keyAt[static_cast<std::size_t>(i)] < pivot)
                    ++i;
                while (j > lo && keyAt[static_cast<std::size_t>(j)] > pivot)
                    --j;
                if (j < i)
                    break;
                std::swap(order[static_cast<std::size_t>(i)], order[static_cast<std::size_t>(j)]);
                std::swap(keyAt[static_cast<std::size_t>(i)], keyAt[static_cast<std::size_t>(j)]);
                ++i;
                --j;
            }
            // As in Sort2D: recurse on the smaller part, loop on the larger.
            const bool left = lo < j, right = i < hi;
            if (left && right) {
                if (j - lo < hi - i) {
                    sort(lo, j);
                    lo = i;
                } else {
                    sort(i, hi);
                    hi = j;
                }
            } else if (left) {
                hi = j;
            } else if (right) {
                lo = i;
            } else {
                return;
            }
        }
    }
};

// Settles the rows equal in both keys by the quicksort's steps; rows holds the sorted order.
void SettleTies(std::vector<std::int32_t>& order, const Ranks& key, std::uint32_t count, Rows& rows)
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
    TieQuicksort sort{order, Ranks(n), first, tiesBefore, rows};
    for (std::size_t p = 0; p < n; ++p)
        sort.keyAt[p] = key[static_cast<std::size_t>(order[p])];
    sort.sort(0, static_cast<std::int32_t>(n) - 1);
}

} // namespace

void SortByDenseKeys(const SortKeys& keys, std::vector<std::int32_t>& order, std::vector<std::uint32_t> primary,
                     std::uint32_t bound, bool descending)
{
    Rows rows = RowsByKey(primary, bound);
    bool tie = false;
    const std::uint32_t count = RankBothKeys(keys, rows, primary, tie);
    if (descending) {
        std::reverse(rows.begin(), rows.end());
        for (std::uint32_t& k : primary)
            k = count - 1 - k;
    }
    if (!tie) {
        order = std::move(rows); // no two rows alike: the sorted order is the only one
        return;
    }
    SettleTies(order, primary, count, rows);
}

} // namespace modSort2D2Fsc::detail
