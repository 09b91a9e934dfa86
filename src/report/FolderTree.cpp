// The tree report: a folder and its subfolders, indented by depth.
#include "modFolderReport.h"

#include "SortKeys.h"

namespace modFolderReport {

int CountInnerBackslashes(const std::string& path, std::size_t& lastPosition)
{
    int count = 0;
    lastPosition = 0;
    for (std::size_t i = 0; i + 1 < path.size(); ++i) {
        if (path[i] == '\\') {
            ++count;
            // One past the backslash: a 1-based position that is also the 0-based index of the
            // first character after it, so it can be passed straight to append as the start of the
            // last name.
            lastPosition = i + 1;
        }
    }
    return count;
}

std::string StripTrailingBackslash(const std::string& path)
{
    if (!path.empty() && path.back() == '\\')
        return path.substr(0, path.size() - 1);
    return path;
}

std::string FolderTreeText(const std::string& folder, bool recurse)
{
    std::vector<std::string> folders{folder};
    std::size_t position = 0;
    // The count is the same with or without a trailing backslash, so it may be taken before the
    // paths are stripped: "C:\Data\" and "C:\Data" both give 1.
    const int rootDepth = CountInnerBackslashes(folder, position);
    CollectSubfolders(folder, folders, recurse);
    for (std::string& path : folders)
        path = StripTrailingBackslash(path);
    const std::size_t rootLength = folders[0].size() + 1; // the folder and its backslash
    report::detail::SortByComponents(folders.begin() + 1, folders.end(), rootLength);

    std::string text = folders[0] + "\r\n";
    for (std::size_t i = 1; i < folders.size(); ++i) {
        const int depth = CountInnerBackslashes(folders[i], position);
        // For the root "C:\Data\" with 1, "C:\Data\Old" has 2 and gets level 0; "C:\Data\Old\A"
        // has 3 and gets level 1, four blanks.
        const int level = depth - rootDepth - 1;
        text.append(static_cast<std::size_t>(level > 0 ? level : 0) * 4, ' ');
        text += "\xC2\xB7\xC2\xB7\xC2\xB7 "; // three middle dots and a blank
        text.append(folders[i], position, std::string::npos);
        text += "\r\n";
    }
    return text;
}

} // namespace modFolderReport
