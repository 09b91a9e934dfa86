#pragma once
// The fields a list column can show, and which column shows each in the job being listed.
#include <array>

// Field numbers: every column shows one field.
enum Field : int {
    FieldNone = -1,
    FieldName = 0,
    FieldSize = 1,
    FieldType = 2,
    FieldCreated = 3,
    FieldModified = 4,
    FieldAccessed = 5,
    FieldAttr = 6,
    FieldPath = 7,
    FieldTotalSize = 8,
    FieldFreeSpace = 9,
    FieldPerCluster = 10,
    FieldVolSerial = 11,
    FieldFileSystem = 12,
};
constexpr int kFieldCount = 13;

namespace listctl {

// For each field (-1 to 12) the index of the list column that shows it in the list's job, or -1.
// Column() of a field outside -1..12 is -1; Entry() of such a field hands out a scratch entry, so
// a careless caller never writes outside the table.
class FieldMap {
public:
    FieldMap() { Reset(); }
    int Column(int field) const;
    int& Entry(int field);
    void Reset();

private:
    // Index 0 holds field -1, so the table covers -1..12.
    std::array<int, kFieldCount + 1> m_columns{};
    int m_scratch = -1;
};

} // namespace listctl
