#pragma once
// The contract between the list and the listing engine. The list owns this interface and calls
// it from LoadJob; the engine (modBrowseList) implements it and the host hands it to the list,
// so the list library never depends on the engine.
#include "listmodel/FieldMap.h"

#include <string>
#include <vector>

class ListModel;

class ListLoader {
public:
    virtual ~ListLoader() = default;

    // The Browse job: appends one row per entry of folder (ends with "\") matching pattern.
    virtual void ListFolder(ListModel& list, const std::string& folder, const std::string& pattern) = 0;
    // The Find job for one folder (or drive root).
    virtual void FindFiles(ListModel& list, const std::string& folder, const std::string& pattern) = 0;
    // The Drives job.
    virtual void ListDrives(ListModel& list) = 0;
    // Appends the row of one entry, read from disk (after it was renamed or created); a
    // failure appends nothing.
    virtual void AddSingleFile(ListModel& list, const std::string& folder, const std::string& name) = 0;
    // The fixed drive roots the tree found, in their order; empty when there are none.
    virtual std::vector<std::string> FixedDrives() = 0;
};
