/*
 * Builds the texts shown for one file or folder from a single find record plus the shell's names
 * for it. GetGeneralFileInfo drives the work: it looks the path up through GetFindData, asks the
 * shell for type and display name, then formats times and size into label slots addressed by
 * index. The path helpers work on the text alone and never touch the disk. Nothing is kept between
 * calls; the only shared data are the constant tables.
 */
#include "GeneralFileInfo.h"

#include "fileinfo/modDFileInfo.h"
#include "listmodel/CellFormat.h"
#include "platform/FileSystem.h"
#include "platform/ShellInfo.h"

#include <QString>

namespace fileinfo {

// The position is the key: "Type:" stands at 0 and 10 and "File version:" at 7 and 11, so a
// caption's text does not identify its label.
const std::array<const char*, kInfoLabelCount> kInfoKeys = {
    "Type:",          "Location:",     "Size:",        "DOS name:",  "Created:",      "Modified:",
    "Accessed:",      "File version:", "Description:", "Copyright:", "Type:",         "File version:",
    "Prod. version:", "File flags:",   "Target OS:",   "Name:",      "Display name:",
};

const std::array<const char*, kAttrBoxCount> kAttrCaptions = {"&Read-only", "Hi&dden", "System", "Folder", "Archi&ve"};
// Parallel to kAttrCaptions: entry i is the bit for caption i, so both must be reordered together.
const std::array<std::uint32_t, kAttrBoxCount> kAttrBits = {platform::FILE_ATTRIBUTE_READONLY,
                                                            platform::FILE_ATTRIBUTE_HIDDEN,
                                                            platform::FILE_ATTRIBUTE_SYSTEM,
                                                            platform::FILE_ATTRIBUTE_DIRECTORY,
                                                            platform::FILE_ATTRIBUTE_ARCHIVE};

std::string NotFoundText(const std::string& path) { return "Not found:\r\n\r\n" + path; }

platform::FindRecord GetFindData(const std::string& path)
{
    platform::FindRecord record;
    platform::FindFile find;
    if (!find.First(path, record)) {
        // Read before anything else runs, since a later system call could replace the error code.
        const std::uint32_t error = platform::GetLastError();
        record = platform::FindRecord{};
        modDFileInfo::ReportApiError(error);
    }
    record.name = modDFileInfo::TrimAtNull(record.name);
    record.shortName = modDFileInfo::TrimAtNull(record.shortName);
    return record;
}

std::string FormatFileTime(platform::FileTime fileTime, const std::string& dateFormat, const std::string& timeFormat,
                           bool dateOnly)
{
    return listctl::FormatTimeText(fileTime, dateFormat, timeFormat,
                                   dateOnly ? listctl::DateOnly::Yes : listctl::DateOnly::No);
}

// The times always include the clock part; the accessedDateOnly choice affects only the long
// access time in GetGeneralFileInfo.
std::array<std::string, 3> ShortFileTimes(const platform::FindRecord& record)
{
    return {FormatFileTime(record.creationTime, "Short date", "", false),
            FormatFileTime(record.lastWriteTime, "Short date", "", false),
            FormatFileTime(record.lastAccessTime, "Short date", "", false)};
}

// A single "&" would be taken as an access-key mark in the menu: "R&D" becomes "Like 'R&&D'".
std::string LikeCaption(const std::string& name) { return "Like '" + modDFileInfo::ReplaceAll(name, "&", "&&") + "'"; }

namespace {

// Index where the last component begins, ignoring trailing backslashes. For "C:\a\b\" end drops
// from 7 to 6, the search from 5 finds the backslash at 4, and the result is 5. Without a
// separator it is 0.
std::size_t LeafStart(const std::string& path)
{
    std::size_t end = path.size();
    while (end > 0 && path[end - 1] == '\\')
        --end;
    const std::size_t slash = path.rfind('\\', end == 0 ? 0 : end - 1);
    return slash == std::string::npos ? 0 : slash + 1;
}

bool IsRoot(const std::string& path) { return path.size() <= 3 && path.size() >= 2 && path[1] == ':'; }

std::string Upper(const std::string& text) { return QString::fromStdString(text).toUpper().toStdString(); }

} // namespace

std::string NameOfPath(const std::string& path)
{
    if (IsRoot(path))
        return modDFileInfo::AddBackslash(path);
    std::string name = path.substr(LeafStart(path));
    // LeafStart skips trailing backslashes only while searching, so they are still on the
    // substring: "b\" becomes "b".
    while (!name.empty() && name.back() == '\\')
        name.pop_back();
    return name;
}

std::string FolderOfPath(const std::string& path)
{
    if (IsRoot(path))
        return {};
    return path.substr(0, LeafStart(path));
}

std::string WithoutAccessKey(const std::string& caption) { return modDFileInfo::ReplaceAll(caption, "&", ""); }

GeneralFileInfo GetGeneralFileInfo(const std::string& path, const std::string& listedName, const std::string& location,
                                   bool accessedDateOnly)
{
    GeneralFileInfo info;
    const platform::FindRecord record = GetFindData(path);

    platform::ShellFileInfo shell;
    // With SHGFI_USEFILEATTRIBUTES the shell goes by the attributes passed in, not by the file
    // itself, so the record has to be fetched first.
    platform::SHGetFileInfo(path, record.attributes, shell,
                            platform::SHGFI_TYPENAME | platform::SHGFI_DISPLAYNAME | platform::SHGFI_USEFILEATTRIBUTES);
    const std::string displayName = modDFileInfo::TrimAtNull(shell.displayName).substr(0, 260);
    const std::string typeName = modDFileInfo::TrimAtNull(shell.typeName).substr(0, 80);
    // An entry without a separate short name shows its own name in capitals.
    const std::string dosName = record.shortName.empty() ? Upper(record.name) : record.shortName;

    // Lengths decide, not contents: "report" (6) beside a listed "report.txt" (10) shows the
    // label.
    info.displayNameShown = displayName.size() != listedName.size();
    if (info.displayNameShown)
        info.values[kDisplayNameLabel] = displayName;
    info.values[kNameLabel] = listedName;
    info.values[0] = typeName;
    info.values[1] = location;
    info.values[3] = dosName;
    info.values[4] = FormatFileTime(record.creationTime, "Long date", "", false);
    info.values[5] = FormatFileTime(record.lastWriteTime, "Long date", "", false);
    info.values[kAccessedLabel] = FormatFileTime(record.lastAccessTime, "Long date", "", accessedDateOnly);
    info.likeCaption = LikeCaption(listedName);
    info.shortFileTimes = ShortFileTimes(record);
    info.attributes = record.attributes;
    // After a failed lookup the attributes are 0, so the path counts as a file and its size is
    // shown as 0.
    info.sizeShown = (record.attributes & platform::FILE_ATTRIBUTE_DIRECTORY) == 0;
    if (info.sizeShown)
        info.values[kSizeLabel] = listctl::FormatFileSize(static_cast<double>(record.size), listctl::WholeKB::No,
                                                          listctl::WithBytes::Yes);
    return info;
}

} // namespace fileinfo
