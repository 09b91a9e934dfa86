#pragma once
// Display and type names of files and folders, from the name alone.
#include "../ShellInfo.h"

#include <string>
#include <string_view>

namespace platform::detail {

using FileTypeInfo = ShellFileType;

// The type of a file (not a folder) with this name: the MIME database's description, first
// letter upper-cased, and its icon. Cached per name suffix and per MIME type, so a folder of
// 100,000 files costs one database query per distinct suffix. The answer stays valid for the
// whole process (the cache only grows).
const FileTypeInfo& FileTypeForName(std::string_view name);
// What the first query needs, read ahead on helper threads while a listing reads its folder:
// the name patterns, and the MIME database's files with its most common answers (a text file,
// a name no pattern matches). Either may run while the other does; FileTypesLoaded is true once
// both have been done, and they then do nothing.
void LoadTypePatterns();
void LoadTypeDatabase();
bool FileTypesLoaded();

// The shell's name of a file: the name itself, except shortcuts (".lnk", ".pif", ".url")
// shown without their extension. Folders keep their name. A part of name, never a copy.
std::string_view DisplayName(std::string_view name, bool isFolder);

// The last component of a Windows path ("C:\a\b.txt" -> "b.txt", "C:\a\" -> "a").
std::string_view LastComponent(std::string_view path);

} // namespace platform::detail
