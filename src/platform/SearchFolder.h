#pragma once
// One folder of a search read whole in one go, so that a walk can read its folders ahead on
// helper threads and take them in its own order: the entries whose names match the pattern,
// with their records as FindFile gives them, and the subfolders to search next. Only the first
// folder is opened by its Windows path; every folder below it is opened relative to its
// parent's still open descriptor, so no path is translated or looked up again, and an entry
// whose name does not match is never looked up unless its type must be asked for (a file
// system that keeps no types).
#include "WinTypes.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// Which folder on which volume, for telling that a walk is already inside it.
struct FolderKey {
    std::uint64_t volume = 0, file = 0;
    bool operator==(const FolderKey&) const = default;
};

struct OpenedFolder;

struct SearchFolder {
    std::string windows;                  // with its trailing backslash
    std::string host;                     // its host path, once known
    std::shared_ptr<OpenedFolder> parent; // opened relative to it when set, else by windows
    std::string name;                     // the name in the parent
    std::vector<FolderKey> above;         // the folders the walk is inside, outermost first
    int entry = -1;                       // its index among the parent's entries, -1 when its name did not match
};

struct SearchFolderRead {
    std::string folder; // the folder's Windows path
    // False when the folder could not be read or entered, or lies on the walk's own path (a
    // bind mount of a folder above): it then has no entries and no subfolders.
    bool opened = false;
    std::vector<FindRecord> entries; // names matching the pattern, directory order, no "." and ".."
    // The subfolders a walk enters, in directory order: no linked folder, no name with a
    // backslash (no Windows path reaches it), none the included test refused.
    std::vector<SearchFolder> subfolders;
};

struct SearchFolderOptions {
    std::string pattern = "*.*"; // a Windows pattern with wildcards
    bool subfolders = true;
    // Asked for each subfolder's Windows path; false leaves it out. Runs on the reading thread.
    std::function<bool(const std::string& windowsFolder)> included;
};

// Reads the folder; touches nothing but the file system, so it may run on any thread. The
// folder's reference to its parent is dropped once it is open.
SearchFolderRead ReadSearchFolder(SearchFolder& folder, const SearchFolderOptions& options);

} // namespace platform
