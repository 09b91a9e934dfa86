#pragma once
// The walk of the folder report: folders known by their Windows path, which the report shows,
// and by their host path, by which they are opened without matching the path again.
#include "platform/FolderLookup.h"

#include <string>
#include <vector>

namespace report::detail {

struct WalkFolder {
    std::string windows; // with its trailing backslash
    std::string host;    // empty until the folder has been opened once
};

// Opens the lookup on the folder (by its host path when known, which it then records).
bool OpenFolder(platform::FolderLookup& lookup, WalkFolder& folder);

// CollectSubfolders on walk folders.
void CollectFolders(WalkFolder& folder, std::vector<WalkFolder>& folders, bool recurse);

// ListFolderEntries on a lookup, without showing anything (it may run on a helper thread): opens
// it on the folder, reads and sorts the names. False with the last error set when the folder
// cannot be read. subfolders, when given, gets the folder's subfolders from the same read, in
// directory order, linked ones left out: what CollectSubfolders would add for this folder.
bool ReadSortedNames(platform::FolderLookup& lookup, WalkFolder& folder, const std::string& pattern,
                     bool includeFolders, std::vector<std::string>& names,
                     std::vector<WalkFolder>* subfolders = nullptr);

} // namespace report::detail
