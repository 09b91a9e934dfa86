#pragma once
// The version resource reader: everything the Version tab shows of a file's version resource,
// and the single version texts that reports use. Paths are Windows paths.
#include "platform/VersionLibrary.h"

#include <cstdint>
#include <string>
#include <vector>

namespace modGFVI_3 {

// Item names and values with the same indices: 0-4 the fixed record's texts (names empty),
// 5 and 6 the languages and character sets, 7 on the first string table's items.
struct VersionItemList {
    std::vector<std::string> names;
    std::vector<std::string> values;
};

// What the last load left behind; every load replaces it.
struct VersionState {
    platform::VersionBlockBytes versionBlock;
    std::string blockText; // the block's bytes, one character per byte
    std::vector<std::uint16_t> versionLanguages;
    std::vector<std::uint16_t> versionCodePages;
    std::vector<std::string> stringTablePrefixes; // "\StringFileInfo\040904B0\"
    bool hasTranslations = false;
};
const VersionState& State();

// Which version text a report shows (the Settings tab's "Use Fixed File Version in Report").
enum class VersionSource { StringItem, Fixed };

// Fills the list; true when the file has a version resource in a recognised layout.
bool GetVersionInfo(const std::string& path, VersionItemList& items);
bool GetVersionInfo(const std::string& path, std::vector<std::string>& names, std::vector<std::string>& values);

// prefix + the file's version text (fixed a.b.c.d or the item "FileVersion"); "" without one.
std::string VersionSuffix(VersionSource source, const std::string& path, const std::string& prefix);
// prefix + the fixed file version; "" when the file has no fixed record.
std::string FixedVersionText(const std::string& path, const std::string& prefix);
// prefix + the value of one item of the first string table; "" when the item is not there
// (an item that is there with an empty value gives the prefix alone).
std::string StringItemText(const std::string& path, const std::string& name, const std::string& prefix);

// Inner routines, public for the tests.
bool LoadVersionBlock(const std::string& path);
// What LoadVersionBlock does once the bytes are read (also for the fuzz target of the walks).
void SetVersionBlock(platform::VersionBlockBytes block);
bool ReadTranslations(int& count);
void ReadFixedInfo(std::vector<std::string>& values);
bool ReadItemNamesWide(std::vector<std::string>& names);
bool ReadItemNamesNarrow(std::vector<std::string>& names);
bool QueryStringItem(int table, const std::string& name, std::string& value);
std::string LanguageName(std::uint16_t language);
std::string CharsetName(std::uint16_t codePage);
std::string Hex4(std::uint16_t value);

} // namespace modGFVI_3
