#pragma once
// The subfolders of one folder read, each probed for a subfolder of its own, on a helper
// thread. The window starts it for the folder it was asked to open before it builds itself, so
// that the tree's opening of a large start folder (every entry read to find the folders) runs
// while the window is being made instead of after it.
#include "platform/FileSystem.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace modBrowseTree {

struct PrefetchedSubfolder {
    std::string name;
    std::uint32_t attributes = 0;
    bool isLink = false;
    bool hasSubfolder = false; // the probe's answer; never asked for a linked folder
};

struct PrefetchedFolder {
    bool opened = false;
    std::uint32_t error = 0; // the last error when the folder could not be read
    std::vector<PrefetchedSubfolder> subfolders;
};

// Reads windowsFolder (ending in "\") as the tree opens a folder, on the calling thread.
PrefetchedFolder ReadSubfolders(const std::string& windowsFolder, platform::SubfolderScan::EntryTypes types);

// Starts ReadSubfolders of windowsFolder on a helper thread, telling folders apart as the tree
// does (SetEntryTypes); one that was not taken is dropped.
void PrefetchSubfolders(const std::string& windowsFolder);
// The result for exactly windowsFolder (names differing only in case are other folders here),
// once the helper is done; nothing when no prefetch of that folder is pending. A result is
// given once.
std::optional<PrefetchedFolder> TakePrefetched(const std::string& windowsFolder);
// Waits for a prefetch that nobody took and drops it.
void DropPrefetch();

} // namespace modBrowseTree
