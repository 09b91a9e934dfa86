/*
 * Maps a field number to its table entry by adding 1, since field -1 sits at index 0.
 */
#include "listmodel/FieldMap.h"

namespace listctl {

int FieldMap::Column(int field) const
{
    if (field < -1 || field >= kFieldCount)
        return -1;
    return m_columns[static_cast<std::size_t>(field + 1)];
}

int& FieldMap::Entry(int field)
{
    if (field < -1 || field >= kFieldCount) {
        // Set anew each time, because an earlier caller may have written to it.
        m_scratch = -1;
        return m_scratch;
    }
    return m_columns[static_cast<std::size_t>(field + 1)];
}

void FieldMap::Reset() { m_columns.fill(-1); }

} // namespace listctl
