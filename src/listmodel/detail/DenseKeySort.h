#pragma once
// The quicksort's display order reached without comparing every row a logarithmic number of
// times, for primary keys that are small dense numbers (collation ranks).
#include "listmodel/modSort2D2Fsc.h"

#include <cstdint>
#include <vector>

namespace modSort2D2Fsc::detail {

// A key as a small dense number for each row: every number below bound.
struct DenseKey {
    std::vector<std::uint32_t> key;
    std::uint32_t bound = 0;
};

// Gives order the very order the quicksort of Sort2D gives (direction Ascending or Descending),
// order holding every storage row 0 .. n - 1 once and primary ordering the rows as
// keys.ComparePrimary does. The rows are placed by a counting sort on the primary key, ties on it
// ordered by the secondary key (by secondary when given, else by keys.CompareSecondary); rows
// equal in both keys, whose order only the quicksort's steps decide, are settled by those steps,
// taken only over the ranges that still hold such rows.
void SortByDenseKeys(const SortKeys& keys, std::vector<std::int32_t>& order, DenseKey primary,
                     const DenseKey* secondary, bool descending);

} // namespace modSort2D2Fsc::detail
