#pragma once
// The folders of a search read ahead on helper threads, kept for the whole search: each folder
// read once, in one go (its matching entries with their records, their criteria tests, contents
// included, and its subfolders), while the search takes the folders one by one in its own
// depth-first order on its own thread and makes the rows there. The helpers always read the
// first folder in the walk's order that nobody has begun; a folder the walk wants before any
// helper began it, the walk reads itself. At most 512 folders (fewer under a low limit of open
// descriptors) or 100,000 entries wait ahead, so a search of a huge tree holds little of it and
// keeps few folders open.
#include "platform/SearchFolder.h"

#include <functional>
#include <memory>
#include <vector>

namespace modBrowseList::detail {

struct AheadJob;
// A folder of the walk, to be taken once.
using AheadFolder = std::shared_ptr<AheadJob>;

struct SearchedFolder {
    platform::SearchFolderRead read;
    std::vector<unsigned char> passed; // per entry: passes every criterion, its contents included
    std::vector<AheadFolder> next;     // per subfolder of read, what Take takes
};

class SearchAhead {
public:
    // Reads one folder (read and passed); runs on a helper or on the thread that takes the
    // folder, and may touch nothing but the file system and its own state.
    using Reader = std::function<SearchedFolder(platform::SearchFolder&)>;

    // helpers 0 reads every folder on the calling thread when it is taken.
    SearchAhead(unsigned helpers, Reader reader);
    // Stops the helpers; folders read ahead and not taken are dropped.
    ~SearchAhead();
    SearchAhead(const SearchAhead&) = delete;
    SearchAhead& operator=(const SearchAhead&) = delete;

    // The walk's first folder.
    AheadFolder Start(platform::SearchFolder folder);
    // The folder, read ahead by a helper or, when none has begun it, read now. While it waits
    // for a helper, idle runs about every 100 ms (the search lets input run there).
    SearchedFolder Take(const AheadFolder& folder, const std::function<void()>& idle);

    // Helpers for a search on this machine (0 on a single core): up to eight for names, up to
    // sixteen when file contents are read too.
    enum class Work { Names, Contents };
    static unsigned HelperCount(Work work);

private:
    struct Shared;
    std::unique_ptr<Shared> m_shared;
};

} // namespace modBrowseList::detail
