/*
 * Builds lists for the tests without any file system. AddBrowseColumns must run first, because
 * adding a column clears the rows; AddRow then appends one row and fills its cells through row -1,
 * the last row. Names reads the result back by display position, so it shows the effect of a sort.
 */
#pragma once
// A headless list with the Browse job's columns, filled row by row as the listing engine would.
#include "listmodel/ListLoader.h"
#include "listmodel/ListModel.h"

#include <string>
#include <vector>

namespace listtest {

// Column indexes; they must follow the order of defs in AddBrowseColumns.
enum Col { Name = 0, Size = 1, Type = 2, Created = 3, Modified = 4, Accessed = 5, Attr = 6 };
enum class Kind { Folder, File };

inline void AddBrowseColumns(ListModel& list)
{
    struct Def {
        const char* title;
        const char* format;
        bool right;
    };
    static const Def defs[] = {{"Name", "", false},     {"Size", "n10", true},    {"Type", "", false},
                               {"Created", "d", false}, {"Modified", "d", false}, {"Accessed", "d", false},
                               {"Attr", "", false}};
    list.ClearColumns();
    // Must precede AddColumn, which stores each new column's index in the map entry passed to it.
    list.ResetFieldMap();
    int field = 0;
    for (const Def& d : defs)
        list.AddColumn(d.title, d.format, 40, d.right, list.FieldMapEntry(field++));
}

struct RowDef {
    std::string name;
    Kind kind = Kind::File;
    std::string size; // "" for folders
    platform::FileTime modified = 0;
    std::string type = "Text Document";
    std::int32_t icon = 3;
};

inline void AddRow(ListModel& list, const RowDef& r)
{
    // Set before the row is added, since its cells take this digit in prefix mode.
    list.SetRowKind(r.kind == Kind::Folder ? '0' : '1');
    list.AddRow(r.name, r.icon, 0);
    list.SetCell(Size, -1, r.kind == Kind::Folder ? std::string() : r.size);
    list.SetCell(Type, -1, r.kind == Kind::Folder ? std::string("File folder") : r.type);
    // Only the low half is shifted, without a borrow: time 0 gives high 0, low 0xFFFFFFFB.
    list.SetTimeCell(Created, platform::HighPart(r.modified), platform::LowPart(r.modified - 5), -1);
    list.SetTimeCell(Modified, platform::HighPart(r.modified), platform::LowPart(r.modified), -1);
    list.SetTimeCell(Accessed, platform::HighPart(r.modified), platform::LowPart(r.modified + 7), -1);
    list.SetCell(Attr, -1, r.kind == Kind::Folder ? "---D-" : "----A");
}

// Names in display order.
inline std::vector<std::string> Names(const ListModel& list)
{
    std::vector<std::string> out;
    for (int p = 0; p < list.RowCount(); ++p)
        out.emplace_back(list.Name(list.RowAt(p)));
    return out;
}

} // namespace listtest
