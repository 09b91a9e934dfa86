#pragma once
// Which trash folder takes an item, with the checks the Trash specification asks for.
#include <string>

namespace platform {

struct TrashFolder {
    std::string root;   // the trash folder itself
    std::string topdir; // the volume's top folder; empty for the home trash
    std::string files() const { return root + "/files"; }
    std::string info() const { return root + "/info"; }
};

// The home trash: $XDG_DATA_HOME/Trash, else ~/.local/share/Trash.
std::string HomeTrashPath();

// The item's path made absolute with its folder's links resolved; the item itself (perhaps a
// link) is kept. False with errno set when the folder cannot be resolved.
bool AbsoluteItemPath(const std::string& path, std::string& absolute);

// The top folder of the volume holding the absolute path: the last folder upwards that is
// still on the same device.
std::string VolumeTopOf(const std::string& absolute, dev_t device);

// The trash for an absolute item path, created (0700) where missing: the home trash when the
// item lies on its file system, else the volume's. 0 or an errno value (EXDEV: no usable trash).
int FindTrashFolder(const std::string& absolute, TrashFolder& trash);

// A volume's trash folders of the current user that pass the checks; created on request.
bool VolumeTrash(const std::string& topdir, bool create, TrashFolder& trash);

} // namespace platform
