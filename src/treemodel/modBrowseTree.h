#pragma once
// modBrowseTree: fills the bound TreeModel with the drives folder, its drives and, on demand,
// the subfolders of a node, using the platform layer's drives, file enumeration and shell
// information. One tree is bound at a time (LoadTree); the tree calls back through the
// TreeLoader that LoadTree installs on it.
#include "platform/FileSystem.h"

#include <cstdint>
#include <string>
#include <vector>

class TreeModel;

namespace modBrowseTree {

// Binds the module to the tree, installs the module as the tree's loader, clears the tree and
// loads the root and the drives.
void LoadTree(TreeModel& tree);
// Binds the module to the tree and installs it as the tree's loader without touching the
// nodes, so the tree's own BrowseFolders can load it.
void BindTree(TreeModel& tree);
// Drops the module's reference (the tree is being destroyed).
void ReleaseTree();
TreeModel* BoundTree();

// The root "Computer" from the shell's drives folder, opened, and one node per drive in the
// system's order, each with a plus box and unread. Drives hidden by the NoDrives policy, and
// removable drives while SkipRemovable is set, are left out.
void LoadDriveRoots();

// Adds the subfolders of a folder (path ending in "\"); nothing when it is not a folder, which
// includes a drive that is not ready. With open the node is expanded; HasUnloaded is cleared.
void LoadFolderChildren(std::int32_t node, const std::string& path, bool open);

// Enumerates the subfolders of path (ending in "\"). Depth 1 adds a node per subfolder and
// probes each for a subfolder of its own; depth 0 only probes (HasUnloaded on the first
// subfolder found). A linked folder is added but never entered: it gets a plus box and loads
// when it is opened, so a link to a parent cannot make the walk loop. A folder that cannot be
// read shows the system's error box when it is opened (depth 1); a probed one stays silent and
// gets no plus box.
void AddSubfolders(std::int32_t node, const std::string& path, int depth);

enum class FolderLink { Plain, Linked };
// Adds one folder node with the shell's display name and folder icons (the shortcut overlay for
// a linked folder); -1 when the shell gives no display name.
std::int32_t AddFolderNode(std::int32_t parent, const std::string& path, std::uint32_t attributes,
                           FolderLink link = FolderLink::Plain);

// The fixed drives (type 3) found at the last root load; false when there are none.
bool GetFixedDrives(std::vector<std::string>& drives);
// The item-id list of the drives folder as the platform layer gives it; empty when none.
std::string DrivesFolderPidl();
// After the list renamed a folder: the tree's node for path takes the new caption.
void RenameTreeFolder(const std::string& path, const std::string& newText);
void SetSkipRemovable(bool skip);
bool SkipRemovable();
// The display name of the drives folder, set by LoadDriveRoots ("Computer").
const std::string& DrivesFolderName();

// Folder enumerations started by AddSubfolders since the program began (for benchmarks and
// diagnostics: opening a folder reads it once and each subfolder once).
std::uint64_t DirectoryReads();
// How the walk tells folders from files (default: the types the directory reports); the
// looked-up way stands in for a file system that keeps no types.
void SetEntryTypes(platform::SubfolderScan::EntryTypes types);
platform::SubfolderScan::EntryTypes EntryTypes();

// Image keys of a linked folder: the folder type name with this prefix.
inline const char* const kLinkedFolderKeyPrefix = "L*";

} // namespace modBrowseTree
