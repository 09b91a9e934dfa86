// ListModel: appending and writing rows and cells.
#include "listmodel/ListModel.h"

#include "listmodel/detail/CellStore.h"

#include <QCoreApplication>

#include <algorithm>

void ListModel::ClearRows(Repaint repaint)
{
    resetCellTable();
    m_cursorPos = 0;
    m_currentRow = 0;
    m_anchor = -1;
    m_selectedCount = 0;
    m_mixedSelection = false;
    if (!m_keepSort)
        m_sortColumn = -1;
    m_statusDirty = true;
    m_repaintCounter = 0;
    rowsCleared();
    if (repaint == Repaint::Yes)
        Redraw(RedrawHeader);
    else if (!m_keepSort)
        paint(RedrawHeader); // the header loses its sort arrow
}

void ListModel::AddRow(std::string_view name, std::int32_t iconIndex, std::uint16_t drawStyle)
{
    if (m_columns.empty())
        return; // a row needs at least the Name column
    RowTag tag;
    tag.iconIndex = static_cast<std::int16_t>(static_cast<std::uint16_t>(iconIndex & 0xFFFF));
    tag.drawStyle = drawStyle;
    tag.source = 1;
    tag.state = 0;
    const int row = m_cells->appendRow(name, m_prefixMode ? m_kind : '\0', tag);
    m_order.push_back(row);

    if (m_repaintEvery > 0 && ++m_repaintCounter >= m_repaintEvery) {
        Redraw(RedrawNoStatusBytes | RedrawAppendedRows);
        if (m_events.LoadProgress)
            m_events.LoadProgress();
        // Here a stop request or a new folder choice arrives.
        QCoreApplication::processEvents();
    }
}

void ListModel::SetCell(int column, int row, const std::string& text)
{
    row = resolveRow(row);
    if (row < 0 || !validColumn(column))
        return;
    if (column != 0) {
        m_cells->setCell(column, row, text);
        return;
    }
    // The name cell: a text that carries a NUL and a tag (as EncodedCell gives it) sets both;
    // a plain text replaces the name and keeps the row's tag.
    const std::size_t nul = text.find('\0');
    if (nul == std::string::npos) {
        m_cells->setName(row, text);
        return;
    }
    m_cells->setName(row, text.substr(0, nul));
    if (text.size() >= nul + 7) {
        const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[nul + 1 + i]); };
        RowTag tag;
        tag.iconIndex = static_cast<std::int16_t>(byte(0) | (byte(1) << 8));
        tag.drawStyle = static_cast<std::uint16_t>(byte(2) | (byte(3) << 8));
        tag.source = byte(4);
        tag.state = m_cells->tag(row).state; // selection belongs to the list, not to the text
        m_cells->tag(row) = tag;
    }
}

void ListModel::ReserveRows(std::size_t rows, std::size_t nameBytes)
{
    const std::size_t total = m_order.size() + rows;
    if (m_order.capacity() < total)
        m_order.reserve(std::max(total, 2 * m_order.capacity()));
    m_cells->reserve(rows, nameBytes);
}

void ListModel::SetNumberCell(int column, int row, std::uint64_t value)
{
    row = resolveRow(row);
    if (row < 0 || !validColumn(column))
        return;
    if (column == 0)
        SetCell(column, row, std::to_string(value));
    else
        m_cells->setNumber(column, row, value);
}

void ListModel::SetLastingTextCell(int column, int row, const std::string& text)
{
    row = resolveRow(row);
    if (row < 0 || !validColumn(column))
        return;
    if (column == 0)
        SetCell(column, row, text);
    else
        m_cells->setLastingText(column, row, text);
}

void ListModel::SetTimeCell(int column, std::uint32_t high, std::uint32_t low, int row)
{
    row = resolveRow(row);
    if (row < 0 || !validColumn(column) || column == 0)
        return;
    m_cells->setTime(column, row, platform::MakeFileTime(high, low));
}

void ListModel::SetRowKind(char digit)
{
    // Once on, prefix mode stays for the list's life; with the option off the last digit
    // stays in use, so every later row shares it.
    if (!m_sortFoldersApart)
        return;
    m_prefixMode = true;
    m_kind = digit;
}

void ListModel::dropLastRow()
{
    const int last = RowCount() - 1;
    if (last < 0)
        return;
    if (IsSelected(last))
        --m_selectedCount;
    m_cells->popRow();
    // The last storage row is the one appended last, so it sits at the end of the display order.
    const auto it = std::find(m_order.begin(), m_order.end(), last);
    if (it != m_order.end())
        m_order.erase(it);
}

void ListModel::CopyRow(int to, int from)
{
    const int count = RowCount();
    if (to < 0 || to >= count || from < 0 || from >= count)
        return;
    const bool wasSelected = IsSelected(to);
    m_cells->copyRow(to, from);
    // Keep the selected count true to the state bits it counts.
    const bool isSelected = IsSelected(to);
    if (wasSelected != isSelected)
        m_selectedCount += isSelected ? 1 : -1;
}
