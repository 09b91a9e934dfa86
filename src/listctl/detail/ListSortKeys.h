#pragma once
// The keys the list sorts by, built once per sort from the native cells so that each comparison
// is cheap and orders rows exactly as comparing the stored text encodings would.
#include "listctl/modSort2D2Fsc.h"

#include <QCollator>
#include <QCollatorSortKey>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace listctl::detail {

class CellStore;

// One column's key for every row.
class ColumnKey {
public:
    ColumnKey(const CellStore& cells, int column, modSort2D2Fsc::CompareMode mode, const QCollator& collator);
    int compare(std::int32_t a, std::int32_t b) const;

private:
    void buildOrdinal();
    void buildText();
    int compareOrdinalSlow(std::int32_t a, std::int32_t b) const;
    const QCollatorSortKey& textKey(std::int32_t row) const;

    const CellStore& m_cells;
    int m_column;
    modSort2D2Fsc::CompareMode m_mode;
    const QCollator& m_collator;
    bool m_pooled = false;     // text keys per pool id rather than per row
    bool m_anyFallback = false; // ordinal cells in state Text: compared by their encodings
    // Ordinal: (prefix character << 8 | cell class) then the value. Text: prefix and class only.
    std::vector<std::uint16_t> m_head;
    std::vector<std::uint64_t> m_value;
    std::vector<std::uint8_t> m_fallback;
    mutable std::vector<std::optional<QCollatorSortKey>> m_textKeys;
};

class ListSortKeys : public modSort2D2Fsc::SortKeys {
public:
    ListSortKeys(const CellStore& cells, int column, modSort2D2Fsc::CompareMode mode1, int column2,
                 modSort2D2Fsc::CompareMode mode2);
    int ComparePrimary(std::int32_t a, std::int32_t b) const override { return m_primary.compare(a, b); }
    int CompareSecondary(std::int32_t a, std::int32_t b) const override { return m_secondary.compare(a, b); }

private:
    QCollator m_collator;
    ColumnKey m_primary;
    ColumnKey m_secondary;
};

} // namespace listctl::detail
