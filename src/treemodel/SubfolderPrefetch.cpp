/*
 * Holds at most one pending folder read in a static slot guarded by a mutex. PrefetchSubfolders
 * fills the slot from a helper thread, and TakePrefetched or DropPrefetch empties it, each waiting
 * for the helper if it is still running.
 */
#include "treemodel/SubfolderPrefetch.h"

#include "treemodel/modBrowseTree.h"

#include <future>
#include <mutex>
#include <utility>

namespace modBrowseTree {
namespace {

struct Pending {
    std::mutex mutex;
    std::string folder;
    std::future<PrefetchedFolder> result;
};

Pending& pending()
{
    static Pending p;
    return p;
}

} // namespace

PrefetchedFolder ReadSubfolders(const std::string& windowsFolder, platform::SubfolderScan::EntryTypes types)
{
    PrefetchedFolder folder;
    platform::SubfolderScan scan(types);
    if (!scan.Open(windowsFolder)) {
        // Read straight after the failed Open, before another call can overwrite the last error.
        folder.error = platform::GetLastError();
        return folder;
    }
    folder.opened = true;
    platform::FindRecord record;
    while (scan.Next(record, platform::SubfolderScan::Detail::Record)) {
        PrefetchedSubfolder sub{record.name, record.attributes, record.isLink, false};
        if (!record.isLink)
            sub.hasSubfolder = scan.ChildHasSubfolder(record.name);
        folder.subfolders.push_back(std::move(sub));
    }
    return folder;
}

void PrefetchSubfolders(const std::string& windowsFolder)
{
    // Fetched on the calling thread and passed by value, so the helper does not read the setting
    // itself.
    const platform::SubfolderScan::EntryTypes types = EntryTypes();
    // Must run before the lock below: it takes the same mutex, which is not recursive.
    DropPrefetch();
    Pending& p = pending();
    std::lock_guard lock(p.mutex);
    p.folder = windowsFolder;
    p.result = std::async(std::launch::async, [windowsFolder, types] { return ReadSubfolders(windowsFolder, types); });
}

std::optional<PrefetchedFolder> TakePrefetched(const std::string& windowsFolder)
{
    Pending& p = pending();
    std::lock_guard lock(p.mutex);
    if (!p.result.valid() || p.folder != windowsFolder)
        return std::nullopt;
    p.folder.clear();
    // Waits for the helper with the mutex held. get also leaves the future invalid, which is why a
    // second take finds nothing.
    return p.result.get();
}

void DropPrefetch()
{
    Pending& p = pending();
    std::lock_guard lock(p.mutex);
    if (p.result.valid())
        p.result.wait();
    p.result = {};
    p.folder.clear();
}

} // namespace modBrowseTree
