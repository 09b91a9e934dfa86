#pragma once
// One folder of a listing report read and looked up in one go, and the helpers that read the
// folders of a recursive report ahead of the lines being written. The report still takes the
// folders one by one, in its own depth-first order, and shows every error box itself when it
// writes the block, so what the user sees is the single-threaded walk's; only the reading and
// the lookups (stat, the first bytes of a file) run ahead.
#include "SortedNames.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace report::detail {

struct FolderScan {
    bool opened = false;
    std::uint32_t openError = 0;             // why the folder could not be read
    std::vector<std::string> names;          // sorted
    std::vector<platform::EntryFacts> facts; // one per name
    std::vector<std::uint32_t> lookupErrors; // one per name, 0 when its lookup succeeded
    std::vector<WalkFolder> subfolders;      // in directory order, linked ones left out
};

// Reads, sorts and looks up the entries of a folder; touches nothing but the file system.
FolderScan ScanFolder(WalkFolder folder, bool withSubfolders);

class FolderPrefetch {
public:
    // helpers 0 reads every folder on the calling thread when it is taken.
    FolderPrefetch(unsigned helpers, bool withSubfolders);
    ~FolderPrefetch();
    FolderPrefetch(const FolderPrefetch&) = delete;
    FolderPrefetch& operator=(const FolderPrefetch&) = delete;

    // The scan of a folder, read ahead by a helper or, when none has begun it, read now. The
    // subfolders of every folder read are queued for the helpers, next to be taken first.
    FolderScan Take(const WalkFolder& folder);

    // Helpers for a report of this kind on this machine.
    static unsigned HelperCount();

private:
    struct Shared;
    std::unique_ptr<Shared> m_shared;
};

} // namespace report::detail
