#pragma once
// Shared helpers that many subsystems use. Paths are Windows paths; texts are UTF-8 bytes.
#include "platform/WinTypes.h"

#include <cstdint>
#include <string>
#include <vector>

namespace modDFileInfo {

// The text up to its first NUL character.
std::string TrimAtNull(const std::string& text);
// The path with "\" appended unless it already ends with one; a host path ("/...") gets "/".
std::string AddBackslash(const std::string& path);

// True when the attributes can be read and have (IsFolder) or lack (IsPlainFile) the directory bit.
bool IsFolder(const std::string& path);
bool IsPlainFile(const std::string& path);
bool PathExists(const std::string& path);

// Creates the folder when the path is not a folder; the path, or "" when creating failed.
std::string EnsureFolder(const std::string& path);

// The shared error box: "Error in: " + where + CR LF + text (the text alone when where is empty).
void ShowError(const std::string& text, const std::string& where);
// Shows the system's message for an error code in an error box; false (nothing shown) when the
// system has no text for the code.
bool ReportApiError(std::uint32_t code);
// The system's message for an error code without its line end; "Error " + the code when the
// system has no text for it.
std::string ErrorDescription(std::uint32_t code);

// True when the name holds none of \ / : * ? " < > |. Otherwise the "Rename" error box lists
// those characters and the result is false.
bool IsValidFileName(const std::string& name);

inline std::int32_t MinLong(std::int32_t a, std::int32_t b) { return a < b ? a : b; }
inline std::int32_t MaxLong(std::int32_t a, std::int32_t b) { return a > b ? a : b; }
// low when value < low, else the smaller of value and high.
inline std::int32_t ClampLong(std::int32_t low, std::int32_t value, std::int32_t high)
{
    return value < low ? low : MinLong(value, high);
}

void CopyToClipboard(const std::string& text);

// True when the drive of the path's first three characters is removable; with floppyOnly only
// when its letter is also A or B.
bool IsRemovableDrive(const std::string& path, bool floppyOnly);

// Every occurrence of find replaced, scanning on after each inserted replacement; an empty
// find leaves the text unchanged.
std::string ReplaceAll(const std::string& text, const std::string& find, const std::string& replacement);

// A date text (the locale's short date, optionally with a time; ISO dates are accepted too)
// taken as local time and converted to a UTC file time with the offset from UTC in force now,
// the one every time text is shown with (a summer date typed in winter is shifted by winter's
// offset). False when the text is not a date.
bool LocalDateToFileTime(const std::string& dateText, platform::FileTime& result);

// From the last "." of the last path component to the end, dot included; "" without a dot.
std::string FileExtension(const std::string& path);

enum class WaitInput { Block, LetInputRun };
// Waits until the milliseconds have passed; with LetInputRun pending input runs meanwhile.
void WaitMs(std::uint32_t milliseconds, WaitInput input);

// With noDuplicates an entry equal to text (case matters) leaves the list as it is; otherwise
// text becomes entry 0, the others move back and the last is dropped beyond capacity.
bool PushRecent(std::vector<std::string>& list, const std::string& text, std::size_t capacity, bool noDuplicates);
// Removes the first entry equal to text without regard to case.
void RemoveFromList(std::vector<std::string>& list, const std::string& text);

// Case-insensitive, Unicode-aware equality of two UTF-8 texts (Ä equals ä).
bool EqualsNoCase(const std::string& a, const std::string& b);

// The capacities of the recent lists.
constexpr std::size_t kRecentDestinations = 4;
constexpr std::size_t kRecentFavorites = 32;
constexpr std::size_t kRecentLookIn = 8;

} // namespace modDFileInfo
