// Reading the trash back: every info file of the home trash and of each mounted volume's
// trash, with its original path made absolute again.
#include "platform/Trash.h"
#include "platform/detail/TrashFolders.h"

#include <algorithm>
#include <dirent.h>
#include <fstream>
#include <set>
#include <sstream>
#include <sys/stat.h>

namespace platform {
namespace {

// "\040" and the like in a mountinfo field.
std::string UnescapeMountField(const std::string& field)
{
    std::string text;
    for (std::size_t i = 0; i < field.size(); ++i) {
        // The bound makes sure three characters follow the backslash. "\040" is read as octal 40,
        // which is 32, a blank; a backslash without three octal digits is copied as it stands.
        if (field[i] == '\\' && i + 3 < field.size()) {
            const std::string digits = field.substr(i + 1, 3);
            if (digits.size() == 3 &&
                std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '7'; })) {
                text += static_cast<char>(std::stoi(digits, nullptr, 8));
                i += 3;
                continue;
            }
        }
        text += field[i];
    }
    return text;
}

// The mount point is the fifth field of a mountinfo line. Splitting on blanks works because blanks
// inside a path are escaped there, so unescaping has to wait until after the split. An unreadable
// file gives an empty list.
std::vector<std::string> MountPoints()
{
    std::vector<std::string> points;
    std::ifstream in("/proc/self/mountinfo");
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string id, parent, device, root, point;
        if (fields >> id >> parent >> device >> root >> point)
            points.push_back(UnescapeMountField(point));
    }
    return points;
}

// The trash folders that exist now, each once, the home trash first.
std::vector<TrashFolder> ExistingTrashFolders()
{
    std::vector<TrashFolder> folders;
    std::set<std::string> seen;
    struct stat st {};
    const std::string home = HomeTrashPath();
    if (::stat((home + "/info").c_str(), &st) == 0) {
        // The empty topdir marks the home trash, whose info files hold absolute paths.
        folders.push_back({home, {}});
        seen.insert(home);
    }
    for (const std::string& point : MountPoints()) {
        TrashFolder trash;
        // One volume may be mounted at several places or lead to a root already listed; the set
        // lets the first one through and drops the repeats.
        if (VolumeTrash(point, false, trash) && seen.insert(trash.root).second)
            folders.push_back(trash);
    }
    return folders;
}

std::vector<std::string> InfoNames(const std::string& folder)
{
    std::vector<std::string> names;
    if (DIR* dir = ::opendir(folder.c_str())) {
        while (const dirent* entry = ::readdir(dir)) {
            const std::string name = entry->d_name;
            // The suffix is 10 characters long, so a file called just ".trashinfo" is skipped;
            // ReadInfo could cut no item name from it.
            if (name.size() > 10 && name.ends_with(".trashinfo"))
                names.push_back(name);
        }
        ::closedir(dir);
    }
    // readdir gives no particular order; sorting makes the listing repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

// Fills the entry from one info file and returns false when it yields no path, which also covers a
// file that cannot be opened. The entry may then be partly filled, so the caller must drop it.
bool ReadInfo(const TrashFolder& trash, const std::string& infoName, TrashEntry& entry)
{
    entry.infoPath = trash.info() + "/" + infoName;
    std::ifstream in(entry.infoPath, std::ios::binary);
    std::string line;
    bool inGroup = false;
    std::string path;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // Keys count only inside the [Trash Info] group; another group header switches reading off
        // again.
        if (line.starts_with('['))
            inGroup = line == "[Trash Info]";
        else if (inGroup && line.starts_with("Path="))
            path = DecodeTrashPath(line.substr(5));
        else if (inGroup && line.starts_with("DeletionDate="))
            entry.deletionDate = line.substr(13);
    }
    if (path.empty())
        return false;
    // A relative path is taken from the top of its volume: "docs/a.txt" under "/mnt/usb" becomes
    // "/mnt/usb/docs/a.txt". For the topdir "/" the prefix is left empty, or the result would
    // start with two slashes.
    if (path.front() != '/')
        path = (trash.topdir == "/" ? std::string() : trash.topdir) + "/" + path;
    entry.originalPath = path;
    entry.trashedPath = trash.files() + "/" + infoName.substr(0, infoName.size() - 10);
    return true;
}

} // namespace

std::vector<TrashEntry> ListTrash()
{
    std::vector<TrashEntry> entries;
    for (const TrashFolder& trash : ExistingTrashFolders()) {
        for (const std::string& name : InfoNames(trash.info())) {
            // A fresh entry for each file keeps a missing deletion date empty instead of
            // inheriting the previous one.
            TrashEntry entry;
            if (ReadInfo(trash, name, entry))
                entries.push_back(std::move(entry));
        }
    }
    return entries;
}

std::vector<std::string> TrashFilesFolders()
{
    std::vector<std::string> folders;
    for (const TrashFolder& trash : ExistingTrashFolders())
        folders.push_back(trash.files());
    return folders;
}

} // namespace platform
