#pragma once
// The list's cell table in native form. One entry per storage row in each array; rows are only
// appended or cleared as a whole. Number and date cells hold 64-bit values with a state byte,
// text cells an index into a per-column pool (types, attributes and paths repeat a lot), and the
// rare cell that is not a plain value keeps its text in a sparse side table.
#include "listmodel/ListModel.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace listctl::detail {

// Distinct texts of one column; id 0 is the unset cell, id 1 the empty text.
class TextPool {
public:
    TextPool();
    std::uint32_t intern(std::string_view text);
    // intern for a text that stays at its address, unchanged, while the pool lives: found again
    // by its address, without hashing its contents.
    std::uint32_t internLasting(const std::string& text);
    const std::string& text(std::uint32_t id) const { return *m_texts[id]; }
    std::uint32_t size() const { return static_cast<std::uint32_t>(m_texts.size()); }

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    struct Lasting {
        const std::string* text = nullptr;
        std::uint32_t id = 0;
    };
    std::unordered_map<std::string, std::uint32_t, Hash, std::equal_to<>> m_index;
    std::vector<const std::string*> m_texts;
    // A listing writes the same text into many rows one after the other (the folder of every
    // row, the usual attributes): the last text is compared before anything is hashed.
    std::uint32_t m_last = 1;
    std::array<Lasting, 64> m_lasting{}; // by address, one entry per slot
};

struct CellColumn {
    ColumnType type = ColumnType::Text;
    std::int32_t padWidth = 0;
    // Number and date columns.
    std::vector<std::uint64_t> values;
    std::vector<CellState> states;
    std::unordered_map<std::int32_t, std::string> texts; // cells in state Text
    // Text columns.
    std::vector<std::uint32_t> ids;
    TextPool pool;
};

class CellStore {
public:
    void reset(const std::vector<ListColumn>& columns);
    int rowCount() const { return static_cast<int>(m_names.size()); }
    int columnCount() const { return static_cast<int>(m_columns.size()); }

    int appendRow(std::string_view name, char kind, const RowTag& tag);
    // Room for rows more rows and nameBytes more bytes of names (at least twice the room there
    // was, where it has to grow).
    void reserve(std::size_t rows, std::size_t nameBytes);
    // A new name's bytes go to the end of the names; the old ones stay unused until the reset.
    void setName(int row, std::string_view name);
    void setCell(int column, int row, const std::string& text);
    void setTime(int column, int row, std::uint64_t value);
    // setCell with the decimal text of value, and with a text kept at its address for the run.
    void setNumber(int column, int row, std::uint64_t value);
    void setLastingText(int column, int row, const std::string& text);
    void copyRow(int to, int from);
    // Drops the last storage row.
    void popRow();

    std::string_view name(int row) const
    {
        const std::uint64_t entry = m_names[row];
        if ((entry & kLongName) == kLongName)
            return longName(entry >> 24);
        return {m_nameBytes.data() + (entry >> 24), static_cast<std::size_t>(entry & kLongName)};
    }
    char kind(int row) const { return m_kinds[row]; }
    RowTag& tag(int row) { return m_tags[row]; }
    const RowTag& tag(int row) const { return m_tags[row]; }
    const CellColumn& column(int column) const { return m_columns[column]; }

    CellState state(int column, int row) const;
    std::uint64_t value(int column, int row) const;
    // The cell without prefix, as ListModel::CellText describes it (column 0: the name).
    std::string text(int column, int row) const;
    // The stored text of a name or text cell, without a copy; false for number and date cells.
    bool storedText(int column, int row, std::string_view& text) const;
    // The prefix character of a cell ('\0' when none): the kind digit, for date values 9 minus it.
    char prefix(int column, int row) const;
    std::string encoded(int column, int row) const;

    // Bytes held by the table (capacities included), for the memory measurement.
    std::size_t bytesUsed() const;

private:
    // Every name's bytes one after the other, each found by its start and size: a string
    // object per name cost 32 bytes and, past 15 characters, a heap block of its own.
    // A row's name entry: where its bytes begin (40 bits, a terabyte of names) and its size (24
    // bits). A name of kLongName bytes or more has its size in the 8 bytes before its text.
    static constexpr std::uint64_t kLongName = 0xFFFFFF;
    std::uint64_t appendName(std::string_view name); // the new name's entry
    std::string_view longName(std::uint64_t at) const;
    std::vector<char> m_nameBytes;
    std::vector<std::uint64_t> m_names;
    std::vector<char> m_kinds;
    std::vector<RowTag> m_tags;
    std::vector<CellColumn> m_columns;
};

// A text right-aligned in width characters (never cut).
std::string PadLeft(std::string_view text, std::size_t width);
// The sixteen characters of a date cell: each half as upper-case hexadecimal in eight.
std::string EncodeFileTime(std::uint64_t value);
// True for a non-empty run of decimal digits without a leading zero that fits 64 bits.
bool ParsePlainNumber(std::string_view text, std::uint64_t& value);

} // namespace listctl::detail
