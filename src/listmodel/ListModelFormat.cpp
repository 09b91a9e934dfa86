// ListModel: the display text of a cell, the size formats and units of the number columns, and
// the date-only flag of date columns.
#include "listmodel/ListModel.h"

#include "listmodel/CellFormat.h"
#include "listmodel/detail/CellStore.h"

#include "platform/Desktop.h"

#include <algorithm>

namespace {

// Pixel width of a unit text in the list's default font. Without a running GUI (the engine
// tool) the width is estimated at six pixels a character; what matters there is only whether
// the unit is empty.
std::int32_t UnitPixelWidth(const std::string& unit)
{
    if (unit.empty())
        return 0;
    if (const std::optional<int> width = platform::DefaultFontTextWidth(unit))
        return std::max(1, *width);
    return static_cast<std::int32_t>(unit.size()) * 6;
}

std::string LeftTrimmed(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first);
}

} // namespace

void ListModel::SetSizeFormat(int column, int format)
{
    if (format < 0 || format >= listctl::kSizeFormatCount)
        format = listctl::SizeBytes;
    auto apply = [&](ListColumn& c) {
        c.sizeFormat = static_cast<std::int16_t>(format);
        c.unit = listctl::SizeUnitText(format);
        c.unitWidth = UnitPixelWidth(c.unit);
    };
    if (column == -1) {
        for (ListColumn& c : m_columns) {
            if (c.type == ColumnType::Number)
                apply(c);
        }
    } else if (validColumn(column) && m_columns[column].type == ColumnType::Number) {
        apply(m_columns[column]);
    }
}

void ListModel::SetDateOnly(int column, bool dateOnly)
{
    if (validColumn(column))
        m_columns[column].dateOnly = dateOnly;
}

std::string ListModel::FormatSize(const std::string& text, int format) const
{
    return listctl::FormatSize(text, format, m_clusterSize);
}

std::string ListModel::FormatFileSize(double bytes, bool wholeKB, bool withBytes)
{
    return listctl::FormatFileSize(bytes, wholeKB ? listctl::WholeKB::Yes : listctl::WholeKB::No,
                                   withBytes ? listctl::WithBytes::Yes : listctl::WithBytes::No);
}

std::string ListModel::GetCellText(int column, int position) const
{
    return FormatCell(column, RowAt(position == -1 ? m_cursorPos : position));
}

void ListModel::AppendCellText(std::string& out, int column, int row) const
{
    if (!validColumn(column) || row < 0 || row >= RowCount())
        return;
    const ListColumn& col = m_columns[column];
    if (col.type == ColumnType::Date && col.unitWidth == 0) {
        listctl::AppendTimeText(out, DateValue(column, row), m_dateFormat, m_timeFormat,
                                col.dateOnly ? listctl::DateOnly::Yes : listctl::DateOnly::No);
        return;
    }
    std::string_view text;
    if (col.type != ColumnType::Text || !m_cells->storedText(column, row, text)) {
        out += FormatCell(column, row);
        return;
    }
    if (column == 0 && m_job == ListJob::Drives && !text.empty())
        text.remove_prefix(1);
    out += text;
    if (col.unitWidth > 0 && !text.empty())
        out += col.unit;
}

std::uint32_t ListModel::driveClusterSize(int row) const
{
    const int perCluster = FieldMap(FieldPerCluster);
    const double bytes = perCluster < 0 ? 0.0
                         : StateOf(perCluster, row) == CellState::Value
                             ? static_cast<double>(NumberValue(perCluster, row))
                             : listctl::ReadNumber(CellText(perCluster, row));
    return static_cast<std::uint32_t>(std::clamp(bytes, 1.0, 4294967295.0));
}

std::string ListModel::FormatCell(int column, int row) const
{
    if (!validColumn(column) || row < 0 || row >= RowCount())
        return {};
    const ListColumn& col = m_columns[column];
    std::string text;
    switch (col.type) {
    case ColumnType::Text:
        text = CellText(column, row);
        // A Drives row's name starts with the drive letter that makes it sort by letter.
        if (column == 0 && m_job == ListJob::Drives && !text.empty())
            text.erase(0, 1);
        break;
    case ColumnType::Number: {
        const CellState state = StateOf(column, row);
        if (state == CellState::Unset || state == CellState::Blank)
            break;
        // Each drive has a cluster size of its own; the other jobs use the listed folder's.
        const std::uint32_t clusterSize = m_job == ListJob::Drives ? driveClusterSize(row) : m_clusterSize;
        if (state == CellState::Value) {
            text = listctl::FormatSizeValue(NumberValue(column, row), col.sizeFormat, clusterSize);
        } else {
            text = LeftTrimmed(CellText(column, row));
            if (!text.empty())
                text = listctl::FormatSize(text, col.sizeFormat, clusterSize);
        }
        break;
    }
    case ColumnType::Date:
        text = listctl::FormatTimeText(DateValue(column, row), m_dateFormat, m_timeFormat,
                                       col.dateOnly ? listctl::DateOnly::Yes : listctl::DateOnly::No);
        break;
    }
    if (col.unitWidth > 0 && !text.empty())
        text += col.unit;
    return text;
}
