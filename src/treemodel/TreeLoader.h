#pragma once
// What the tree calls to fill a folder node it is asked to open. The tree model owns this
// interface so that it never depends on the module that reads the file system; modBrowseTree
// implements it, and tests can run the control with a loader of their own or none.
#include <cstdint>
#include <string>

class TreeModel;

class TreeLoader {
public:
    virtual ~TreeLoader() = default;
    // Adds the subfolders of the folder at path (a Windows path ending in "\") under node;
    // with open the node is expanded afterwards. Clears the node's HasUnloaded flag.
    virtual void LoadFolderChildren(TreeModel& tree, std::int32_t node, const std::string& path, bool open) = 0;
    // Empties the tree and loads its roots (BrowseFolders starts here). Without a loader of
    // its own the tree is only emptied.
    virtual void LoadTree(TreeModel& tree);
};
