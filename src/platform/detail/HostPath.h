#pragma once
// Windows path → host path with the errors a file operation reports, shared by the
// enumeration, attribute, time and volume services.
#include "../Drives.h"

#include <dirent.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace platform::detail {

// The drive a Windows path names ("C:\...", "c:", "C:/..."); null when the path has no
// drive letter or the letter is not in the map.
const Drive* DriveOfPath(std::string_view windowsPath);

// ToHostPath for a file operation; a path starting with "/" is a host path already (the
// program's own files outside every drive). ERROR_SUCCESS, or what Windows reports for the path:
// ERROR_PATH_NOT_FOUND for an unknown drive letter, ERROR_INVALID_NAME for text that is no path.
std::uint32_t ResolveForFileAccess(const std::string& windowsPath, std::string& hostPath);

// The error for a host path that is not there, as Windows tells the cases apart:
// ERROR_NOT_READY when the drive's own folder is missing (a drive without its medium),
// ERROR_FILE_NOT_FOUND when the folder holding it exists, else ERROR_PATH_NOT_FOUND.
std::uint32_t MissingPathError(const std::string& windowsPath, const std::string& hostPath);

// Opens a folder (a Windows path) as a directory stream; hostPath gets its host path. False
// with the last error set as FindFirstFileA sets it: ERROR_NOT_READY when the drive's own folder
// is missing, ERROR_PATH_NOT_FOUND for a folder that is not there or not a folder, else the
// errno's code (ERROR_ACCESS_DENIED, ...).
bool OpenFolderStream(const std::string& windowsFolder, std::string& hostPath, DIR*& dir);

// The last component of a host path ("/a/b" -> "b", "/" -> "").
std::string_view HostLeafName(std::string_view hostPath);
// The host folder that holds a path ("/a/b" -> "/a", "/a" -> "/").
std::string HostParent(std::string_view hostPath);

bool IsValidUtf8(std::string_view text);

} // namespace platform::detail
