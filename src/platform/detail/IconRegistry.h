#pragma once
// The shared icon list's index table: which theme icon names stand behind each index.
// Indices are handed out once per distinct icon name and never change during a run.
#include <string>
#include <vector>

namespace platform::detail {

// The shape drawn when the theme has none of an entry's icon names.
enum class FallbackShape {
    File,
    Folder,
    FolderOpen,
    Executable,
    HardDisk,
    Removable,
    Optical,
    Network,
    Computer,
    LinkEmblem,
};

// The entries every run starts with, at these indices.
enum BuiltinIcon : int {
    IconFile = 0, // also every type without an icon of its own
    IconFolder,
    IconFolderOpen,
    IconExecutable,
    IconHardDisk,
    IconRemovable,
    IconOptical,
    IconNetwork,
    IconComputer,
    IconLinkEmblem,
};

struct IconEntry {
    std::vector<std::string> themeNames; // tried in order
    FallbackShape shape = FallbackShape::File;
};

// The index of an icon name, added at the end on first request. generic is tried when the
// theme lacks name. Cheap: one hash lookup under a lock; nothing is drawn here.
int IconIndexFor(const std::string& name, const std::string& generic, FallbackShape shape);

int IconCount();
// The entry of an index; the plain-file entry for an index out of range.
IconEntry IconEntryAt(int index);

} // namespace platform::detail
