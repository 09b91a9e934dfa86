#pragma once
// The contract between the list and the listing engine. The list owns this interface and calls
// it from LoadJob; the engine (modBrowseList) implements it and the host hands it to the list,
// so the list library never depends on the engine.
#include <string>
#include <vector>

class CKivList;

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

// The process-wide field map: for each field (-1 to 12) the index of the list column that shows
// it in the current job, or -1. FieldMap() of a field outside -1..12 is -1; FieldMapEntry() of
// such a field hands out a scratch entry, so a careless caller never writes outside the table.
int FieldMap(int field);
int& FieldMapEntry(int field);
void ResetFieldMap();

} // namespace listctl

class ListLoader {
public:
    virtual ~ListLoader() = default;

    // The Browse job: appends one row per entry of folder (ends with "\") matching pattern.
    virtual void ListFolder(CKivList& list, const std::string& folder, const std::string& pattern) = 0;
    // The Find job for one folder (or drive root).
    virtual void FindFiles(CKivList& list, const std::string& folder, const std::string& pattern) = 0;
    // The Drives job.
    virtual void ListDrives(CKivList& list) = 0;
    // Appends the row of one entry, read from disk (after it was renamed or created); a
    // failure appends nothing.
    virtual void AddSingleFile(CKivList& list, const std::string& folder, const std::string& name) = 0;
    // The fixed drive roots the tree found, in their order; empty when there are none.
    virtual std::vector<std::string> FixedDrives() = 0;
};
