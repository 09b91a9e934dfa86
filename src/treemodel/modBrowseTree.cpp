/*
 * Fills a TreeModel from the shell and the file system, one level at a time. LoadTree binds the
 * tree, clears it and adds the root and the drives; when a node is opened, the tree calls back
 * through its loader into LoadFolderChildren. AddSubfolders then takes a prefetched listing or
 * scans the directory, adds a node for each subfolder and probes it to decide on a plus box. The
 * functions share one bound tree pointer and do nothing to a tree while it is null. Images are
 * registered under a string key before the node that names that key is added.
 */
#include "treemodel/modBrowseTree.h"

#include "treemodel/SubfolderPrefetch.h"
#include "treemodel/TreeModel.h"

#include "fileinfo/Globals.h"
#include "fileinfo/modDFileInfo.h"
#include "platform/Drives.h"
#include "platform/FileSystem.h"
#include "platform/Policies.h"
#include "platform/ShellInfo.h"

#include <optional>

using modDFileInfo::TrimAtNull;

namespace modBrowseTree {
namespace {

class BrowseTreeLoader final : public TreeLoader {
public:
    void LoadFolderChildren(TreeModel& tree, std::int32_t node, const std::string& path, bool open) override
    {
        // The calling tree need not be the bound one, so it is swapped in for this call and the
        // earlier binding is put back afterwards.
        TreeModel* previous = g_tree;
        g_tree = &tree;
        modBrowseTree::LoadFolderChildren(node, path, open);
        g_tree = previous;
    }
    // Unlike LoadFolderChildren above, this leaves the tree bound after the call.
    void LoadTree(TreeModel& tree) override { modBrowseTree::LoadTree(tree); }
    static inline TreeModel* g_tree = nullptr;
};

// One loader serves whichever tree is bound; ReleaseTree compares its address to see whether the
// tree still uses it.
BrowseTreeLoader g_loader;
TreeModel*& Tree() { return BrowseTreeLoader::g_tree; }

std::vector<std::string> g_fixedDrives;
bool g_skipRemovable = false;
// Set once the closed and open images of an ordinary folder are registered, so that later ordinary
// folders skip that work.
bool g_plainFolderImages = false;
std::uint64_t g_directoryReads = 0;
platform::SubfolderScan::EntryTypes g_entryTypes = platform::SubfolderScan::EntryTypes::FromDirectory;

std::string DriveImageKey(const std::string& displayName, platform::DriveType type)
{
    // These drives are keyed by display name, so differently named ones can have different icons.
    // Other drives share one image per type: two fixed drives (type 3) both get "D*3".
    if (type == platform::DRIVE_REMOVABLE || type == platform::DRIVE_CDROM)
        return displayName;
    return "D*" + std::to_string(static_cast<unsigned>(type));
}

} // namespace

void BindTree(TreeModel& tree)
{
    Tree() = &tree;
    tree.SetLoader(&g_loader);
}

void LoadTree(TreeModel& tree)
{
    BindTree(tree);
    // The flag belongs to the strip of the tree being loaded; keys already there are skipped.
    g_plainFolderImages = false;
    tree.ClearTree();
    LoadDriveRoots();
}

void ReleaseTree()
{
    // A loader that someone else has installed on the tree since is left in place.
    if (Tree() && Tree()->Loader() == &g_loader)
        Tree()->SetLoader(nullptr);
    Tree() = nullptr;
}

TreeModel* BoundTree() { return Tree(); }

void LoadDriveRoots()
{
    TreeModel* tree = Tree();
    if (!tree)
        return;
    const std::uint32_t iconFlags = platform::SHGFI_SYSICONINDEX | platform::SHGFI_DISPLAYNAME |
                                    platform::SHGFI_SMALLICON;

    platform::ShellFileInfo info;
    std::intptr_t list = platform::SHGetFileInfo(DrivesFolderPidl(), 0, info, platform::SHGFI_PIDL | iconFlags);
    std::string name = TrimAtNull(info.displayName);
    tree->AddSystemImage(list, info.iconIndex, "CSIDL_DRIVES", TreeImageNoBlend);
    tree->AddNode(0, name, name, "CSIDL_DRIVES", "CSIDL_DRIVES");
    // The root is opened without a redraw, as the drives are still to be added; the caller's next
    // Redraw lays them all out.
    tree->SetExpanded(name, TreeRedraw::No, true);
    ::DrivesFolderName = name;
    g_fixedDrives.clear();

    const std::uint32_t noDrives = platform::ReadNoDrivesPolicy();
    for (const std::string& root : platform::LogicalDriveStrings()) {
        if (root.empty() || platform::PolicyHidesDrive(noDrives, root[0]))
            continue;
        if (g_skipRemovable && modDFileInfo::IsRemovableDrive(root, false))
            continue;
        platform::ShellFileInfo driveInfo;
        std::intptr_t driveList = platform::SHGetFileInfo(root, 0, driveInfo, iconFlags);
        std::string display = TrimAtNull(driveInfo.displayName);
        platform::DriveType type = platform::GetDriveType(root);
        std::string key = DriveImageKey(display, type);
        // Drives filtered out above never get this far, so GetFixedDrives does not list a fixed
        // drive that the policy hides.
        if (type == platform::DRIVE_FIXED)
            g_fixedDrives.push_back(root);
        tree->AddSystemImage(driveList, driveInfo.iconIndex, key, TreeImageNoBlend);
        std::int32_t node = tree->AddNode(0, root, display, key, key);
        // The plus box is given without enumerating the drive. ToggleNode loads the folders at the
        // first opening and clears the flag even if nothing could be read.
        tree->SetHasUnloaded(node, true);
    }
    // The drives keep the order in which the system lists them.
    tree->SetSortPending(0, false);
}

void LoadFolderChildren(std::int32_t node, const std::string& path, bool open)
{
    TreeModel* tree = Tree();
    // Existing children are not removed here; a caller that reloads a node calls RemoveChildren
    // first, as RefreshFolder does.
    if (!tree || !modDFileInfo::IsFolder(path))
        return;
    AddSubfolders(node, path, 1);
    if (open)
        tree->SetExpanded(node, TreeRedraw::No, true);
    // Cleared also when the read failed or found no subfolders, so a childless node loses its plus
    // box.
    tree->SetHasUnloaded(node, false);
}

namespace {

// The node of one subfolder found by AddSubfolders at depth 1, with its plus box when the probe
// finds a subfolder in it.
template <typename Probe>
void AddProbedSubfolder(TreeModel& tree, std::int32_t node, const std::string& childPath, std::uint32_t attributes,
                        bool isLink, Probe&& probe)
{
    FolderLink link = isLink ? FolderLink::Linked : FolderLink::Plain;
    std::int32_t added = AddFolderNode(node, childPath, attributes, link);
    if (added < 0)
        return;
    if (link == FolderLink::Linked) {
        tree.SetHasUnloaded(added, true); // opened on demand, never probed through the link
        return;
    }
    // Counted even when the answer was prefetched, so both ways give the same total: a folder with
    // 5 subfolders, one of them linked, counts 1 + 4 = 5 reads.
    ++g_directoryReads;
    if (probe())
        tree.SetHasUnloaded(added, true);
}

void AddPrefetchedSubfolders(TreeModel& tree, std::int32_t node, const std::string& path,
                             const PrefetchedFolder& folder)
{
    ++g_directoryReads;
    // The error comes from the stored result, because the thread's last error now need not belong
    // to that earlier read.
    if (!folder.opened) {
        modDFileInfo::ReportApiError(folder.error);
        return;
    }
    std::string childPath = path;
    for (const PrefetchedSubfolder& sub : folder.subfolders) {
        // Cuts the previous name off again: "C:\a\one" goes back to "C:\a\" before the next name
        // is appended.
        childPath.resize(path.size());
        childPath += sub.name;
        AddProbedSubfolder(tree, node, childPath, sub.attributes, sub.isLink, [&sub] { return sub.hasSubfolder; });
    }
}

} // namespace

void AddSubfolders(std::int32_t node, const std::string& path, int depth)
{
    TreeModel* tree = Tree();
    if (!tree)
        return;
    if (depth == 1) {
        // A prefetched result holds one level of subfolders with their plus box answers, which is
        // just what depth 1 needs; other depths scan for themselves.
        if (std::optional<PrefetchedFolder> folder = TakePrefetched(path)) {
            AddPrefetchedSubfolders(*tree, node, path, *folder);
            return;
        }
    }
    platform::SubfolderScan scan(g_entryTypes);
    ++g_directoryReads;
    if (!scan.Open(path)) {
        // Only a folder the user opens tells why it cannot be read. A probe for the plus box
        // stays silent: unreadable folders are common here, and one box per probed sibling
        // would flood the start.
        if (depth > 0)
            modDFileInfo::ReportApiError(platform::GetLastError());
        return;
    }
    platform::FindRecord record;
    // At depth 0 the node already exists, so one name settles its flag and the rest of the
    // directory is not read.
    if (depth <= 0) {
        // The probe only needs to know that there is one subfolder.
        if (scan.Next(record, platform::SubfolderScan::Detail::Name))
            tree->SetHasUnloaded(node, true);
        return;
    }
    // One buffer holds each subfolder's path in turn.
    std::string childPath = path;
    while (scan.Next(record, platform::SubfolderScan::Detail::Record)) {
        childPath.resize(path.size());
        childPath += record.name;
        if (depth == 1) {
            // The probe reads the subfolder relative to the folder being read.
            AddProbedSubfolder(*tree, node, childPath, record.attributes, record.isLink,
                               [&] { return scan.ChildHasSubfolder(record.name); });
            continue;
        }
        FolderLink link = record.isLink ? FolderLink::Linked : FolderLink::Plain;
        std::int32_t added = AddFolderNode(node, childPath, record.attributes, link);
        if (added < 0)
            continue;
        if (link == FolderLink::Linked) {
            tree->SetHasUnloaded(added, true); // opened on demand, never probed through the link
        } else {
            // The recursive call appends names directly to its path, so the separator must be
            // there; the resize at the next pass removes it together with the name.
            childPath += '\\';
            // Depth 2 adds the subfolders here and their own subfolders in a call at depth 1,
            // which probes those for plus boxes.
            AddSubfolders(added, childPath, depth - 1);
        }
    }
}

std::int32_t AddFolderNode(std::int32_t parent, const std::string& path, std::uint32_t attributes, FolderLink link)
{
    TreeModel* tree = Tree();
    if (!tree)
        return -1;
    const std::uint32_t flags = platform::SHGFI_SYSICONINDEX | platform::SHGFI_TYPENAME | platform::SHGFI_DISPLAYNAME |
                                platform::SHGFI_USEFILEATTRIBUTES | platform::SHGFI_SMALLICON;
    platform::ShellFileInfo info;
    std::intptr_t list = platform::SHGetFileInfo(path, attributes, info, flags);
    std::string typeName = TrimAtNull(info.typeName);
    const bool linked = link == FolderLink::Linked;
    // The prefix keeps the images with the shortcut overlay apart from the ordinary ones of the
    // same type name.
    std::string imageKey = linked ? kLinkedFolderKeyPrefix + typeName : typeName;
    // The comparison is exact: a folder with a further attribute, such as hidden or read-only, is
    // not plain and registers its images by the full route.
    const bool plain = attributes == platform::FILE_ATTRIBUTE_DIRECTORY && !linked;

    // The first shell call is still needed for each folder's names, but the open icon is asked for
    // only once among plain folders: 200 of them cost 201 calls instead of 400.
    if (!(plain && g_plainFolderImages)) {
        const std::uint8_t overlay = linked ? TreeImageShortcut : 0;
        tree->AddSystemImage(list, info.iconIndex, imageKey, TreeImageNoBlend | overlay);
        // This overwrites info, so the type name is read before it; the flags still ask for the
        // display name, which is read from info further down.
        list = platform::SHGetFileInfo(path, attributes, info, flags | platform::SHGFI_OPENICON);
        tree->AddSystemImage(list, info.iconIndex, imageKey + "*", TreeImageNoBlend | overlay);
        if (plain)
            g_plainFolderImages = true;
    }
    std::string display = TrimAtNull(info.displayName);
    if (display.empty())
        return -1;
    return tree->AddNode(parent, "", display, imageKey, "");
}

bool GetFixedDrives(std::vector<std::string>& drives)
{
    // When there are no fixed drives, the caller's vector keeps its old contents.
    if (g_fixedDrives.empty())
        return false;
    drives = g_fixedDrives;
    return true;
}

std::string DrivesFolderPidl()
{
    return platform::DrivesFolderPidl ? std::string(platform::DrivesFolderPidl) : std::string();
}

void RenameTreeFolder(const std::string& path, const std::string& newText)
{
    // RenameNodeByPath ignores a path that has no exact match in the tree, so a folder that was
    // never loaded can be passed too.
    if (Tree())
        Tree()->RenameNodeByPath(path, newText);
}

// Takes effect at the next LoadDriveRoots; drives already in the tree stay.
void SetSkipRemovable(bool skip) { g_skipRemovable = skip; }
bool SkipRemovable() { return g_skipRemovable; }

std::uint64_t DirectoryReads() { return g_directoryReads; }

// Each scan takes the setting when it is constructed, so a change reaches only later scans.
void SetEntryTypes(platform::SubfolderScan::EntryTypes types) { g_entryTypes = types; }
platform::SubfolderScan::EntryTypes EntryTypes() { return g_entryTypes; }

// The "::" picks the global string; inside the namespace the bare name would mean this function.
const std::string& DrivesFolderName() { return ::DrivesFolderName; }

} // namespace modBrowseTree
