/*
 * Turns two sort columns into per-row keys, so that many comparisons come down to integers. The
 * constructor builds a 16-bit head for each row, plus a 64-bit value in ordinal mode; collation
 * keys for text are made later, when a comparison first needs them. compare looks at the heads
 * first and goes on to values or text on a tie. The keys refer to the cell store, which must
 * outlive them and stay unchanged during the sort.
 */
#include "listctl/detail/ListSortKeys.h"

#include "listctl/detail/CellStore.h"
#include "listctl/detail/Collation.h"

#include <QString>

namespace listctl::detail {

namespace {

// Cell classes in the order their encodings sort: nothing stored, blanks, a value.
constexpr std::uint16_t kUnset = 0, kBlank = 1, kValue = 2, kText = 1;

int Sign(int c)
{
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

} // namespace

ColumnKey::ColumnKey(const CellStore& cells, int column, modSort2D2Fsc::CompareMode mode,
                     const QCollator& collator)
    : m_cells(cells), m_column(column), m_mode(mode), m_collator(collator)
{
    if (mode == modSort2D2Fsc::CompareMode::Ordinal)
        buildOrdinal();
    else
        buildText();
}

void ColumnKey::buildOrdinal()
{
    const int rows = m_cells.rowCount();
    // Column 0 and text columns are not compared as numbers, so their rows all take the fallback
    // through the encoding.
    const bool native = m_column != 0 && m_cells.column(m_column).type != ColumnType::Text;
    m_head.resize(static_cast<std::size_t>(rows));
    m_value.resize(static_cast<std::size_t>(rows));
    m_fallback.assign(static_cast<std::size_t>(rows), 0);
    for (int r = 0; r < rows; ++r) {
        const CellState state = native ? m_cells.state(m_column, r) : CellState::Text;
        const auto prefix = static_cast<std::uint16_t>(static_cast<unsigned char>(m_cells.prefix(m_column, r)));
        switch (state) {
        case CellState::Unset:
            m_head[r] = kUnset;
            break;
        case CellState::Blank:
            // The prefix outranks the class: a value with prefix 'A' gets 65 * 256 + 2 = 16642,
            // below a blank with prefix 'B' at 66 * 256 + 1 = 16897.
            m_head[r] = static_cast<std::uint16_t>(prefix << 8 | kBlank);
            break;
        case CellState::Value:
            m_head[r] = static_cast<std::uint16_t>(prefix << 8 | kValue);
            m_value[r] = m_cells.value(m_column, r);
            break;
        case CellState::Text:
            m_fallback[r] = 1;
            m_anyFallback = true;
            break;
        }
    }
}

int ColumnKey::compareOrdinalSlow(std::int32_t a, std::int32_t b) const
{
    std::string ea = m_cells.encoded(m_column, a), eb = m_cells.encoded(m_column, b);
    if (m_column == 0) { // the tag never takes part
        // Column 0's encoding must contain a NUL, as resize(npos) would throw.
        ea.resize(ea.find('\0'));
        eb.resize(eb.find('\0'));
    }
    return Sign(ea.compare(eb));
}

void ColumnKey::buildText()
{
    const int rows = m_cells.rowCount();
    m_head.resize(static_cast<std::size_t>(rows));
    for (int r = 0; r < rows; ++r) {
        const bool unset = m_cells.state(m_column, r) == CellState::Unset;
        const auto prefix = static_cast<std::uint16_t>(static_cast<unsigned char>(m_cells.prefix(m_column, r)));
        m_head[r] = unset ? kUnset : static_cast<std::uint16_t>(prefix << 8 | kText);
    }
    const CellColumn& col = m_cells.column(m_column);
    m_pooled = m_column != 0 && col.type == ColumnType::Text;
    m_textKeys.resize(m_pooled ? col.pool.size() : static_cast<std::size_t>(rows));
}

// Fills its slot on first use although it is const, so one object must not be compared from
// several threads at once. The returned reference stays valid because the vector is not resized
// after buildText.
const QCollatorSortKey& ColumnKey::textKey(std::int32_t row) const
{
    const std::size_t slot = m_pooled ? m_cells.column(m_column).ids[static_cast<std::size_t>(row)]
                                      : static_cast<std::size_t>(row);
    std::optional<QCollatorSortKey>& key = m_textKeys[slot];
    if (!key)
        key.emplace(m_collator.sortKey(QString::fromUtf8(m_cells.text(m_column, row))));
    return *key;
}

int ColumnKey::compare(std::int32_t a, std::int32_t b) const
{
    if (m_mode == modSort2D2Fsc::CompareMode::Ordinal) {
        // One Text row is enough to send both through the encoding, since its head was left 0 and
        // says nothing.
        if (m_anyFallback && (m_fallback[a] || m_fallback[b]))
            return compareOrdinalSlow(a, b);
        if (m_head[a] != m_head[b])
            return m_head[a] < m_head[b] ? -1 : 1;
        if (m_value[a] != m_value[b])
            return m_value[a] < m_value[b] ? -1 : 1;
        return 0;
    }
    if (m_head[a] != m_head[b])
        return m_head[a] < m_head[b] ? -1 : 1;
    if (m_head[a] == kUnset)
        return 0;
    if (m_pooled && m_cells.column(m_column).ids[a] == m_cells.column(m_column).ids[b])
        return 0;
    return Sign(textKey(a).compare(textKey(b)));
}

// m_collator must stay declared before the two keys: they hold references to it, and members are
// built in declaration order.
ListSortKeys::ListSortKeys(const CellStore& cells, int column, modSort2D2Fsc::CompareMode mode1, int column2,
                           modSort2D2Fsc::CompareMode mode2)
    : m_collator(MakeListCollator()), m_primary(cells, column, mode1, m_collator),
      m_secondary(cells, column2, mode2, m_collator)
{
}

} // namespace listctl::detail
