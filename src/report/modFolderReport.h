#pragma once
// The folder report: the entries of a folder (and of all its subfolders) with size, time and
// version, one block per folder, or the tree of its subfolders. Built from the file system
// directly, not from the list's rows. The texts end their lines with CR LF.
#include "fileinfo/modGFVI_3.h"

#include <cstdint>
#include <string>
#include <vector>

namespace modFolderReport {

struct FolderReportOptions {
    bool recurse = false;  // "Recurse Subfolders": every subfolder, at any depth
    bool treeOnly = false; // "Tree Structure": the tree of the subfolders instead of the entries
    modGFVI_3::VersionSource version = modGFVI_3::VersionSource::StringItem;
};

// The report of a folder (with its trailing backslash); empty when it is not a folder. Clears
// StopReport first; a listing report lets pending input run between its lines and, once
// StopReport is set, returns what it has so far, ending after the last complete line.
std::string FolderReportText(const std::string& folder, const FolderReportOptions& options);

// The folder without its trailing backslash, then one line per subfolder ("··· " and its name,
// four blanks per level below the first), every folder right under its parent, siblings sorted
// by name. Without recurse only the direct subfolders.
std::string FolderTreeText(const std::string& folder, bool recurse);

// Appends the subfolders of a folder (each with a trailing backslash) to the list, depth first:
// with recurse a folder's own subfolders come right after it, before its next sibling; siblings
// in the order the file system gives them. Linked folders are not walked. A folder that cannot
// be read adds nothing and shows nothing.
void CollectSubfolders(const std::string& folder, std::vector<std::string>& folders, bool recurse);

// The names of a folder's entries that match the pattern, sorted without regard to case; folders
// only with includeFolders, "." and ".." never. A folder that cannot be read shows the system's
// text in an error box and gives no names.
std::vector<std::string> ListFolderEntries(const std::string& folder, const std::string& pattern, bool includeFolders);

// Sorts list[first .. last] (both included) without regard to case, in the user's collation.
void SortTextRange(std::vector<std::string>& list, std::size_t first, std::size_t last);

// The backslashes of the path that are not its last character; lastPosition gets the 1-based
// position of the last of them, 0 when there is none. "C:\Data\Old": 2 and 8; "C:\Data\": 1 and 3.
int CountInnerBackslashes(const std::string& path, std::size_t& lastPosition);
// The path without one trailing backslash.
std::string StripTrailingBackslash(const std::string& path);

} // namespace modFolderReport
