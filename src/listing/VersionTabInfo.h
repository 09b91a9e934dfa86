#pragma once
// What the "Version" tab shows of one file, computed without a window: the three prominent text
// items, the fixed record's five lines and the other items in the order the item list shows
// them, with the entry that is selected.
#include "fileinfo/modGFVI_3.h"

#include <array>
#include <string>
#include <vector>

namespace fileinfo {

// "CompanyName" -> "Company Name" and the other names the item list spells out; any other
// name is its own display name.
std::string VersionDisplayName(const std::string& itemName);

struct VersionEntry {
    std::string text; // the display name
    int itemData = 0; // the item's index in the version item list
};

struct VersionTabInfo {
    bool hasVersionInfo = false;
    std::array<std::string, 8> values; // lblValue(7) .. lblValue(14)
    // The version item list; the names of listed items replaced by their display names.
    modGFVI_3::VersionItemList items;
    std::vector<VersionEntry> entries; // sorted as the list box sorts them
    int selected = -1;                 // the entry shown in the value box; -1 for none

    const std::string& value(int label) const { return values.at(static_cast<std::size_t>(label - 7)); }
    // The value of an entry (its item data's value).
    std::string entryValue(int entry) const;
};

// Reads the file's version information. The entry whose text equals lastVersionItem is
// selected; failing that, the first one (lastVersionItem is kept by the caller either way).
VersionTabInfo GetVersionTabInfo(const std::string& path, const std::string& lastVersionItem);

} // namespace fileinfo
