#pragma once
// The two file-information texts the clipboard receives: compact (one line: name, size,
// last-write time and version) and extended (every line of both information tabs).
#include "GeneralFileInfo.h"
#include "VersionTabInfo.h"

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace fileinfo {

// When text does not end with suffix, suffix is appended (an empty one never is); then with pad
// blanks up to width characters (none when it has as many already), without pad one tab.
std::string PadField(const std::string& text, std::size_t width, bool pad, const std::string& suffix);

// What the two tabs show, as the extended text reads it.
struct ShownInfo {
    std::array<std::string, kInfoLabelCount> keys;   // lblKey captions
    std::array<std::string, kInfoLabelCount> values; // lblValue captions
    bool displayNameShown = false;
    std::uint32_t checkedAttributes = 0; // the bits of the checked attribute boxes
    bool hasVersionInfo = false;
    std::vector<std::pair<std::string, std::string>> listed; // item list entries and their values
};

// The tabs as GetGeneralFileInfo and GetVersionTabInfo fill them.
ShownInfo ShownInfoOf(const GeneralFileInfo& general, const VersionTabInfo& version);

enum class InfoKind { Compact = 0, Extended = 1 };

// Compact: name, ", ", the size with thousands separators and " bytes", ", ", the last-write
// time in the general date format and the version suffix (", ver " + version).
std::string CompactInfoText(const std::string& path, const std::string& name, modGFVI_3::VersionSource source);
// Extended: one line per field, CR LF between lines and none at the end; pad: "Padd blanks".
std::string ExtendedInfoText(const ShownInfo& shown, bool pad);
std::string FileInfoText(const std::string& path, InfoKind kind, const ShownInfo& shown, bool pad,
                         modGFVI_3::VersionSource source);

} // namespace fileinfo
