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

// What the last load of a reader left behind; every load replaces it.
struct VersionState {
    platform::VersionBlockBytes versionBlock;
    std::string blockText; // the block's bytes, one character per byte
    std::vector<std::uint16_t> versionLanguages;
    std::vector<std::uint16_t> versionCodePages;
    std::vector<std::string> stringTablePrefixes; // "\StringFileInfo\040904B0\"
    bool hasTranslations = false;
};

// Which version text a report shows (the Settings tab's "Use Fixed File Version in Report").
enum class VersionSource { StringItem, Fixed };

// Reads one file's version resource at a time; each reader keeps the block of its last load, so
// readers on different threads never share one.
class VersionReader {
public:
    // Fills the list; true when the file has a version resource in a recognised layout.
    bool GetVersionInfo(const std::string& path, VersionItemList& items);
    // prefix + the fixed file version; "" when the file has no fixed record.
    std::string FixedVersionText(const std::string& path, const std::string& prefix);
    // prefix + the value of one item of the first string table; "" when the item is not there
    // (an item that is there with an empty value gives the prefix alone).
    std::string StringItemText(const std::string& path, const std::string& name, const std::string& prefix);

    // The steps of a load, public for the tests and the fuzz target of the walks.
    bool LoadVersionBlock(const std::string& path);
    // What LoadVersionBlock does once the bytes are read.
    void SetVersionBlock(platform::VersionBlockBytes block);
    bool ReadTranslations(int& count);
    void ReadFixedInfo(std::vector<std::string>& values) const;
    bool ReadItemNamesWide(std::vector<std::string>& names) const;
    bool ReadItemNamesNarrow(std::vector<std::string>& names) const;
    bool QueryStringItem(int table, const std::string& name, std::string& value) const;
    const VersionState& State() const { return m_state; }

private:
    bool query(const std::string& subBlock, std::string& value, std::uint32_t& length) const;
    bool queryFixedInfo(std::string& record) const;

    VersionState m_state;
};

// The same with a reader of their own, for one query.
bool GetVersionInfo(const std::string& path, VersionItemList& items);
bool GetVersionInfo(const std::string& path, std::vector<std::string>& names, std::vector<std::string>& values);
// prefix + the file's version text (fixed a.b.c.d or the item "FileVersion"); "" without one.
std::string VersionSuffix(VersionSource source, const std::string& path, const std::string& prefix);
std::string FixedVersionText(const std::string& path, const std::string& prefix);
std::string StringItemText(const std::string& path, const std::string& name, const std::string& prefix);

std::string LanguageName(std::uint16_t language);
std::string CharsetName(std::uint16_t codePage);
std::string Hex4(std::uint16_t value);

} // namespace modGFVI_3
