/*
 * Holds the rows of a list by column: names packed in one byte buffer, text cells as ids into a
 * pool of distinct texts, numbers and dates as 64-bit values with a state per cell. Writing a cell
 * turns its text into a value where that loses nothing and otherwise keeps the text in a map by
 * row; reading builds the text again from the value. reset() sets the column types and comes
 * before any row. Column 0 is the name and has no cell vectors, so loops over cells start at 1.
 * Callers check row and column before they call.
 */
#include "listmodel/detail/CellStore.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <limits>

namespace listctl::detail {

TextPool::TextPool()
{
    static const std::string unset;
    m_texts.push_back(&unset);                                          // id 0: unset, never looked up
    m_texts.push_back(&m_index.emplace(std::string(), 1).first->first); // id 1: the empty text
}

std::uint32_t TextPool::intern(std::string_view text)
{
    // A run of equal texts costs one comparison per cell and no map lookup.
    if (text == *m_texts[m_last])
        return m_last;
    auto it = m_index.find(text);
    if (it == m_index.end()) {
        const auto id = static_cast<std::uint32_t>(m_texts.size());
        it = m_index.emplace(std::string(text), id).first;
        m_texts.push_back(&it->first); // node-based map: the key never moves
    }
    m_last = it->second;
    return m_last;
}

// The cache goes by the address of the string, not its content, so the caller's string must stay
// alive and unchanged while it is in use here; a changed text at the same address would still give
// the old id. Two strings that fall on the same slot just replace each other and are interned
// again.
std::uint32_t TextPool::internLasting(const std::string& text)
{
    Lasting& slot = m_lasting[(reinterpret_cast<std::uintptr_t>(&text) / alignof(std::string)) % m_lasting.size()];
    if (slot.text != &text)
        slot = {&text, intern(text)};
    return slot.id;
}

// Text longer than the width is returned whole. PadLeft("42", 5) gives three blanks and 42.
std::string PadLeft(std::string_view text, std::size_t width)
{
    std::string out;
    if (text.size() < width)
        out.assign(width - text.size(), ' ');
    out.append(text);
    return out;
}

// Always 16 characters: each half is upper-case hexadecimal, filled with blanks to 8. 0x10000000F
// becomes seven blanks, 1, seven blanks, F. As a blank sorts before the digits and these before
// the letters, comparing the texts byte by byte gives the order of the values.
std::string EncodeFileTime(std::uint64_t value)
{
    char buffer[20];
    std::snprintf(buffer, sizeof buffer, "%8X%8X", static_cast<unsigned>(value >> 32),
                  static_cast<unsigned>(value & 0xFFFFFFFFu));
    return buffer;
}

// Accepts just the form std::to_string writes, so a number kept as a value reads back as the same
// digits. "0" passes, "007" and "+7" do not. On failure value is left untouched.
bool ParsePlainNumber(std::string_view text, std::uint64_t& value)
{
    if (text.empty() || text.size() > 20 || (text[0] == '0' && text.size() > 1))
        return false;
    std::uint64_t v = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
        const std::uint64_t digit = static_cast<std::uint64_t>(c - '0');
        // Tests before multiplying, since unsigned arithmetic would wrap unnoticed. With v at
        // 1844674407370955161 a further digit 5 gives the largest 64-bit number and passes, while
        // a 6 is refused.
        if (v > (std::numeric_limits<std::uint64_t>::max() - digit) / 10)
            return false;
        v = v * 10 + digit;
    }
    value = v;
    return true;
}

namespace {

// Reads one half of a date encoding: blanks, then upper-case hexadecimal digits, exactly as
// EncodeFileTime writes them.
bool ParseHexHalf(std::string_view half, std::uint32_t& value)
{
    std::size_t i = 0;
    while (i < half.size() && half[i] == ' ')
        ++i;
    // Zero is written as seven blanks and a 0, so a half made up of blanks is no number.
    if (i == half.size())
        return false;
    std::uint32_t v = 0;
    for (; i < half.size(); ++i) {
        const char c = half[i];
        if (c >= '0' && c <= '9')
            v = v * 16 + static_cast<std::uint32_t>(c - '0');
        else if (c >= 'A' && c <= 'F')
            v = v * 16 + static_cast<std::uint32_t>(c - 'A' + 10);
        else
            return false;
    }
    value = v;
    return true;
}

bool ParseDateEncoding(std::string_view text, std::uint64_t& value)
{
    std::uint32_t high = 0, low = 0;
    if (text.size() != 16 || !ParseHexHalf(text.substr(0, 8), high) || !ParseHexHalf(text.substr(8), low))
        return false;
    value = (static_cast<std::uint64_t>(high) << 32) | low;
    // Writing the value again catches forms that parse but would not read back alike: a half
    // "0000000F" parses as 15, yet would be written with blanks in place of the zeros.
    return EncodeFileTime(value) == text; // only the canonical form counts as a value
}

} // namespace

void CellStore::reset(const std::vector<ListColumn>& columns)
{
    m_nameBytes = {};
    m_names = {};
    m_kinds = {};
    m_tags = {};
    // Clearing before the resize makes every column a new one; resize alone would keep the cells
    // of the former rows.
    m_columns.clear();
    m_columns.resize(columns.size());
    for (std::size_t c = 0; c < columns.size(); ++c) {
        m_columns[c].type = columns[c].type;
        m_columns[c].padWidth = columns[c].padWidth;
    }
}

// Returns the name's place packed into one number: the offset above the low 24 bits, the length in
// them. Five bytes at offset 100 give 100 * 16777216 + 5 = 1677721605.
std::uint64_t CellStore::appendName(std::string_view name)
{
    const std::uint64_t at = m_nameBytes.size();
    const char* bytes = m_nameBytes.data();
    // std::less orders pointers into different buffers too, where a plain < gives no dependable
    // result.
    const std::less<const char*> before;
    std::string copy;
    if (!name.empty() && !before(name.data(), bytes) && before(name.data(), bytes + m_nameBytes.size())) {
        copy = name; // another row's name: growing the bytes may move it
        name = copy;
    }
    std::uint64_t size = name.size();
    // From kLongName on, the true length goes into the buffer ahead of the bytes, and the packed
    // length is kLongName itself, which tells the reader to look there.
    if (size >= kLongName) {
        const char* sizeBytes = reinterpret_cast<const char*>(&size);
        m_nameBytes.insert(m_nameBytes.end(), sizeBytes, sizeBytes + sizeof size);
        size = kLongName;
    }
    m_nameBytes.insert(m_nameBytes.end(), name.begin(), name.end());
    return at << 24 | size;
}

std::string_view CellStore::longName(std::uint64_t at) const
{
    std::uint64_t size = 0;
    // The length can start at any byte offset, so it is copied out rather than read through a
    // pointer that may be misaligned.
    std::memcpy(&size, m_nameBytes.data() + at, sizeof size);
    return {m_nameBytes.data() + at + sizeof size, static_cast<std::size_t>(size)};
}

// The new name goes at the end of the buffer. The old bytes stay, as copyRow may have given them
// to another row.
void CellStore::setName(int row, std::string_view name) { m_names[row] = appendName(name); }

namespace {

template <typename T>
void ReserveMore(std::vector<T>& items, std::size_t more)
{
    const std::size_t total = items.size() + more;
    // Growing at least twofold keeps many small batches from moving all items each time: 1000
    // items at capacity 1000 plus 10 more reserve 2000, not 1010.
    if (items.capacity() < total)
        items.reserve(std::max(total, 2 * items.capacity()));
}

} // namespace

void CellStore::reserve(std::size_t rows, std::size_t nameBytes)
{
    ReserveMore(m_nameBytes, nameBytes);
    ReserveMore(m_names, rows);
    ReserveMore(m_kinds, rows);
    ReserveMore(m_tags, rows);
    for (std::size_t c = 1; c < m_columns.size(); ++c) {
        CellColumn& col = m_columns[c];
        if (col.type == ColumnType::Text) {
            ReserveMore(col.ids, rows);
        } else {
            ReserveMore(col.values, rows);
            ReserveMore(col.states, rows);
        }
    }
}

int CellStore::appendRow(std::string_view name, char kind, const RowTag& tag)
{
    m_names.push_back(appendName(name));
    m_kinds.push_back(kind);
    m_tags.push_back(tag);
    // Every column grows with the names, so one row number fits all the vectors. New cells start
    // as unset, which differs from an empty text.
    for (std::size_t c = 1; c < m_columns.size(); ++c) {
        CellColumn& col = m_columns[c];
        if (col.type == ColumnType::Text) {
            col.ids.push_back(0);
        } else {
            col.values.push_back(0);
            col.states.push_back(CellState::Unset);
        }
    }
    return rowCount() - 1;
}

void CellStore::setCell(int column, int row, const std::string& text)
{
    CellColumn& col = m_columns[column];
    if (col.type == ColumnType::Text) {
        col.ids[row] = col.pool.intern(text);
        return;
    }
    // In a number column "" becomes Blank, "1536" a value and "12 KB" stays text; in a date column
    // everything but a canonical encoding stays text, the empty text included. Where no value is
    // read, the stored one is 0.
    std::uint64_t value = 0;
    CellState state = CellState::Text;
    if (col.type == ColumnType::Number) {
        if (text.empty())
            state = CellState::Blank;
        else if (ParsePlainNumber(text, value))
            state = CellState::Value;
    } else if (ParseDateEncoding(text, value)) {
        state = CellState::Value;
    }
    col.values[row] = value;
    col.states[row] = state;
    // The map has an entry for a row exactly while its state is Text. text() depends on this,
    // since at() throws for a missing row.
    if (state == CellState::Text)
        col.texts[row] = text;
    else if (!col.texts.empty())
        col.texts.erase(row);
}

void CellStore::setTime(int column, int row, std::uint64_t value)
{
    CellColumn& col = m_columns[column];
    if (col.type == ColumnType::Text) {
        col.ids[row] = col.pool.intern(EncodeFileTime(value));
        return;
    }
    col.values[row] = value;
    col.states[row] = CellState::Value;
    if (!col.texts.empty())
        col.texts.erase(row);
}

void CellStore::setNumber(int column, int row, std::uint64_t value)
{
    CellColumn& col = m_columns[column];
    // A number column takes the value without a detour through text; the others get its decimal
    // digits by way of setCell.
    if (col.type != ColumnType::Number) {
        setCell(column, row, std::to_string(value));
        return;
    }
    col.values[row] = value;
    col.states[row] = CellState::Value;
    if (!col.texts.empty())
        col.texts.erase(row);
}

void CellStore::setLastingText(int column, int row, const std::string& text)
{
    CellColumn& col = m_columns[column];
    if (col.type != ColumnType::Text)
        setCell(column, row, text);
    else
        col.ids[row] = col.pool.internLasting(text);
}

void CellStore::copyRow(int to, int from)
{
    if (to == from)
        return;
    m_names[to] = m_names[from]; // names are never written over, so both rows can share the bytes
    m_kinds[to] = m_kinds[from];
    m_tags[to] = m_tags[from];
    for (std::size_t c = 1; c < m_columns.size(); ++c) {
        CellColumn& col = m_columns[c];
        if (col.type == ColumnType::Text) {
            // Both ids belong to the same column's pool, so the text itself need not be copied.
            col.ids[to] = col.ids[from];
            continue;
        }
        col.values[to] = col.values[from];
        col.states[to] = col.states[from];
        auto it = col.texts.find(from);
        if (it != col.texts.end()) {
            // The source text is copied before texts[to] can insert an entry and so change the
            // map.
            std::string copy = it->second;
            col.texts[to] = std::move(copy);
        } else {
            col.texts.erase(to);
        }
    }
}

void CellStore::popRow()
{
    if (m_names.empty())
        return;
    const int last = rowCount() - 1;
    const std::string_view lastName = name(last);
    if (static_cast<std::size_t>(lastName.data() - m_nameBytes.data()) + lastName.size() == m_nameBytes.size())
        m_nameBytes.resize(m_names.back() >> 24); // its bytes were the last ones: they go too
    m_names.pop_back();
    m_kinds.pop_back();
    m_tags.pop_back();
    for (std::size_t c = 1; c < m_columns.size(); ++c) {
        CellColumn& col = m_columns[c];
        if (col.type == ColumnType::Text) {
            col.ids.pop_back();
            continue;
        }
        col.values.pop_back();
        col.states.pop_back();
        // Texts are kept by row number, so an entry left here would pass to the next row appended.
        col.texts.erase(last);
    }
}

CellState CellStore::state(int column, int row) const
{
    if (column == 0)
        return CellState::Text;
    const CellColumn& col = m_columns[column];
    if (col.type == ColumnType::Text)
        return col.ids[row] == 0 ? CellState::Unset : CellState::Text;
    return col.states[row];
}

// Gives 0 for a cell without a value as well, so state() is needed to tell that from a stored 0.
std::uint64_t CellStore::value(int column, int row) const
{
    const CellColumn& col = m_columns[column];
    if (col.type == ColumnType::Text || col.states[row] != CellState::Value)
        return 0;
    return col.values[row];
}

// Hands out a view without building a string. Numbers and dates return false, as their text has to
// be made by text(); a view of a name holds until the name buffer next changes.
bool CellStore::storedText(int column, int row, std::string_view& text) const
{
    if (column == 0) {
        text = name(row);
        return true;
    }
    const CellColumn& col = m_columns[column];
    if (col.type != ColumnType::Text)
        return false;
    text = col.pool.text(col.ids[row]);
    return true;
}

std::string CellStore::text(int column, int row) const
{
    if (column == 0)
        return std::string(name(row));
    const CellColumn& col = m_columns[column];
    if (col.type == ColumnType::Text)
        return col.pool.text(col.ids[row]);
    switch (col.states[row]) {
    case CellState::Unset: return {};
    // Blank and numeric cells are filled to padWidth: 1536 at width 10 gets six blanks in front.
    // Dates already have a fixed width.
    case CellState::Blank: return PadLeft({}, static_cast<std::size_t>(col.padWidth));
    case CellState::Value:
        if (col.type == ColumnType::Date)
            return EncodeFileTime(col.values[row]);
        return PadLeft(std::to_string(col.values[row]), static_cast<std::size_t>(col.padWidth));
    case CellState::Text: break;
    }
    const std::string& raw = col.texts.at(row);
    return col.type == ColumnType::Number ? PadLeft(raw, static_cast<std::size_t>(col.padWidth)) : raw;
}

char CellStore::prefix(int column, int row) const
{
    const char kind = m_kinds[row];
    if (kind == '\0' || state(column, row) == CellState::Unset)
        return '\0';
    const CellColumn& col = m_columns[column];
    // Dates take the digit counted back from 9: kind 1 gives 8 and kind 2 gives 7. In descending
    // order kind 1 therefore still comes before kind 2.
    if (column != 0 && col.type == ColumnType::Date && col.states[row] == CellState::Value)
        return static_cast<char>('0' + 9 - (kind - '0'));
    return kind;
}

std::string CellStore::encoded(int column, int row) const
{
    std::string out;
    if (const char p = prefix(column, row))
        out.push_back(p);
    out += text(column, row);
    if (column == 0) {
        const RowTag& t = m_tags[row];
        // Six bytes follow the NUL, low byte first, in the order ListModel::SetCell reads them:
        // icon 258 is written as 2, then 1.
        const auto icon = static_cast<std::uint16_t>(t.iconIndex);
        out.push_back('\0');
        out.push_back(static_cast<char>(icon & 0xFF));
        out.push_back(static_cast<char>(icon >> 8));
        out.push_back(static_cast<char>(t.drawStyle & 0xFF));
        out.push_back(static_cast<char>(t.drawStyle >> 8));
        out.push_back(static_cast<char>(t.source));
        out.push_back(static_cast<char>(t.state));
    }
    return out;
}

// An estimate: texts kept by row count a flat 64 bytes whatever their length, and pool texts add
// their size to that. Id 0 is skipped because all pools share that string.
std::size_t CellStore::bytesUsed() const
{
    std::size_t bytes = m_nameBytes.capacity() + m_names.capacity() * sizeof(std::uint64_t) + m_kinds.capacity() +
                        m_tags.capacity() * sizeof(RowTag);
    for (const CellColumn& col : m_columns) {
        bytes += col.values.capacity() * sizeof(std::uint64_t) + col.states.capacity() +
                 col.ids.capacity() * sizeof(std::uint32_t);
        bytes += col.texts.size() * 64;
        for (std::uint32_t id = 1; id < col.pool.size(); ++id)
            bytes += 64 + col.pool.text(id).size();
    }
    return bytes;
}

} // namespace listctl::detail
