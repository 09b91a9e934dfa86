#include "listing/modBrowseList.h"
#include "listing/ListingPrefetch.h"
#include "listing/modFindFiles.h"

#include "fileinfo/Globals.h"
#include "fileinfo/modDFileInfo.h"
#include "platform/AsciiCase.h"
#include "platform/FileSystem.h"
#include "platform/ShellInfo.h"

namespace modBrowseList {

namespace {

struct AttributeEntry {
    std::uint32_t bit;
    char letter;
};

bool g_skipRemovableDrives = false;

constexpr std::array<AttributeEntry, 5> kAttributes{{{platform::FILE_ATTRIBUTE_READONLY, 'R'},
                                                     {platform::FILE_ATTRIBUTE_HIDDEN, 'H'},
                                                     {platform::FILE_ATTRIBUTE_SYSTEM, 'S'},
                                                     {platform::FILE_ATTRIBUTE_DIRECTORY, 'D'},
                                                     {platform::FILE_ATTRIBUTE_ARCHIVE, 'A'}}};

constexpr std::uint32_t kShellFlags = platform::SHGFI_SYSICONINDEX | platform::SHGFI_TYPENAME |
                                      platform::SHGFI_DISPLAYNAME | platform::SHGFI_USEFILEATTRIBUTES |
                                      platform::SHGFI_SMALLICON;
constexpr std::uint16_t kShortcutOverlay = 512;

// The text up to its first NUL (TrimAtNull), without a copy when it has none.
const std::string& UpToNul(const std::string& text, std::string& scratch)
{
    const auto nul = text.find('\0');
    if (nul == std::string::npos)
        return text;
    scratch.assign(text, 0, nul);
    return scratch;
}

void SetTime(ListModel& list, int field, platform::FileTime time)
{
    const int column = list.FieldMap(field);
    if (column != -1)
        list.SetTimeCell(column, platform::HighPart(time), platform::LowPart(time), -1);
}

void SetText(ListModel& list, int field, const std::string& text)
{
    const int column = list.FieldMap(field);
    if (column != -1)
        list.SetCell(column, -1, text);
}

} // namespace

void SetSkipRemovableDrives(bool skip) { g_skipRemovableDrives = skip; }
bool SkipRemovableDrives() { return g_skipRemovableDrives; }

void GetAttributeBits(std::array<std::uint32_t, 5>& bits)
{
    for (std::size_t i = 0; i < bits.size(); ++i)
        bits[i] = kAttributes[i].bit;
}

std::string AttributeText(const platform::FindRecord& record)
{
    std::string text;
    for (const AttributeEntry& e : kAttributes)
        text.push_back((record.attributes & e.bit) ? e.letter : '-');
    return text;
}

void RowBuilder::Begin(ListModel& list)
{
    m_target = &list;
    m_imageListCaptured = false;
}

// The shell shows shortcuts without their extension; the row keeps it (lower-cased) and gets
// the overlay. Any other display name of a different length keeps the file's own name.
const std::string& RowBuilder::rowName(const std::string& name, const std::string& display, std::uint16_t& drawStyle)
{
    drawStyle = 0;
    if (display.size() == name.size())
        return display;
    const std::string ext = platform::FoldAscii(name.size() >= 4 ? name.substr(name.size() - 4) : name);
    if (ext == ".lnk" || ext == ".pif" || ext == ".url") {
        drawStyle = kShortcutOverlay;
        m_rowNameScratch.assign(display).append(ext);
        return m_rowNameScratch;
    }
    return name;
}

void RowBuilder::AddFileRow(const std::string& folder, const std::string& name, const platform::FindRecord& record)
{
    if (!m_target)
        return;
    ListModel& list = *m_target;
    m_queryPath.assign(folder).append(name);
    const std::intptr_t imageList = platform::SHGetFileInfo(m_queryPath, record.attributes, m_shellInfo, kShellFlags);
    if (!m_imageListCaptured) {
        list.SystemImageList(imageList);
        m_imageListCaptured = true;
    }
    const std::string& display = UpToNul(m_shellInfo.displayName, m_displayScratch);
    std::uint16_t drawStyle = 0;
    const std::string& shownName = rowName(name, display, drawStyle);
    // A symbolic link is one entry with the shortcut overlay, like a shortcut file.
    if (record.isLink)
        drawStyle = kShortcutOverlay;

    const int sizeColumn = list.FieldMap(FieldSize);
    if (record.attributes & platform::FILE_ATTRIBUTE_DIRECTORY) {
        list.SetRowKind('0');
        list.AddRow(shownName, m_shellInfo.iconIndex, record.isLink ? kShortcutOverlay : 0);
        if (sizeColumn != -1)
            list.SetCell(sizeColumn, -1, std::string());
    } else {
        list.SetRowKind('1');
        list.AddRow(shownName, m_shellInfo.iconIndex, drawStyle);
        if (sizeColumn != -1)
            list.SetCell(sizeColumn, -1, std::to_string(record.size));
    }
    if (list.FieldMap(FieldType) != -1)
        SetText(list, FieldType, UpToNul(m_shellInfo.typeName, m_typeScratch));
    SetTime(list, FieldAccessed, record.lastAccessTime);
    SetTime(list, FieldCreated, record.creationTime);
    SetTime(list, FieldModified, record.lastWriteTime);
    SetText(list, FieldPath, folder);
    if (list.FieldMap(FieldAttr) != -1)
        SetText(list, FieldAttr, AttributeText(record));
}

namespace {

void ListFolderInto(RowBuilder& rows, ListModel& list, const std::string& folder, const std::string& pattern)
{
    rows.Begin(list);
    StopListing = false;
    const platform::FileTypesAhead types;

    // The folder the window was started on may have been read ahead already.
    const std::unique_ptr<ListingAhead> ahead = TakeListing(folder + pattern);
    platform::FindFile find;
    platform::FindRecord record;
    const bool found = ahead ? ahead->First(record) : find.First(folder + pattern, record);
    if (!found) {
        modDFileInfo::ReportApiError(ahead ? ahead->Error() : platform::GetLastError());
        find.Close();
        return;
    }
    std::string nameScratch;
    do {
        const std::string& name = UpToNul(record.name, nameScratch);
        if (name == "." || name == "..")
            continue;
        rows.AddFileRow(folder, name, record);
        if (StopListing)
            break;
    } while (ahead ? ahead->Next(record) : find.Next(record));
    find.Close();
}

void AddSingleFileTo(RowBuilder& rows, ListModel& list, const std::string& folder, const std::string& name)
{
    rows.Begin(list);
    platform::FindFile find;
    platform::FindRecord record;
    if (find.First(folder + name, record))
        rows.AddFileRow(folder, name, record);
    find.Close();
}

} // namespace

void ListFolder(ListModel& list, const std::string& folder, const std::string& pattern)
{
    RowBuilder rows;
    ListFolderInto(rows, list, folder, pattern);
}

void AddSingleFile(ListModel& list, const std::string& folder, const std::string& name)
{
    RowBuilder rows;
    AddSingleFileTo(rows, list, folder, name);
}

void BrowseLoader::ListFolder(ListModel& list, const std::string& folder, const std::string& pattern)
{
    ListFolderInto(m_rows, list, folder, pattern);
}

void BrowseLoader::AddSingleFile(ListModel& list, const std::string& folder, const std::string& name)
{
    AddSingleFileTo(m_rows, list, folder, name);
}

void BrowseLoader::FindFiles(ListModel& list, const std::string& folder, const std::string& pattern)
{
    modBrowseList::FindFiles(list, folder, pattern);
}

std::vector<std::string> BrowseLoader::FixedDrives()
{
    return m_fixedDrives ? m_fixedDrives() : std::vector<std::string>();
}

} // namespace modBrowseList
