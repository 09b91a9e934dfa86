#pragma once
// What the "General File Info" tab shows of one file or folder, computed without a window: the
// queries behind it (GetFindData, the shell's names) and the texts of its labels, so the window
// and the engine tool fill the tab with the same code.
#include "platform/WinTypes.h"

#include <array>
#include <cstdint>
#include <string>

namespace fileinfo {

// lblKey/lblValue are one array over both information tabs: 0..6, 15 and 16 on "General File
// Info", 7..14 on "Version".
constexpr int kInfoLabelCount = 17;
constexpr int kSizeLabel = 2;
constexpr int kAccessedLabel = 6;
constexpr int kFileVersionLabel = 7;
constexpr int kCopyrightLabel = 9;
constexpr int kFixedFirstLabel = 10;
constexpr int kNameLabel = 15;
constexpr int kDisplayNameLabel = 16;

// The captions of lblKey(0) to lblKey(16).
extern const std::array<const char*, kInfoLabelCount> kInfoKeys;

// The attribute boxes chkAttr(0) to chkAttr(4): their captions and the bit each one shows.
constexpr int kAttrBoxCount = 5;
extern const std::array<const char*, kAttrBoxCount> kAttrCaptions;
extern const std::array<std::uint32_t, kAttrBoxCount> kAttrBits;

// "Not found:", two line breaks (CR LF) and the path.
std::string NotFoundText(const std::string& path);

// FindFirstFileA on the exact path, then FindClose. On failure the system's text for the error
// is shown in an error box and a zeroed record is returned.
platform::FindRecord GetFindData(const std::string& path);

// "(unknown)" when the upper half of the file time is 0; otherwise the local date in dateFormat
// ("Long date", "Short date" or a pattern) and, unless dateOnly, a blank and the time in
// timeFormat ("" is the system's standard time format).
std::string FormatFileTime(platform::FileTime fileTime, const std::string& dateFormat, const std::string& timeFormat,
                           bool dateOnly);

// Creation, last-write and last-access time as short date, a blank and the time.
std::array<std::string, 3> ShortFileTimes(const platform::FindRecord& record);

// The Find menu's "Like" caption: "Like '" + name + "'" with every "&" doubled.
std::string LikeCaption(const std::string& name);

// The name and the folder (ending in "\") of a path, for callers without a list to ask; a
// drive's root is its own name and has no folder.
std::string NameOfPath(const std::string& path);
std::string FolderOfPath(const std::string& path);

struct GeneralFileInfo {
    std::array<std::string, kInfoLabelCount> values; // lblValue 0..6, 15, 16; the others empty
    bool displayNameShown = false;                   // lblKey(16)/lblValue(16) visible
    bool sizeShown = true;                           // lblKey(2) visible (not for folders)
    std::uint32_t attributes = 0;                    // the find record's attributes
    std::array<std::string, 3> shortFileTimes;
    std::string likeCaption;
};

// The tab's texts for one path. listedName: the Name column's text of the list's cursor row;
// location: the folder the tab names; accessedDateOnly: "Don't show Accessed time".
GeneralFileInfo GetGeneralFileInfo(const std::string& path, const std::string& listedName, const std::string& location,
                                   bool accessedDateOnly);

// A box caption without its access-key marks ("Read-only" for "&Read-only").
std::string WithoutAccessKey(const std::string& caption);

} // namespace fileinfo
