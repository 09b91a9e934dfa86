#pragma once
// One slot of the folder tree's node table.
#include <cstdint>
#include <string>
#include <vector>

struct TreeNode {
    // Root: the drives folder's display name. Drive: the drive root as the system lists it
    // ("c:\" or "C:\"). Folder and freed slot: empty.
    std::string Key;
    std::string Text;           // caption: the shell display name
    std::int32_t TextWidth = 0; // width of Text in the tree's font, in pixels
    int Image = 0;              // strip position of the normal icon
    int SelImage = 0;           // strip position of the icon shown while the node is current
    std::int32_t ChildCount = 0;
    // Positions 1 to ChildCount hold the children; position 0 holds nothing.
    std::vector<std::int32_t> Children = std::vector<std::int32_t>(1, -1);
    std::int32_t Parent = -1; // -1 for the root
    std::int32_t Index = -1;  // the node's own number; -1 marks a freed slot
    int Level = 0;            // root 0, drives 1, a drive's folders 2, ...
    bool Expanded = false;
    bool SortPending = false; // sort the children before they are next laid out
    bool HasUnloaded = false; // has subfolders that are not loaded yet (plus box)
    bool Unavailable = false; // the drive was found not ready
};
