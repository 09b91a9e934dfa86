#pragma once
// Sorts the rows of a two-dimensional table through an index array, by two keys. The rows
// themselves never move: only the 32-bit entries of the index array (the list's display order).
#include <cstdint>
#include <string>
#include <vector>

namespace modSort2D2Fsc {

// Ordinal: by character code (number and date columns). Text: without regard to case in the
// user's locale (text columns).
enum class CompareMode { Ordinal = 0, Text = 1 };
enum SortDirection : int { Ascending = 0, Descending = 1, Reverse = 2 };

// A primary key as two integers, ordered by head and then by value.
struct PackedKey {
    std::uint64_t head = 0;
    std::uint64_t value = 0;
};

// The two keys of the rows being sorted. Each compare gives -1, 0 or +1 as row a's key is
// before, equal to or after row b's key.
class SortKeys {
public:
    virtual ~SortKeys() = default;
    virtual int ComparePrimary(std::int32_t a, std::int32_t b) const = 0;
    virtual int CompareSecondary(std::int32_t a, std::int32_t b) const = 0;
    // Keys that can give every row's primary key as a PackedKey ordering exactly as
    // ComparePrimary does fill byPos with the key of the row at each position of order and
    // return true; the quicksort then keeps those keys beside the index array, compares them in
    // place and calls ComparePrimary no more, so the keys may let their own copy go.
    virtual bool PackPrimary(const std::vector<std::int32_t>& order, std::vector<PackedKey>& byPos)
    {
        (void)order;
        (void)byPos;
        return false;
    }
    // Keys whose primary key is a small dense number fill primary[row] with it (below bound,
    // ordering and tying rows exactly as ComparePrimary does) and return true; the sort then
    // places the rows by those numbers and calls ComparePrimary no more.
    virtual bool DensePrimary(std::vector<std::uint32_t>& primary, std::uint32_t& bound)
    {
        (void)primary;
        (void)bound;
        return false;
    }
    // Likewise for the secondary key, asked only once the primary key is dense: the sort then
    // calls CompareSecondary no more either.
    virtual bool DenseSecondary(std::vector<std::uint32_t>& secondary, std::uint32_t& bound)
    {
        (void)secondary;
        (void)bound;
        return false;
    }
};

// direction Ascending or Descending: the quicksort over every position of order; Reverse:
// the present order reversed in place; any other value does nothing.
void Sort2D(SortKeys& keys, std::vector<std::int32_t>& order, int direction);

// The same sort over a table of texts (table[row][column]), comparing the texts as they are
// stored; a column-0 text counts up to its first NUL. Used where the texts themselves are at hand.
void Sort2D(const std::vector<std::vector<std::string>>& table, std::vector<std::int32_t>& order, int column,
            CompareMode mode1, int column2, CompareMode mode2, int direction);

// Rounds (lo + hi) / 2 to the nearest integer, a half to the even neighbour.
std::int32_t PivotPosition(std::int32_t lo, std::int32_t hi);

} // namespace modSort2D2Fsc
