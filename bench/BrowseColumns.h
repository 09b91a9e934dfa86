#pragma once
// The Browse job's columns as the listing shows them, for the benchmarks that fill or load a
// list: titles, format codes, the right-aligned Size and the field map that ties them together.
#include "listmodel/ListLoader.h"
#include "listmodel/ListModel.h"

#include <array>

namespace bench {

constexpr int kBrowseColumnCount = 7; // Name, Size, Type, Created, Modified, Accessed, Attr

// Adds the first count Browse columns, column i wide widths[i], after resetting the field map so
// that field i is column i.
inline void AddBrowseColumns(ListModel& list, const std::array<int, kBrowseColumnCount>& widths,
                             int count = kBrowseColumnCount)
{
    struct Def {
        const char* title;
        const char* format;
    };
    static constexpr Def kDefs[kBrowseColumnCount] = {{"Name", ""},     {"Size", "n10"},   {"Type", ""},
                                                      {"Created", "d"}, {"Modified", "d"}, {"Accessed", "d"},
                                                      {"Attr", ""}};
    list.ResetFieldMap();
    for (int field = 0; field < count && field < kBrowseColumnCount; ++field)
        list.AddColumn(kDefs[field].title, kDefs[field].format, widths[field], field == FieldSize,
                       list.FieldMapEntry(field));
}

// The same with every column equally wide.
inline void AddBrowseColumns(ListModel& list, int width, int count = kBrowseColumnCount)
{
    std::array<int, kBrowseColumnCount> widths;
    widths.fill(width);
    AddBrowseColumns(list, widths, count);
}

} // namespace bench
