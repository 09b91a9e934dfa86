// ListModel: the status texts raised to the host and the size sums behind them.
#include "listmodel/ListModel.h"

#include "listmodel/CellFormat.h"

#include <string>

namespace {

std::string FlexibleSize(double bytes)
{
    return listctl::FormatFileSize(bytes, listctl::WholeKB::No, listctl::WithBytes::No);
}

} // namespace

// Builds the text by job, columns and selection, then raises it together with the selected count.
// When none of the branches applies, for example with both flag bits clear in a list that has a
// size column, the event is still raised, with an empty text.
void ListModel::RaiseStatusBytes(int row)
{
    const int selected = m_selectedCount;
    std::string text;
    if (m_job == ListJob::Drives) {
        // One drive is described when exactly one is selected and the row exists; with none or
        // several selected the text gives the totals of all drives.
        if (row < 0 || row >= RowCount() || selected != 1) {
            text = "Total  Free: " + FlexibleSize(m_driveFreeTotal) +
                   ", Capacity: " + FlexibleSize(m_driveCapacityTotal);
        } else {
            auto value = [&](int field) {
                const int column = FieldMap(field);
                if (column < 0)
                    return 0.0;
                // A cell held as a number is read directly; any other is read from its text. A
                // field without a column counts as 0.
                if (StateOf(column, row) == CellState::Value)
                    return static_cast<double>(NumberValue(column, row));
                return listctl::ReadNumber(CellText(column, row));
            };
            text = FormatCell(0, row) + "  Free: " + FlexibleSize(value(FieldFreeSpace)) +
                   ", Capacity: " + FlexibleSize(value(FieldTotalSize));
        }
    } else if (FieldMap(FieldSize) < 0) {
        text = std::to_string(selected) + " object(s) selected";
    } else if (selected > 0 && (m_statusFlags & 2) != 0) {
        text = std::to_string(selected) + " object(s) selected: " +
               listctl::FormatFileSize(SumSelectedSizes(), listctl::WholeKB::No, listctl::WithBytes::Yes);
    } else if (selected == 0 && (m_statusFlags & 1) != 0) {
        text = "Total: " + listctl::FormatFileSize(SumSizes(-1), listctl::WholeKB::No, listctl::WithBytes::Yes);
    }
    if (m_events.StatusBytes)
        m_events.StatusBytes(text, selected);
    if (m_job == ListJob::Drives && m_events.StatusDisks)
        m_events.StatusDisks(m_driveCapacityTotal, m_driveFreeTotal);
}

std::string ListModel::StatusObjectsText() const
{
    return listctl::ObjectCountText(RowCount(), m_job == ListJob::Find ? listctl::CountWording::FilesFound
                                                                       : listctl::CountWording::Objects);
}

// Takes a storage row, or -1 for the sum of all rows; a row out of range gives 0, as does a list
// without a size column.
double ListModel::SumSizes(int row) const
{
    const int column = FieldMap(FieldSize);
    if (column < 0 || !validColumn(column))
        return 0;
    auto sizeOf = [&](int r) {
        switch (StateOf(column, r)) {
        case CellState::Value: return static_cast<double>(NumberValue(column, r));
        case CellState::Text: return listctl::ReadNumber(CellText(column, r));
        default: return 0.0; // folders: blanks read as 0
        }
    };
    if (row != -1)
        return row >= 0 && row < RowCount() ? sizeOf(row) : 0.0;
    double sum = 0;
    for (int r = 0, n = RowCount(); r < n; ++r)
        sum += sizeOf(r);
    return sum;
}

double ListModel::SumSelectedSizes() const
{
    const int column = FieldMap(FieldSize);
    if (column < 0 || !validColumn(column))
        return 0;
    double sum = 0;
    int counted = 0;
    // The walk ends once m_selectedCount selected rows are found, so that count has to match the
    // state bits: with 3 counted and 4 marked, the fourth would be left out of the sum.
    for (int r = 0, n = RowCount(); r < n && counted < m_selectedCount; ++r) {
        if ((Tag(r).state & RowSelected) == 0)
            continue;
        sum += SumSizes(r);
        ++counted;
    }
    return sum;
}
