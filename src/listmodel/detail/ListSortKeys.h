#pragma once
// The keys the list sorts by, built once per sort from the native cells so that each comparison
// is cheap and orders rows exactly as comparing the stored text encodings would.
#include "listmodel/modSort2D2Fsc.h"

#include "listmodel/detail/Collation.h"

#include <cstdint>
#include <string>
#include <vector>

namespace listctl::detail {

class CellStore;

// When a column's keys are made.
enum class TextKeys {
    Ranked,   // all at once (text: collation ranks, on several threads for large lists)
    OnDemand, // text: each the first time a comparison needs it; numbers and times: read from
              // the cells at each comparison (a secondary key rarely consulted)
};

// One column's key for every row.
class ColumnKey {
public:
    ColumnKey(const CellStore& cells, int column, modSort2D2Fsc::CompareMode mode, TextKeys textKeys,
              const CollationKeys& collation);
    int compare(std::int32_t a, std::int32_t b) const;
    // The key of the row at each position of order as head and value, when compare looks at
    // nothing else; the column's own keys are let go, and compare is not to be called again.
    bool pack(const std::vector<std::int32_t>& order, std::vector<modSort2D2Fsc::PackedKey>& byPos);
    // Ranked text only: each row's key as one number below bound, in the order of head and rank;
    // the column's own keys are let go as by pack.
    bool dense(std::vector<std::uint32_t>& key, std::uint32_t& bound);

private:
    struct OrdinalKey {
        std::uint16_t head;
        std::uint64_t value;
        bool fallback; // a cell in state Text: compared by its encoding
    };
    OrdinalKey ordinalKey(std::int32_t row) const;
    void buildOrdinal();
    int compareOrdinalOnDemand(std::int32_t a, std::int32_t b) const;
    void buildText(TextKeys textKeys);
    int compareOrdinalSlow(std::int32_t a, std::int32_t b) const;
    std::size_t slotOf(std::int32_t row) const;
    std::string_view slotText(std::size_t slot) const;
    void makeTextKey(std::size_t slot) const;
    CollationKey madeTextKey(std::size_t slot) const; // its bytes valid until the next key is made

    const CellStore& m_cells;
    int m_column;
    modSort2D2Fsc::CompareMode m_mode;
    const CollationKeys& m_collation;
    bool m_pooled = false;      // text keys per pool id rather than per row
    bool m_ranked = false;      // text: m_slotRank holds the collation ranks
    bool m_native = false;      // ordinal: typed cells rather than texts
    bool m_onDemand = false;    // ordinal: nothing built, each comparison reads the cells
    bool m_anyFallback = false; // ordinal cells in state Text: compared by their encodings
    // (prefix character << 8 | cell class) then the value: the number or the time, or for
    // ranked text the collation rank of the row's slot. Text keys made on demand: prefix and
    // class only.
    std::vector<std::uint16_t> m_head;
    std::vector<std::uint64_t> m_value;
    std::vector<std::uint32_t> m_slotRank;
    std::vector<std::uint8_t> m_fallback;
    // Keys made on demand, per slot (row or pool id): head and size here, the bytes in m_arena
    // from m_keyOffset (kNoKey until made). The arena grows as keys are made, so only offsets
    // into it are kept.
    mutable std::vector<CollationKey> m_textKeys;
    mutable std::vector<std::size_t> m_keyOffset;
    mutable std::vector<std::uint8_t> m_arena;
};

class ListSortKeys : public modSort2D2Fsc::SortKeys {
public:
    ListSortKeys(const CellStore& cells, int column, modSort2D2Fsc::CompareMode mode1, int column2,
                 modSort2D2Fsc::CompareMode mode2);
    int ComparePrimary(std::int32_t a, std::int32_t b) const override { return m_primary.compare(a, b); }
    int CompareSecondary(std::int32_t a, std::int32_t b) const override { return m_secondary.compare(a, b); }
    bool PackPrimary(const std::vector<std::int32_t>& order, std::vector<modSort2D2Fsc::PackedKey>& byPos) override
    {
        return m_primary.pack(order, byPos);
    }
    bool DensePrimary(std::vector<std::uint32_t>& primary, std::uint32_t& bound) override
    {
        return m_primary.dense(primary, bound);
    }
    bool DenseSecondary(std::vector<std::uint32_t>& secondary, std::uint32_t& bound) override
    {
        return m_secondary.dense(secondary, bound);
    }

private:
    CollationKeys m_collation;
    ColumnKey m_primary;
    ColumnKey m_secondary;
};

} // namespace listctl::detail
