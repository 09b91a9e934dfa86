#include "listmodel/detail/ListSortKeys.h"

#include "listmodel/detail/CellStore.h"
#include "listmodel/detail/Collation.h"

#include "fileinfo/NameCollator.h"

#include <algorithm>

namespace listctl::detail {

namespace {

// Cell classes in the order their encodings sort: nothing stored, blanks, a value.
constexpr std::uint16_t kUnset = 0, kBlank = 1, kValue = 2, kText = 1;
constexpr std::size_t kNoKey = static_cast<std::size_t>(-1);

int Sign(int c) { return c < 0 ? -1 : (c > 0 ? 1 : 0); }

} // namespace

ColumnKey::ColumnKey(const CellStore& cells, int column, modSort2D2Fsc::CompareMode mode, TextKeys textKeys,
                     const CollationKeys& collation)
    : m_cells(cells), m_column(column), m_mode(mode), m_collation(collation)
{
    if (mode == modSort2D2Fsc::CompareMode::Ordinal) {
        m_native = column != 0 && cells.column(column).type != ColumnType::Text;
        m_onDemand = textKeys == TextKeys::OnDemand;
        if (!m_onDemand)
            buildOrdinal();
    } else {
        buildText(textKeys);
    }
}

ColumnKey::OrdinalKey ColumnKey::ordinalKey(std::int32_t row) const
{
    const CellState state = m_native ? m_cells.state(m_column, row) : CellState::Text;
    const auto prefix = static_cast<std::uint16_t>(static_cast<unsigned char>(m_cells.prefix(m_column, row)));
    switch (state) {
    case CellState::Unset: return {kUnset, 0, false};
    case CellState::Blank: return {static_cast<std::uint16_t>(prefix << 8 | kBlank), 0, false};
    case CellState::Value:
        return {static_cast<std::uint16_t>(prefix << 8 | kValue), m_cells.value(m_column, row), false};
    case CellState::Text: break;
    }
    return {0, 0, true};
}

void ColumnKey::buildOrdinal()
{
    const int rows = m_cells.rowCount();
    m_head.resize(static_cast<std::size_t>(rows));
    m_value.resize(static_cast<std::size_t>(rows));
    m_fallback.assign(static_cast<std::size_t>(rows), 0);
    for (int r = 0; r < rows; ++r) {
        const OrdinalKey key = ordinalKey(r);
        m_head[r] = key.head;
        m_value[r] = key.value;
        m_fallback[r] = key.fallback;
        m_anyFallback = m_anyFallback || key.fallback;
    }
}

int ColumnKey::compareOrdinalOnDemand(std::int32_t a, std::int32_t b) const
{
    const OrdinalKey ka = ordinalKey(a), kb = ordinalKey(b);
    if (ka.fallback || kb.fallback)
        return compareOrdinalSlow(a, b);
    if (ka.head != kb.head)
        return ka.head < kb.head ? -1 : 1;
    return ka.value == kb.value ? 0 : (ka.value < kb.value ? -1 : 1);
}

int ColumnKey::compareOrdinalSlow(std::int32_t a, std::int32_t b) const
{
    std::string ea = m_cells.encoded(m_column, a), eb = m_cells.encoded(m_column, b);
    if (m_column == 0) { // the tag never takes part
        ea.resize(ea.find('\0'));
        eb.resize(eb.find('\0'));
    }
    return Sign(ea.compare(eb));
}

void ColumnKey::buildText(TextKeys textKeys)
{
    const int rows = m_cells.rowCount();
    const CellColumn& col = m_cells.column(m_column);
    m_pooled = m_column != 0 && col.type == ColumnType::Text;
    const std::size_t slotCount = m_pooled ? col.pool.size() : static_cast<std::size_t>(rows);
    if (textKeys == TextKeys::OnDemand) {
        m_textKeys.resize(slotCount);
        m_keyOffset.assign(slotCount, kNoKey);
    } else {
        // Ranked before the heads are made: making the ranks is the sort's largest moment.
        m_ranked = true;
        m_slotRank = m_collation.ranks(slotCount, [this](std::size_t slot) { return slotText(slot); });
    }
    // A cell never written is the empty text without a prefix (pool slot 0 reads as ""), so it
    // ties with a written empty text wherever no prefix tells them apart.
    m_head.resize(static_cast<std::size_t>(rows));
    for (int r = 0; r < rows; ++r) {
        const auto prefix = static_cast<std::uint16_t>(static_cast<unsigned char>(m_cells.prefix(m_column, r)));
        m_head[r] = static_cast<std::uint16_t>(prefix << 8 | kText);
    }
}

std::size_t ColumnKey::slotOf(std::int32_t row) const
{
    return m_pooled ? m_cells.column(m_column).ids[static_cast<std::size_t>(row)] : static_cast<std::size_t>(row);
}

std::string_view ColumnKey::slotText(std::size_t slot) const
{
    if (m_pooled)
        return slot == 0 ? std::string_view()
                         : std::string_view(m_cells.column(m_column).pool.text(static_cast<std::uint32_t>(slot)));
    if (m_column == 0)
        return m_cells.name(static_cast<int>(slot));
    // A text column that keeps no pool does not occur; read through the cell text all the same.
    thread_local std::string text;
    text = m_cells.text(m_column, static_cast<int>(slot));
    return text;
}

void ColumnKey::makeTextKey(std::size_t slot) const
{
    if (m_keyOffset[slot] != kNoKey)
        return;
    const std::size_t offset = m_arena.size();
    CollationKey& key = m_textKeys[slot];
    key.size = m_collation.append(slotText(slot), m_arena);
    key.head = 0;
    for (std::uint32_t i = 0; i < 8; ++i)
        key.head = key.head << 8 | (i < key.size ? m_arena[offset + i] : 0u);
    m_keyOffset[slot] = offset;
}

CollationKey ColumnKey::madeTextKey(std::size_t slot) const
{
    CollationKey key = m_textKeys[slot];
    key.bytes = m_arena.data() + m_keyOffset[slot];
    return key;
}

int ColumnKey::compare(std::int32_t a, std::int32_t b) const
{
    if (m_ranked) {
        if (m_head[a] != m_head[b])
            return m_head[a] < m_head[b] ? -1 : 1;
        const std::uint32_t ra = m_slotRank[slotOf(a)], rb = m_slotRank[slotOf(b)];
        return ra == rb ? 0 : (ra < rb ? -1 : 1);
    }
    if (m_mode == modSort2D2Fsc::CompareMode::Ordinal) {
        if (m_onDemand)
            return compareOrdinalOnDemand(a, b);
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
    if (m_pooled && m_cells.column(m_column).ids[a] == m_cells.column(m_column).ids[b])
        return 0;
    // Both keys are made before either is read: making a key may move the arena's bytes.
    const std::size_t slotA = slotOf(a), slotB = slotOf(b);
    makeTextKey(slotA);
    makeTextKey(slotB);
    return CompareCollationKeys(madeTextKey(slotA), madeTextKey(slotB));
}

bool ColumnKey::pack(const std::vector<std::int32_t>& order, std::vector<modSort2D2Fsc::PackedKey>& byPos)
{
    const bool packable = m_ranked || (m_mode == modSort2D2Fsc::CompareMode::Ordinal && !m_onDemand && !m_anyFallback);
    if (!packable)
        return false;
    byPos.resize(order.size());
    for (std::size_t p = 0; p < order.size(); ++p) {
        const auto r = order[p];
        byPos[p] = {m_head[r], m_ranked ? m_slotRank[slotOf(r)] : m_value[r]};
    }
    m_head = {};
    m_value = {};
    m_slotRank = {};
    m_fallback = {};
    return true;
}

bool ColumnKey::dense(std::vector<std::uint32_t>& key, std::uint32_t& bound)
{
    if (!m_ranked)
        return false;
    // A ranked text's head is its prefix character and the text class: the prefixes in use,
    // numbered in order, go before the rank.
    std::uint32_t prefixIndex[256] = {};
    for (const std::uint16_t head : m_head)
        prefixIndex[head >> 8] = 1;
    std::uint64_t ranks = 0;
    for (const std::uint32_t rank : m_slotRank)
        ranks = std::max<std::uint64_t>(ranks, rank + 1u);
    std::uint32_t prefixes = 0;
    for (std::uint32_t& index : prefixIndex)
        index = index ? prefixes++ : 0;
    const std::uint64_t size = prefixes * ranks;
    if (size > 8 * static_cast<std::uint64_t>(m_head.size()) + 256)
        return false; // the counting sort's table would outweigh the rows
    bound = static_cast<std::uint32_t>(size);
    key.resize(m_head.size());
    for (std::size_t r = 0; r < m_head.size(); ++r)
        key[r] = static_cast<std::uint32_t>(prefixIndex[m_head[r] >> 8] * ranks +
                                            m_slotRank[slotOf(static_cast<std::int32_t>(r))]);
    m_head = {};
    m_slotRank = {};
    return true;
}

ListSortKeys::ListSortKeys(const CellStore& cells, int column, modSort2D2Fsc::CompareMode mode1, int column2,
                           modSort2D2Fsc::CompareMode mode2)
    : m_collation(fileinfo::MakeNameCollator()), m_primary(cells, column, mode1, TextKeys::Ranked, m_collation),
      // The secondary key only breaks ties. After a text primary ties are common enough (types,
      // attributes, folders) to rank a text secondary at once; after a number or a time few rows
      // tie, and a number or a time breaks ties of the name alone, which are few too.
      m_secondary(cells, column2, mode2,
                  mode1 == modSort2D2Fsc::CompareMode::Text && mode2 == modSort2D2Fsc::CompareMode::Text &&
                          column2 != column
                      ? TextKeys::Ranked
                      : TextKeys::OnDemand,
                  m_collation)
{
}

} // namespace listctl::detail
