// ListModel: sorting by a column and returning to the listing's order.
#include "listmodel/ListModel.h"

#include "listmodel/detail/CellStore.h"
#include "listmodel/detail/ListSortKeys.h"
#include "listmodel/modSort2D2Fsc.h"

namespace {

// Dates share the ordinal mode with numbers, so neither is compared as text.
modSort2D2Fsc::CompareMode ModeOf(ColumnType type)
{
    return type == ColumnType::Text ? modSort2D2Fsc::CompareMode::Text : modSort2D2Fsc::CompareMode::Ordinal;
}

struct NoKeys : modSort2D2Fsc::SortKeys {
    int ComparePrimary(std::int32_t, std::int32_t) const override { return 0; }
    int CompareSecondary(std::int32_t, std::int32_t) const override { return 0; }
};

} // namespace

// Rows that tie in the name column are ordered by column 1, and ties in any other column are
// ordered by name. A list with a single column gets 0, which is then both the primary and the
// secondary column.
int ListModel::secondaryColumn(int column) const { return column == 0 && ColumnCount() >= 2 ? 1 : 0; }

void ListModel::SortBy(int column, SortToggle toggle)
{
    if (RowCount() == 0)
        return; // a header click on an empty list does not even flip the direction
    if (column == -1)
        column = m_pressedHeader;
    if (!validColumn(column))
        return;

    int direction = modSort2D2Fsc::Ascending;
    if (toggle == SortToggle::KeepDirection) {
        direction = (m_sortColumn & kSortDescending) ? modSort2D2Fsc::Descending : modSort2D2Fsc::Ascending;
    } else if (m_sortColumn != -1 && (m_sortColumn & 0x7FFFFFFF) == column) {
        // The low 31 bits hold the column and the flag holds the direction, so a repeated click on
        // column 2 changes the flag and leaves the 2. The present order is then reversed rather
        // than sorted again, which also turns round the rows that tie.
        m_sortColumn ^= kSortDescending;
        direction = modSort2D2Fsc::Reverse;
    } else if (m_columns[column].type == ColumnType::Date) {
        m_sortColumn = column | kSortDescending; // newest first
        direction = modSort2D2Fsc::Descending;
    } else {
        m_sortColumn = column;
    }

    // m_order holds storage rows and the sort moves them about, so the cursor's position says
    // nothing afterwards. The mark sits in the row's tag, which does not move, and must be set
    // before the sort starts.
    const int cursorRow = RowAt(m_cursorPos);
    if (cursorRow >= 0)
        m_cells->tag(cursorRow).state |= RowCursorMark;
    setPointer(ListPointer::Busy);

    if (direction == modSort2D2Fsc::Reverse) {
        NoKeys none;
        modSort2D2Fsc::Sort2D(none, m_order, direction); // reversing compares nothing
    } else {
        const int second = secondaryColumn(column);
        listctl::detail::ListSortKeys keys(*m_cells, column, ModeOf(CellType(column)), second,
                                           ModeOf(CellType(second)));
        modSort2D2Fsc::Sort2D(keys, m_order, direction);
    }

    // The cursor follows its row; the scroll position stays.
    for (std::size_t p = 0; p < m_order.size(); ++p) {
        RowTag& tag = m_cells->tag(m_order[p]);
        if (tag.state & RowCursorMark) {
            // The mark is cleared as soon as it is found, or the next sort could stop at this row
            // instead of the cursor's.
            tag.state &= static_cast<std::uint8_t>(~RowCursorMark);
            SetCursor(static_cast<int>(p));
            break;
        }
    }
    setPointer(ListPointer::Normal);
}

void ListModel::OriginalOrder()
{
    // Position p shows storage row p again, the order of appending. That is why m_currentRow, a
    // storage row, can be passed to SetCursor as a position, but not before this loop has run.
    for (std::size_t p = 0; p < m_order.size(); ++p)
        m_order[p] = static_cast<std::int32_t>(p);
    if (RowCount() > 0)
        SetCursor(m_currentRow); // the cursor stays on its row
    m_sortColumn = -1;
    Redraw(RedrawHeader);
}
