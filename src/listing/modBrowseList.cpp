/*
 * Turns find records into list rows. A job calls RowBuilder::Begin on its list and then AddFileRow
 * per record, which settles the name, type and icon first and then fills the columns the list
 * maps. A folder's records come from a listing read ahead when there is one, else from a direct
 * walk. StopListing is cleared when a folder listing starts and checked after each row.
 * BrowseLoader keeps one RowBuilder across its listings, while the free functions make a new one
 * per call.
 */
#include "listing/modBrowseList.h"
#include "listing/ListingPrefetch.h"
#include "listing/modFindFiles.h"

#include "fileinfo/Globals.h"
#include "fileinfo/modDFileInfo.h"
#include "platform/AsciiCase.h"
#include "platform/FileSystem.h"
#include "platform/ShellInfo.h"

#include <algorithm>

namespace modBrowseList {

namespace {

struct AttributeEntry {
    std::uint32_t bit;
    char letter;
};

bool g_skipRemovableDrives = false;

// The order fixes both the letter positions in AttributeText and the order GetAttributeBits
// returns, so a change here changes both.
constexpr std::array<AttributeEntry, 5> kAttributes{{{platform::FILE_ATTRIBUTE_READONLY, 'R'},
                                                     {platform::FILE_ATTRIBUTE_HIDDEN, 'H'},
                                                     {platform::FILE_ATTRIBUTE_SYSTEM, 'S'},
                                                     {platform::FILE_ATTRIBUTE_DIRECTORY, 'D'},
                                                     {platform::FILE_ATTRIBUTE_ARCHIVE, 'A'}}};

// SHGFI_USEFILEATTRIBUTES makes the shell answer from the name and the attributes passed in,
// without opening the file.
constexpr std::uint32_t kShellFlags = platform::SHGFI_SYSICONINDEX | platform::SHGFI_TYPENAME |
                                      platform::SHGFI_DISPLAYNAME | platform::SHGFI_USEFILEATTRIBUTES |
                                      platform::SHGFI_SMALLICON;
constexpr std::uint16_t kShortcutOverlay = 512;

// The text up to its first NUL (TrimAtNull), without a copy when it has none.
const std::string& UpToNul(const std::string& text, std::string& scratch)
{
    // The result refers to text or to scratch, so both have to outlive it and scratch must not be
    // refilled while it is in use.
    const auto nul = text.find('\0');
    if (nul == std::string::npos)
        return text;
    scratch.assign(text, 0, nul);
    return scratch;
}

void SetTime(ListModel& list, int field, platform::FileTime time)
{
    // FieldMap gives -1 for a field without a column in this list; the value is then dropped.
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
    // A file with just the read-only and archive bits gives "R---A". Bits outside the table leave
    // no trace in the text.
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
std::string_view RowBuilder::rowName(const std::string& name, std::string_view display, std::uint16_t& drawStyle)
{
    drawStyle = 0;
    // Equal length is taken to mean the same name, so the shell's spelling is used. "Setup.lnk"
    // (9) shown as "Setup" (5) goes on and comes back as "Setup.lnk" with the overlay; "notes.txt"
    // shown as "notes" falls through to the file's own name.
    if (display.size() == name.size())
        return display;
    const std::string ext = platform::FoldAscii(name.size() >= 4 ? name.substr(name.size() - 4) : name);
    if (ext == ".lnk" || ext == ".pif" || ext == ".url") {
        drawStyle = kShortcutOverlay;
        // The view returned points into this member and holds until the next shortcut name is
        // built.
        m_rowNameScratch.assign(display).append(ext);
        return m_rowNameScratch;
    }
    return name;
}

// The display name, type name and icon of an entry: from the type looked up already where it
// holds for the whole path (the name is the path's last component), else from the shell.
RowBuilder::ShellAnswer RowBuilder::shellAnswer(const std::string& folder, const std::string& name,
                                                const platform::FindRecord& record, const platform::ShellFileType* type)
{
    if (type && !name.empty() && name.find('\\') == std::string::npos) {
        if (!m_imageListCaptured) {
            m_target->SystemImageList(platform::ImageListHandle(platform::IconSize::Small));
            m_imageListCaptured = true;
        }
        // As the shell takes them: attributes that are no attributes make no folder.
        const bool isFolder = (record.attributes & platform::FILE_ATTRIBUTE_DIRECTORY) != 0 &&
                              record.attributes != platform::INVALID_FILE_ATTRIBUTES;
        return {platform::ShellDisplayName(name, isFolder), &type->typeName, type->iconIndex, true};
    }
    m_queryPath.assign(folder).append(name);
    const std::intptr_t imageList = platform::SHGetFileInfo(m_queryPath, record.attributes, m_shellInfo, kShellFlags);
    if (!m_imageListCaptured) {
        m_target->SystemImageList(imageList);
        m_imageListCaptured = true;
    }
    // These texts lie in members that the next query overwrites, so the row has to be filled
    // before shellAnswer is called again.
    return {UpToNul(m_shellInfo.displayName, m_displayScratch), &UpToNul(m_shellInfo.typeName, m_typeScratch),
            m_shellInfo.iconIndex, false};
}

void RowBuilder::AddFileRow(const std::string& folder, const std::string& name, const platform::FindRecord& record,
                            const platform::ShellFileType* type)
{
    if (!m_target)
        return;
    ListModel& list = *m_target;
    const ShellAnswer shell = shellAnswer(folder, name, record, type);
    std::uint16_t drawStyle = 0;
    const std::string_view shownName = rowName(name, shell.displayName, drawStyle);
    // A symbolic link is one entry with the shortcut overlay, like a shortcut file.
    if (record.isLink)
        drawStyle = kShortcutOverlay;

    const int sizeColumn = list.FieldMap(FieldSize);
    if (record.attributes & platform::FILE_ATTRIBUTE_DIRECTORY) {
        list.SetRowKind('0');
        // Folders leave drawStyle aside: one named "Old.lnk" could pick up the overlay in rowName,
        // but only a link gets it here.
        list.AddRow(shownName, shell.iconIndex, record.isLink ? kShortcutOverlay : 0);
        if (sizeColumn != -1)
            list.SetCell(sizeColumn, -1, std::string());
    } else {
        list.SetRowKind('1');
        list.AddRow(shownName, shell.iconIndex, drawStyle);
        if (sizeColumn != -1)
            list.SetNumberCell(sizeColumn, -1, record.size);
    }
    if (const int typeColumn = list.FieldMap(FieldType); typeColumn != -1) {
        // The type cache's texts last for the run; the shell record's are copies.
        if (shell.lasting)
            list.SetLastingTextCell(typeColumn, -1, *shell.typeName);
        else
            list.SetCell(typeColumn, -1, *shell.typeName);
    }
    SetTime(list, FieldAccessed, record.lastAccessTime);
    SetTime(list, FieldCreated, record.creationTime);
    SetTime(list, FieldModified, record.lastWriteTime);
    SetText(list, FieldPath, folder);
    // SetText checks the column too; asking first saves building the text for a list that does not
    // show it.
    if (list.FieldMap(FieldAttr) != -1)
        SetText(list, FieldAttr, AttributeText(record));
}

namespace {

// The records of a listing read ahead, each with its type.
void ListTakenAhead(RowBuilder& rows, ListModel& list, const std::string& folder, ListingAhead& ahead)
{
    const platform::ShellFileType* type = nullptr;
    const platform::FindRecord* record = ahead.Take(type);
    // Without even a first record the listing counts as failed, and the reader's error is reported
    // in place of rows.
    if (!record) {
        modDFileInfo::ReportApiError(ahead.Error());
        return;
    }
    std::string nameScratch;
    std::size_t reservedUpTo = 0;
    do {
        // reservedUpTo starts at 0, so the first record reserves at once. With 300 records
        // waiting, room is asked for 301 rows, this one included, and the next look comes 1024
        // rows later; with 5000 waiting it comes 5000 rows later.
        if (static_cast<std::size_t>(list.RowCount()) >= reservedUpTo) {
            // The rows the helper has read are coming: room for them at once.
            const ListingAhead::Count waiting = ahead.Waiting();
            list.ReserveRows(waiting.records + 1, waiting.nameBytes + record->name.size());
            reservedUpTo = static_cast<std::size_t>(list.RowCount()) + std::max<std::size_t>(waiting.records, 1024);
        }
        const std::string& name = UpToNul(record->name, nameScratch);
        // A continue in a do-while still evaluates the condition, so the next record is taken.
        if (name == "." || name == "..")
            continue;
        rows.AddFileRow(folder, name, *record, type);
        if (StopListing)
            break;
    } while ((record = ahead.Take(type)));
}

void ListFolderInto(RowBuilder& rows, ListModel& list, const std::string& folder, const std::string& pattern)
{
    rows.Begin(list);
    // A stop left over from an earlier listing would end this one after its first row.
    StopListing = false;

    // The folder the window was started on may have been read ahead already, types and all.
    if (const std::unique_ptr<ListingAhead> ahead = TakeListing(folder + pattern)) {
        ListTakenAhead(rows, list, folder, *ahead);
        return;
    }
    // Held for the whole walk. The rows below pass no type, so each one asks the shell in
    // shellAnswer.
    const platform::FileTypesAhead types;
    platform::FindFile find;
    platform::FindRecord record;
    if (!find.First(folder + pattern, record)) {
        // The error is read before Close, so that nothing Close does can replace it.
        modDFileInfo::ReportApiError(platform::GetLastError());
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
    } while (find.Next(record));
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

void ListFolder(ListModel& list, const std::string& folder, ListingAhead& ahead)
{
    RowBuilder rows;
    // ListTakenAhead neither sets the target nor clears the stop, so both have to happen before
    // it, as in ListFolderInto.
    rows.Begin(list);
    StopListing = false;
    ListTakenAhead(rows, list, folder, ahead);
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
    // The qualification is needed: a bare FindFiles would find this member first and call itself
    // without end.
    modBrowseList::FindFiles(list, folder, pattern);
}

std::vector<std::string> BrowseLoader::FixedDrives()
{
    // Calling an empty std::function throws std::bad_function_call, so a loader without a source
    // answers with an empty list.
    return m_fixedDrives ? m_fixedDrives() : std::vector<std::string>();
}

} // namespace modBrowseList
