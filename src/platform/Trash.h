#pragma once
// The freedesktop trash, on host paths: the home trash for items on its file system, the
// trash of the item's own volume for the rest ($topdir/.Trash/$uid when the administrator
// made $topdir/.Trash a sticky folder that is no link, else $topdir/.Trash-$uid). An item is
// never copied to another file system and never deleted: when no trash on its volume can be
// used, it stays where it is.
#include <string>
#include <vector>

namespace platform {

struct TrashEntry {
    std::string originalPath; // host path the item had, decoded
    std::string deletionDate; // as written: YYYY-MM-DDThh:mm:ss, local time
    std::string trashedPath;  // where the item lies now (…/files/NAME)
    std::string infoPath;     // its …/info/NAME.trashinfo
};

// Moves one host item (a file, a folder, a link itself) to its trash. 0 on success, else an
// errno value; the item is then where it was and no info file is left behind.
int MoveToTrash(const std::string& hostPath);

// The trash folder that would take hostPath (…/Trash or …/.Trash-1000), or empty.
std::string TrashFolderFor(const std::string& hostPath);

// Every trashed item of the user, read back from the home trash and the trash of each mounted
// volume, in the order of the trash folders and then of the info names.
std::vector<TrashEntry> ListTrash();

// The "files" folders of the user's trash folders that exist now (home and per volume).
std::vector<std::string> TrashFilesFolders();

// The percent-encoding of a path as the .trashinfo file holds it, and back.
std::string EncodeTrashPath(const std::string& path);
std::string DecodeTrashPath(const std::string& text);

} // namespace platform
