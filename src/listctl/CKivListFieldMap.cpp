/*
 * Looks up and edits one shared table of ints by field number; each entry is -1 at start and after
 * a reset.
 */
#include "listctl/ListLoader.h"

#include <array>

namespace listctl {

namespace {

// Index 0 holds field -1, so the table covers -1..12.
std::array<int, kFieldCount + 1> g_fieldMap = [] {
    std::array<int, kFieldCount + 1> a{};
    a.fill(-1);
    return a;
}();
int g_scratch = -1;

} // namespace

int FieldMap(int field)
{
    if (field < -1 || field >= kFieldCount)
        return -1;
    return g_fieldMap[static_cast<std::size_t>(field + 1)];
}

int& FieldMapEntry(int field)
{
    if (field < -1 || field >= kFieldCount) {
        // An out-of-range field gets this spare cell, so writing through the reference leaves the
        // table unchanged.
        g_scratch = -1;
        return g_scratch;
    }
    return g_fieldMap[static_cast<std::size_t>(field + 1)];
}

void ResetFieldMap()
{
    g_fieldMap.fill(-1);
}

} // namespace listctl
