// The folder report's walks: the names of one folder, sorted, and the subfolders of a tree.
#include "modFolderReport.h"

#include "SortKeys.h"
#include "SortedNames.h"

#include "fileinfo/modDFileInfo.h"
#include "platform/FolderLookup.h"
#include "platform/ShellInfo.h"
#include "platform/WinTypes.h"

namespace {

// Counts UTF-8 characters by skipping continuation bytes, whose top two bits are 10: a two-byte
// letter followed by ".txt" is 6 bytes but counts as 5.
std::size_t CharacterCount(const std::string& text)
{
    std::size_t n = 0;
    for (unsigned char c : text)
        n += (c & 0xC0) != 0x80;
    return n;
}

// A short name takes the capitalisation the shell shows when the shell's name is the same
// length (a name the shell shows without its extension stays as found).
void UseShellCapitalisation(const std::string& folder, std::string& name)
{
    if (CharacterCount(name) > 13)
        return;
    platform::ShellFileInfo info;
    platform::SHGetFileInfo(folder + name, platform::FILE_ATTRIBUTE_NORMAL, info,
                            platform::SHGFI_DISPLAYNAME | platform::SHGFI_USEFILEATTRIBUTES);
    const std::string shown = modDFileInfo::TrimAtNull(info.displayName);
    // This compares bytes, unlike the character limit above. An empty display name cannot match,
    // so a name is never blanked.
    if (shown.size() == name.size())
        name = shown;
}

} // namespace

namespace modFolderReport {

// Appends to the list without clearing it. The starting folder itself is not added, and one that
// cannot be opened adds nothing and reports no error.
void CollectSubfolders(const std::string& folder, std::vector<std::string>& folders, bool recurse)
{
    report::detail::WalkFolder start{folder, {}};
    std::vector<report::detail::WalkFolder> walk;
    report::detail::CollectFolders(start, walk, recurse);
    for (report::detail::WalkFolder& each : walk)
        folders.push_back(std::move(each.windows));
}

} // namespace modFolderReport

namespace report::detail {

// The first open goes by the Windows path; the host folder it found is then kept, so later opens
// and the paths of subfolders build on it. A failed open leaves the folder unchanged.
bool OpenFolder(platform::FolderLookup& lookup, WalkFolder& folder)
{
    if (!lookup.Open(folder.host.empty() ? folder.windows : folder.host))
        return false;
    folder.host = lookup.HostFolder();
    return true;
}

void CollectFolders(WalkFolder& folder, std::vector<WalkFolder>& folders, bool recurse)
{
    std::vector<platform::EntryName> names;
    {
        // Closed before going deeper: a deep tree must not hold a folder open per level.
        platform::FolderLookup lookup;
        if (!OpenFolder(lookup, folder))
            return;
        names = lookup.ReadNames("*.*");
    }
    // The host root already ends in a slash; adding another would give "//name".
    const std::string hostPrefix = folder.host.ends_with('/') ? folder.host : folder.host + "/";
    for (const platform::EntryName& entry : names) {
        // Links are not followed, since one pointing back up the tree would make the recursion
        // endless.
        if (!entry.isFolder || entry.isLink)
            continue;
        WalkFolder sub{folder.windows + entry.name + "\\", hostPrefix + entry.name};
        // Added before its own subfolders, which gives the order A, A\x, B. The recursion works on
        // the local copy because the growing vector may move its elements.
        folders.push_back(sub);
        if (recurse)
            CollectFolders(sub, folders, true);
    }
}

// The lookup belongs to the caller and stays open on the folder after success, so ScanFolder can
// go on to look up each name with it.
bool ReadSortedNames(platform::FolderLookup& lookup, WalkFolder& folder, const std::string& pattern,
                     bool includeFolders, std::vector<std::string>& names, std::vector<WalkFolder>* subfolders)
{
    names.clear();
    if (!OpenFolder(lookup, folder))
        return false;
    const std::string hostPrefix = folder.host.ends_with('/') ? folder.host : folder.host + "/";
    for (platform::EntryName& entry : lookup.ReadNames(pattern)) {
        // Comes before the includeFolders filter, so subfolders are gathered even when their names
        // are not listed, and before the move below, which empties entry.name. They keep the order
        // of reading; only the names are sorted.
        if (subfolders && entry.isFolder && !entry.isLink)
            subfolders->push_back({folder.windows + entry.name + "\\", hostPrefix + entry.name});
        if (entry.isFolder && !includeFolders)
            continue;
        if (!entry.isFolder)
            UseShellCapitalisation(folder.windows, entry.name);
        names.push_back(std::move(entry.name));
    }
    SortByName(names.begin(), names.end());
    return true;
}

} // namespace report::detail

namespace modFolderReport {

std::vector<std::string> ListFolderEntries(const std::string& folder, const std::string& pattern, bool includeFolders)
{
    platform::FolderLookup lookup;
    report::detail::WalkFolder walk{folder, {}};
    std::vector<std::string> names;
    // After a failed read the error is reported and the list comes back empty, just as for a
    // folder without matches.
    if (!report::detail::ReadSortedNames(lookup, walk, pattern, includeFolders, names))
        modDFileInfo::ReportApiError(platform::GetLastError());
    return names;
}

void SortTextRange(std::vector<std::string>& list, std::size_t first, std::size_t last)
{
    // Here last is inclusive, hence the + 1 below. For a list of 5, a last of 4 is valid, while 5
    // leaves the list untouched, as does a range of fewer than two elements.
    if (first >= last || last >= list.size())
        return;
    report::detail::SortByName(list.begin() + static_cast<std::ptrdiff_t>(first),
                               list.begin() + static_cast<std::ptrdiff_t>(last) + 1);
}

} // namespace modFolderReport
