/*
 * Builds what the version tab shows from a file's version items. GetVersionTabInfo moves the first
 * five values and the three prominent texts into fixed slots, lists the remaining items by display
 * name, sorts that list and picks the selected entry. Each entry carries an index into items,
 * which entryValue follows to find its text.
 */
#include "VersionTabInfo.h"

#include "fileinfo/NameCollator.h"

#include <QString>

#include <algorithm>

namespace fileinfo {

std::string VersionDisplayName(const std::string& itemName)
{
    static const std::pair<const char*, const char*> names[] = {
        {"CompanyName", "Company Name"},         {"InternalName", "Internal Name"},
        {"LegalTrademarks", "Legal Trademarks"}, {"OriginalFilename", "Original Filename"},
        {"ProductName", "Product Name"},         {"ProductVersion", "Product Version"},
    };
    for (const auto& [name, display] : names)
        if (itemName == name)
            return display;
    return itemName;
}

std::string VersionTabInfo::entryValue(int entry) const
{
    // A selected of -1 ends here and gives an empty text.
    if (entry < 0 || entry >= static_cast<int>(entries.size()))
        return {};
    const auto index = static_cast<std::size_t>(entries[static_cast<std::size_t>(entry)].itemData);
    return index < items.values.size() ? items.values[index] : std::string();
}

namespace {

// The three items with labels of their own instead of a list entry.
int ProminentLabel(const std::string& name)
{
    if (name == "FileVersion")
        return 7;
    if (name == "FileDescription")
        return 8;
    if (name == "LegalCopyright")
        return 9;
    return -1;
}

void SortAsListBox(std::vector<VersionEntry>& entries)
{
    const QCollator collator = MakeNameCollator();
    std::stable_sort(entries.begin(), entries.end(), [&](const VersionEntry& a, const VersionEntry& b) {
        return collator.compare(QString::fromStdString(a.text), QString::fromStdString(b.text)) < 0;
    });
}

} // namespace

VersionTabInfo GetVersionTabInfo(const std::string& path, const std::string& lastVersionItem)
{
    VersionTabInfo info;
    info.hasVersionInfo = modGFVI_3::GetVersionInfo(path, info.items);
    if (!info.hasVersionInfo)
        return info;
    auto& names = info.items.names;
    auto& values = info.items.values;
    // With fewer values than names, values[i] below would run past the end; the missing ones
    // become empty texts.
    values.resize(std::max(values.size(), names.size()));
    for (std::size_t i = 0; i < 5 && i < values.size(); ++i)
        info.values[3 + i] = values[i];
    for (std::size_t i = 5; i < names.size(); ++i) {
        if (const int label = ProminentLabel(names[i]); label >= 0) {
            // Label 7 is slot 0, so FileDescription (8) goes to info.values[1]. The five fixed
            // lines take slots 3 to 7.
            info.values[static_cast<std::size_t>(label - 7)] = values[i];
            continue;
        }
        names[i] = VersionDisplayName(names[i]);
        // A resource without a translation table has empty names from here on: nothing listed.
        if (names[i].empty())
            break;
        info.entries.push_back({names[i], static_cast<int>(i)});
    }
    // Sorting moves the entries but not items, so itemData still finds the value. The selection is
    // made afterwards because it is a position in the sorted list.
    SortAsListBox(info.entries);
    if (!lastVersionItem.empty()) {
        // The comparison is with display names: "Company Name" can match, "CompanyName" cannot.
        const auto found = std::find_if(info.entries.begin(), info.entries.end(),
                                        [&](const VersionEntry& e) { return e.text == lastVersionItem; });
        if (found != info.entries.end())
            info.selected = static_cast<int>(found - info.entries.begin());
    }
    if (info.selected < 0 && !info.entries.empty())
        info.selected = 0;
    return info;
}

} // namespace fileinfo
