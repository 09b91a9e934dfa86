/*
 * Orders row numbers by a primary and then a secondary key, in the quickest form the keys offer.
 * Sort2D first asks for dense numbers and passes them to SortByDenseKeys, then for packed integer
 * pairs, and otherwise compares through the virtual calls. The last two share the quicksort in
 * Partitioner, whose Keys parameter decides how a position's primary key is read and what a swap
 * moves. That quicksort is not stable: the order of rows equal in both keys depends on the pivots
 * and swaps.
 */
#include "listmodel/modSort2D2Fsc.h"

#include "listmodel/detail/DenseKeySort.h"

#include "fileinfo/NameCollator.h"

#include <QString>
#include <cstring>
#include <utility>

namespace modSort2D2Fsc {

// The sum is made in 64 bits because two large positions can overflow 32. Positions 0 and 3 give
// 1.5, so mid goes from 1 to 2; 0 and 5 give 2.5 and mid stays 2. The result lies within lo..hi;
// another rounding would pick other pivots and could reorder tied rows.
std::int32_t PivotPosition(std::int32_t lo, std::int32_t hi)
{
    const std::int64_t sum = static_cast<std::int64_t>(lo) + hi;
    std::int64_t mid = sum / 2; // lo, hi >= 0: floor
    if (sum % 2 != 0 && mid % 2 != 0)
        ++mid; // a half goes to the even neighbour
    return static_cast<std::int32_t>(mid);
}

namespace {

// Compares through the SortKeys calls.
struct CalledKeys {
    const SortKeys& keys;
    std::vector<std::int32_t>& order;

    using Pivot = std::int32_t;
    Pivot pivotAt(std::int32_t pos) const { return order[static_cast<std::size_t>(pos)]; }
    // The primary comparison of the row at pos with the pivot row.
    int primary(std::int32_t pos, const Pivot& pivot) const
    {
        return keys.ComparePrimary(order[static_cast<std::size_t>(pos)], pivot);
    }
    std::int32_t row(std::int32_t pos) const { return order[static_cast<std::size_t>(pos)]; }
    static std::int32_t rowOf(const Pivot& pivot) { return pivot; }
    void swap(std::int32_t i, std::int32_t j) const
    {
        std::swap(order[static_cast<std::size_t>(i)], order[static_cast<std::size_t>(j)]);
    }
};

// Primary keys packed by display position and moved with the index array, so that scanning
// positions reads memory in order.
struct PackedKeys {
    const SortKeys& keys;
    std::vector<std::int32_t>& order;
    // byPos[p] is the key of row order[p]; swap keeps this true by moving both arrays together.
    std::vector<PackedKey> byPos;

    struct Pivot {
        PackedKey key;
        std::int32_t row;
    };
    Pivot pivotAt(std::int32_t pos) const
    {
        return {byPos[static_cast<std::size_t>(pos)], order[static_cast<std::size_t>(pos)]};
    }
    int primary(std::int32_t pos, const Pivot& pivot) const
    {
        const PackedKey& k = byPos[static_cast<std::size_t>(pos)];
        if (k.head != pivot.key.head)
            return k.head < pivot.key.head ? -1 : 1;
        if (k.value != pivot.key.value)
            return k.value < pivot.key.value ? -1 : 1;
        return 0;
    }
    std::int32_t row(std::int32_t pos) const { return order[static_cast<std::size_t>(pos)]; }
    static std::int32_t rowOf(const Pivot& pivot) { return pivot.row; }
    void swap(std::int32_t i, std::int32_t j)
    {
        std::swap(order[static_cast<std::size_t>(i)], order[static_cast<std::size_t>(j)]);
        std::swap(byPos[static_cast<std::size_t>(i)], byPos[static_cast<std::size_t>(j)]);
    }
};

template <typename Keys>
struct Partitioner {
    Keys& k;
    int d; // -1 ascending, +1 descending

    // -1 belongs left of the pivot, +1 right, 0 equal in both keys.
    int side(std::int32_t pos, const typename Keys::Pivot& pivot) const
    {
        const std::int32_t row = k.row(pos);
        if (row == Keys::rowOf(pivot))
            return 0; // a row equals itself in both keys: no need to build its keys
        // The result is tested for equality with d, so it must be exactly -1, 0 or +1. A row
        // before the pivot gives -1: ascending, d is -1 and the row goes left; descending, d is +1
        // and it goes right.
        const int c1 = k.primary(pos, pivot);
        if (c1 != 0)
            return c1 == d ? -1 : 1;
        const int c2 = k.keys.CompareSecondary(row, Keys::rowOf(pivot));
        if (c2 == 0)
            return 0;
        return c2 == d ? -1 : 1;
    }

    void sort(std::int32_t lo, std::int32_t hi)
    {
        // The two partitions are disjoint, so looping on the larger one and recursing on the
        // smaller gives the same order as recursing on both, with a bounded stack.
        while (lo < hi) {
            std::int32_t i = lo, j = hi;
            // The pivot is held by value, since swaps may move its row. With keys 3 1 2 ascending,
            // position 1 gives pivot 1; swapping positions 0 and 1 makes 1 3 2 and leaves i = 1, j
            // = 0, so only positions 1..2 go on, where pivot 2 swaps the last two.
            const typename Keys::Pivot pivot = k.pivotAt(PivotPosition(lo, hi));
            while (j >= i) {
                // Rows equal to the pivot stop both scans. The pivot's own row is one of them, so
                // the first pass always reaches the swap, perhaps of a position with itself, and
                // both parts come out shorter than lo..hi.
                while (i < hi && side(i, pivot) < 0)
                    ++i;
                while (j > lo && side(j, pivot) > 0)
                    --j;
                if (j < i)
                    break;
                k.swap(i, j);
                ++i;
                --j;
            }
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

} // namespace

void Sort2D(SortKeys& keys, std::vector<std::int32_t>& order, int direction)
{
    // An empty order has no last position: size() - 1 in the reversal would wrap around.
    if (order.empty())
        return;
    if (direction == Reverse) {
        std::size_t i = 0, j = order.size() - 1;
        while (i < j)
            std::swap(order[i++], order[j--]);
        return;
    }
    if (direction != Ascending && direction != Descending)
        return;
    detail::DenseKey primary, secondary;
    if (keys.DensePrimary(primary.key, primary.bound)) {
        const bool denseSecondary = keys.DenseSecondary(secondary.key, secondary.bound);
        detail::SortByDenseKeys(keys, order, std::move(primary), denseSecondary ? &secondary : nullptr,
                                direction == Descending);
        return;
    }
    const int d = direction == Ascending ? -1 : 1;
    const auto last = static_cast<std::int32_t>(order.size()) - 1;
    PackedKeys packed{keys, order, {}};
    // The keys are packed for the order as it stands, so this must come before the first swap.
    if (keys.PackPrimary(order, packed.byPos)) {
        Partitioner<PackedKeys>{packed, d}.sort(0, last);
    } else {
        CalledKeys called{keys, order};
        Partitioner<CalledKeys>{called, d}.sort(0, last);
    }
}

namespace {

// Leaves the packed and dense methods at their defaults, so its sorts run through the compare
// calls. The table is held by reference and must outlive this object; rows and columns must lie
// within it.
class TextTableKeys : public SortKeys {
public:
    TextTableKeys(const std::vector<std::vector<std::string>>& table, int c1, CompareMode m1, int c2, CompareMode m2)
        : m_table(table), m_c1(c1), m_c2(c2), m_m1(m1), m_m2(m2), m_collator(fileinfo::MakeNameCollator())
    {
    }
    int ComparePrimary(std::int32_t a, std::int32_t b) const override { return compare(m_c1, m_m1, a, b); }
    int CompareSecondary(std::int32_t a, std::int32_t b) const override { return compare(m_c2, m_m2, a, b); }

private:
    std::string key(int column, std::int32_t row) const
    {
        const std::string& s = m_table[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
        // Applies to column 0 in either key: a text "ab", NUL, "x" counts as "ab". Without a NUL,
        // find gives npos and substr keeps the whole text.
        return column == 0 ? s.substr(0, s.find('\0')) : s;
    }
    int compare(int column, CompareMode mode, std::int32_t a, std::int32_t b) const
    {
        const std::string ka = key(column, a), kb = key(column, b);
        int c = 0;
        if (mode == CompareMode::Ordinal)
            c = ka.compare(kb);
        else
            c = m_collator.compare(QString::fromUtf8(ka), QString::fromUtf8(kb));
        // Both compares may return other magnitudes, while Partitioner needs exactly -1, 0 or +1.
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }

    const std::vector<std::vector<std::string>>& m_table;
    int m_c1, m_c2;
    CompareMode m_m1, m_m2;
    QCollator m_collator;
};

} // namespace

void Sort2D(const std::vector<std::vector<std::string>>& table, std::vector<std::int32_t>& order, int column,
            CompareMode mode1, int column2, CompareMode mode2, int direction)
{
    TextTableKeys keys(table, column, mode1, column2, mode2);
    Sort2D(keys, order, direction);
}

} // namespace modSort2D2Fsc
