// ListModel: construction, columns and the typed accessors.
#include "listmodel/ListModel.h"

#include "fileinfo/Globals.h"
#include "listmodel/ColumnLayout.h"
#include "listmodel/detail/CellStore.h"
#include "platform/AsciiCase.h"

#include <algorithm>
#include <cstdlib>

// Keeps the columns, the cell table shaped by them and the display order in step. ClearColumns and
// AddColumn drop the rows first, change the columns, then rebuild the table, because stored cells
// only make sense for the column set they were written under. RowAt and PositionOf translate
// between display positions and storage rows; the cell accessors take storage rows, check the
// range and give a neutral value outside it, otherwise they read the cell store.
ListModel::ListModel() : m_cells(std::make_unique<listctl::detail::CellStore>())
{
    m_cells->reset(m_columns);
    m_order.reserve(16);
}

ListModel::~ListModel() = default;

void ListModel::ClearColumns()
{
    ClearRows(Repaint::No);
    m_columns.clear();
    m_columnOrder.clear();
    resetCellTable();
}

int ListModel::AddColumn(const std::string& title, const std::string& formatCode, std::int32_t width, bool rightAligned,
                         int& fieldMapEntry)
{
    ClearRows(Repaint::Yes);
    if (m_headerHeight == 0)
        m_headerHeight = LargeFonts ? 20 : 17;

    ListColumn column;
    // A narrower request is raised to 23, so a width of 10 is stored as 23.
    column.width = std::max<std::int32_t>(width, 23);
    column.title = title;
    column.visible = true;
    const char code = formatCode.empty() ? '\0' : platform::AsciiLower(formatCode[0]);
    if (code == 'd') {
        column.type = ColumnType::Date;
    } else if (code == 'n') {
        column.type = ColumnType::Number;
        column.padWidth = std::max<std::int32_t>(0, listctl::LeadingNumber(formatCode.substr(1)));
    }
    // Taken before the push, so it is the position the new column will occupy.
    const int index = ColumnCount();
    // The first column stays left-aligned whatever the caller asks for.
    column.rightAligned = rightAligned && index != 0;
    m_columns.push_back(std::move(column));
    m_columnOrder.push_back(index);
    resetCellTable();
    fieldMapEntry = index;
    return index;
}

void ListModel::SetColumnVisible(int column, bool visible)
{
    if (validColumn(column))
        m_columns[column].visible = visible;
}

void ListModel::SetLayout(const std::string& text)
{
    m_columnOrder = listctl::ApplyLayout(text, m_columns);
    // Order and widths do not affect the totals, so both status events are held back; one already
    // due stays due for a later Redraw.
    Redraw(RedrawHeader | RedrawLayout | RedrawNoStatusBytes | RedrawNoStatusObjects);
}

std::string ListModel::GetLayout() const { return listctl::LayoutText(m_columns, m_columnOrder); }

void ListModel::SortColumn(std::int32_t value)
{
    m_sortColumn = value;
    if (value == -1)
        return;
    // Bit 31 carries only the direction: 0x80000002 means column 2, descending.
    std::int32_t column = value & 0x7FFFFFFF;
    // With four columns, 0x80000009 yields column 9, which is past 3, so the Name column replaces
    // it and the descending bit is lost.
    if (column > ColumnCount() - 1) {
        column = FieldMap(FieldName);
        m_sortColumn = column;
        // Without a mapped Name column the list becomes unsorted and the last pressed header stays
        // as it was.
        if (column < 0) {
            m_sortColumn = -1;
            return;
        }
    }
    m_pressedHeader = column;
}

int ListModel::RowCount() const { return m_cells->rowCount(); }

int ListModel::RowAt(int position) const
{
    if (position < 0 || position >= static_cast<int>(m_order.size()))
        return -1;
    return m_order[static_cast<std::size_t>(position)];
}

int ListModel::PositionOf(int row) const
{
    auto it = std::find(m_order.begin(), m_order.end(), row);
    return it == m_order.end() ? -1 : static_cast<int>(it - m_order.begin());
}

ColumnType ListModel::CellType(int column) const
{
    return validColumn(column) ? m_columns[column].type : ColumnType::Text;
}

CellState ListModel::StateOf(int column, int row) const
{
    if (!validColumn(column) || row < 0 || row >= RowCount())
        return CellState::Unset;
    return m_cells->state(column, row);
}

std::uint64_t ListModel::NumberValue(int column, int row) const
{
    if (!validColumn(column) || column == 0 || row < 0 || row >= RowCount())
        return 0;
    return m_cells->value(column, row);
}

bool ListModel::NumberEmpty(int column, int row) const
{
    // StateOf reports Unset for a bad row or column, so those count as empty too.
    const CellState s = StateOf(column, row);
    return s == CellState::Unset || s == CellState::Blank;
}

platform::FileTime ListModel::DateValue(int column, int row) const { return NumberValue(column, row); }

std::string ListModel::CellText(int column, int row) const
{
    if (!validColumn(column) || row < 0 || row >= RowCount())
        return {};
    return m_cells->text(column, row);
}

std::string ListModel::EncodedCell(int column, int row) const
{
    if (!validColumn(column) || row < 0 || row >= RowCount())
        return {};
    return m_cells->encoded(column, row);
}

std::string_view ListModel::Name(int row) const
{
    if (row < 0 || row >= RowCount())
        return {};
    return m_cells->name(row);
}

RowTag ListModel::Tag(int row) const
{
    if (row < 0 || row >= RowCount())
        return {};
    return m_cells->tag(row);
}

void ListModel::SetTag(int row, const RowTag& tag)
{
    if (row >= 0 && row < RowCount())
        m_cells->tag(row) = tag;
}

char ListModel::KindPrefix(int row) const
{
    if (row < 0 || row >= RowCount())
        return '\0';
    return m_cells->kind(row);
}

std::string ListModel::StripPrefix(const std::string& stored) const
{
    if (m_prefixMode && !stored.empty())
        return stored.substr(1);
    return stored;
}

// The position is stored unchecked, while the current row falls back to 0 when nothing is
// displayed there. In an empty list CurrentRow is therefore 0 although no such row exists.
void ListModel::SetCursor(int position)
{
    m_cursorPos = position;
    const int row = RowAt(position);
    m_currentRow = row < 0 ? 0 : row;
}

void ListModel::SetSelected(int row, Selection selection)
{
    if (row < 0 || row >= RowCount())
        return;
    RowTag& tag = m_cells->tag(row);
    const bool was = (tag.state & RowSelected) != 0;
    const bool now = selection == Selection::Set;
    // Only a real change may touch the count; selecting a selected row again would otherwise count
    // it twice.
    if (was == now)
        return;
    if (now) {
        tag.state |= RowSelected;
        ++m_selectedCount;
    } else {
        // Clears just the selection bit: a state of 65 becomes 64, so the cursor mark survives.
        tag.state &= static_cast<std::uint8_t>(~RowSelected);
        --m_selectedCount;
    }
}

int ListModel::resolveRow(int row) const
{
    const int count = RowCount();
    // In an empty list this gives -1 again, which the range check below returns as no row.
    if (row == -1)
        row = count - 1;
    return row >= 0 && row < count ? row : -1;
}

void ListModel::resetCellTable()
{
    m_cells->reset(m_columns);
    // The order holds row numbers of the old table, so it must be emptied along with it.
    m_order.clear();
}

void ListModel::setPointer(ListPointer pointer)
{
    if (m_events.SetPointer)
        m_events.SetPointer(pointer);
}
