#include "listing/modBrowseList.h"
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

CKivList* g_target = nullptr;
bool g_skipRemovableDrives = false;
bool g_imageListCaptured = false;
bool g_tableFilled = false;
std::array<AttributeEntry, 5> g_attributes{};
platform::ShellFileInfo g_shellInfo; // reused by every query, as one shell record

constexpr std::uint32_t kShellFlags = platform::SHGFI_SYSICONINDEX | platform::SHGFI_TYPENAME |
                                      platform::SHGFI_DISPLAYNAME | platform::SHGFI_USEFILEATTRIBUTES |
                                      platform::SHGFI_SMALLICON;
constexpr std::uint16_t kShortcutOverlay = 512;

// A listing builds these texts once per row; kept between rows so their storage is reused.
std::string g_queryPath;
std::string g_displayScratch;
std::string g_typeScratch;
std::string g_rowNameScratch;

// The text up to its first NUL (TrimAtNull), without a copy when it has none.
const std::string& UpToNul(const std::string& text, std::string& scratch)
{
    const auto nul = text.find('\0');
    if (nul == std::string::npos)
        return text;
    scratch.assign(text, 0, nul);
    return scratch;
}

// The shell shows shortcuts without their extension; the row keeps it (lower-cased) and gets
// the overlay. Any other display name of a different length keeps the file's own name.
const std::string& RowName(const std::string& name, const std::string& display, std::uint16_t& drawStyle)
{
    drawStyle = 0;
    if (display.size() == name.size())
        return display;
    const std::string ext = platform::FoldAscii(name.size() >= 4 ? name.substr(name.size() - 4) : name);
    if (ext == ".lnk" || ext == ".pif" || ext == ".url") {
        drawStyle = kShortcutOverlay;
        g_rowNameScratch.assign(display).append(ext);
        return g_rowNameScratch;
    }
    return name;
}

void SetTime(CKivList& list, int field, platform::FileTime time)
{
    const int column = FieldMap(field);
    if (column != -1)
        list.SetTimeCell(column, platform::HighPart(time), platform::LowPart(time), -1);
}

void SetText(CKivList& list, int field, const std::string& text)
{
    const int column = FieldMap(field);
    if (column != -1)
        list.SetCell(column, -1, text);
}

} // namespace

void SetSkipRemovableDrives(bool skip) { g_skipRemovableDrives = skip; }
bool SkipRemovableDrives() { return g_skipRemovableDrives; }

void SetTargetList(CKivList& list)
{
    g_target = &list;
    g_imageListCaptured = false;
}

CKivList* TargetList()
{
    return g_target;
}

void ReleaseList(const CKivList& list)
{
    if (g_target == &list)
        g_target = nullptr;
}

void InitAttributeTable()
{
    if (g_tableFilled)
        return;
    g_attributes = {{{platform::FILE_ATTRIBUTE_READONLY, 'R'},
                     {platform::FILE_ATTRIBUTE_HIDDEN, 'H'},
                     {platform::FILE_ATTRIBUTE_SYSTEM, 'S'},
                     {platform::FILE_ATTRIBUTE_DIRECTORY, 'D'},
                     {platform::FILE_ATTRIBUTE_ARCHIVE, 'A'}}};
    g_tableFilled = true;
}

void GetAttributeBits(std::array<std::uint32_t, 5>& bits)
{
    InitAttributeTable();
    for (std::size_t i = 0; i < bits.size(); ++i)
        bits[i] = g_attributes[i].bit;
}

std::string AttributeText(const platform::FindRecord& record)
{
    InitAttributeTable();
    std::string text;
    for (const AttributeEntry& e : g_attributes)
        text.push_back((record.attributes & e.bit) ? e.letter : '-');
    return text;
}

void AddFileRow(const std::string& folder, const std::string& name, const platform::FindRecord& record)
{
    if (!g_target)
        return;
    CKivList& list = *g_target;
    g_queryPath.assign(folder).append(name);
    const std::intptr_t imageList = platform::SHGetFileInfo(g_queryPath, record.attributes, g_shellInfo, kShellFlags);
    if (!g_imageListCaptured) {
        list.SystemImageList(imageList);
        g_imageListCaptured = true;
    }
    const std::string& display = UpToNul(g_shellInfo.displayName, g_displayScratch);
    std::uint16_t drawStyle = 0;
    const std::string& rowName = RowName(name, display, drawStyle);
    // A symbolic link is one entry with the shortcut overlay, like a shortcut file.
    if (record.isLink)
        drawStyle = kShortcutOverlay;

    const int sizeColumn = FieldMap(FieldSize);
    if (record.attributes & platform::FILE_ATTRIBUTE_DIRECTORY) {
        list.SetRowKind('0');
        list.AddRow(rowName, g_shellInfo.iconIndex, record.isLink ? kShortcutOverlay : 0);
        if (sizeColumn != -1)
            list.SetCell(sizeColumn, -1, std::string());
    } else {
        list.SetRowKind('1');
        list.AddRow(rowName, g_shellInfo.iconIndex, drawStyle);
        if (sizeColumn != -1)
            list.SetCell(sizeColumn, -1, std::to_string(record.size));
    }
    if (FieldMap(FieldType) != -1)
        SetText(list, FieldType, UpToNul(g_shellInfo.typeName, g_typeScratch));
    SetTime(list, FieldAccessed, record.lastAccessTime);
    SetTime(list, FieldCreated, record.creationTime);
    SetTime(list, FieldModified, record.lastWriteTime);
    SetText(list, FieldPath, folder);
    if (FieldMap(FieldAttr) != -1)
        SetText(list, FieldAttr, AttributeText(record));
}

void ListFolder(CKivList& list, const std::string& folder, const std::string& pattern)
{
    SetTargetList(list);
    StopListing = false;
    InitAttributeTable();

    platform::FindFile find;
    platform::FindRecord record;
    if (!find.First(folder + pattern, record)) {
        modDFileInfo::ReportApiError(platform::GetLastError());
        find.Close();
        return;
    }
    std::string nameScratch;
    do {
        const std::string& name = UpToNul(record.name, nameScratch);
        if (name == "." || name == "..")
            continue;
        AddFileRow(folder, name, record);
        if (StopListing)
            break;
    } while (find.Next(record));
    find.Close();
}

void AddSingleFile(CKivList& list, const std::string& folder, const std::string& name)
{
    SetTargetList(list);
    platform::FindFile find;
    platform::FindRecord record;
    if (find.First(folder + name, record))
        AddFileRow(folder, name, record);
    find.Close();
}

void BrowseLoader::ListFolder(CKivList& list, const std::string& folder, const std::string& pattern)
{
    modBrowseList::ListFolder(list, folder, pattern);
}

void BrowseLoader::AddSingleFile(CKivList& list, const std::string& folder, const std::string& name)
{
    modBrowseList::AddSingleFile(list, folder, name);
}

void BrowseLoader::FindFiles(CKivList& list, const std::string& folder, const std::string& pattern)
{
    modBrowseList::FindFiles(list, folder, pattern);
}

std::vector<std::string> BrowseLoader::FixedDrives()
{
    return m_fixedDrives ? m_fixedDrives() : std::vector<std::string>();
}

} // namespace modBrowseList
