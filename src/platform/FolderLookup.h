#pragma once
// A folder read once for walks that sort its names before they look at its entries (the folder
// report): the names first, from the directory alone, then each entry looked up when its turn
// comes, relative to the still open folder, so a lookup is one stat and builds no path. An entry
// removed in between is found missing at its lookup, not hidden.
#include "WinTypes.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// What a walk learns of one entry at its lookup. A link is followed for type, size and time,
// as FindFile's records are; a dangling link reads as a file of size 0 with its own time.
struct EntryFacts {
    bool isFolder = false;
    std::uint64_t size = 0; // 0 for folders
    FileTime lastWriteTime = 0;
    // A regular file whose first two bytes are "MZ", the start of every image that can hold a
    // version resource. Only asked for when the lookup probes images; other files are never
    // opened, and files too short for an image header are not even that.
    bool maybeImage = false;
};

struct EntryName {
    std::string name;      // bytes as the host gives them
    bool isFolder = false; // from the directory's type, a link followed
    bool isLink = false;
};

class FolderLookup {
public:
    enum class Probe { None, Images };

    FolderLookup();
    ~FolderLookup();
    FolderLookup(const FolderLookup&) = delete;
    FolderLookup& operator=(const FolderLookup&) = delete;

    // windowsFolder ends in "\" (a host path in "/" is taken too). False with the last error set
    // (ERROR_PATH_NOT_FOUND, ERROR_ACCESS_DENIED, ...) when it cannot be read.
    bool Open(const std::string& windowsFolder);
    // The host path of the open folder. A walk opens the folders below it by their host paths
    // (HostFolder() + "/" + name): a host path is taken as it is, a Windows path is matched
    // component by component, which costs a lookup per level.
    const std::string& HostFolder() const;
    // The entries in directory order whose names match the Windows pattern, without "." and "..".
    // Read once per Open.
    std::vector<EntryName> ReadNames(const std::string& pattern);
    // False with the last error set when the entry is no longer there or cannot be looked up.
    bool Lookup(const std::string& name, EntryFacts& facts, Probe probe) const;

private:
    struct State;
    std::unique_ptr<State> m_state;
};

} // namespace platform
