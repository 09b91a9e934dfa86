// ListModel: paths and names of the cursor row and of the selected rows.
#include "listmodel/ListModel.h"

#include <algorithm>

namespace {

// Calls visit(position, row) for every row in display order, or only for the selected ones;
// the walk over the selected rows ends at the last of them instead of reading every row.
// Returns the number of rows visited.
template <class Visit>
int VisitRows(const ListModel& list, RowScope scope, Visit visit)
{
    int found = 0;
    const int count = list.RowCount();
    for (int p = 0; p < count; ++p) {
        if (scope == RowScope::Selected && found >= list.SelectedCount())
            break;
        const int row = list.RowAt(p);
        if (scope == RowScope::Selected && !list.IsSelected(row))
            continue;
        visit(p, row);
        ++found;
    }
    return found;
}

} // namespace

std::string ListModel::GetPath(PathPart part, int position) const
{
    if (position == -1)
        position = m_cursorPos;
    const int row = RowAt(position);
    if (row < 0)
        return {};
    std::string path;
    if (m_job == ListJob::Find) {
        const int pathColumn = FieldMap(FieldPath);
        if (validColumn(pathColumn) && pathColumn != 0)
            path = CellText(pathColumn, row);
    } else {
        path = m_folder;
    }
    if (part == PathPart::Full)
        path += Name(row);
    if (m_job == ListJob::Drives) {
        // The row name ends with the drive in parentheses, "(C:)": the result is its root.
        if (path.size() < 3)
            return {};
        path = path.substr(path.size() - 3, 2) + "\\";
    }
    return path;
}

int ListModel::GetSelectedItems(std::vector<std::string>& folders, std::vector<std::string>& names,
                                RowScope scope) const
{
    return VisitRows(*this, scope, [&](int p, int row) {
        folders.push_back(GetPath(PathPart::FolderOnly, p));
        names.emplace_back(Name(row));
    });
}

int ListModel::GetSelectedPaths(std::vector<std::string>& paths, CursorFirst cursorFirst) const
{
    const std::size_t first = paths.size();
    int cursorIndex = -1;
    const int found = VisitRows(*this, RowScope::Selected, [&](int p, int) {
        if (p == m_cursorPos)
            cursorIndex = static_cast<int>(paths.size());
        paths.push_back(GetPath(PathPart::Full, p));
    });
    if (cursorFirst == CursorFirst::Yes && cursorIndex > static_cast<int>(first))
        std::swap(paths[first], paths[static_cast<std::size_t>(cursorIndex)]);
    return found;
}

std::string ListModel::JoinItems(const std::string& separator, RowScope scope, JoinWhat what) const
{
    std::string out;
    VisitRows(*this, scope, [&](int p, int row) {
        if (what == JoinWhat::Names)
            out += Name(row);
        else
            out += GetPath(PathPart::Full, p);
        out += separator;
    });
    return out;
}

bool ListModel::IsCurrentSelected() const { return RowCount() > 0 && IsSelected(m_currentRow); }

void ListModel::ClearSelection()
{
    const int count = RowCount();
    for (int row = 0; row < count; ++row) {
        RowTag tag = Tag(row);
        tag.state = 0;
        SetTag(row, tag);
    }
    m_selectedCount = 0;
    selectionCleared();
}

bool ListModel::IsSelected(int row) const
{
    if (row < 0 || row >= RowCount())
        return false;
    return (Tag(row).state & RowSelected) != 0;
}
