#pragma once
// How one host file becomes a find record: the attribute rules and the times. Used by the
// enumeration (relative to a directory descriptor) and by the by-path services alike, so a
// file shows the same attributes wherever it is asked for.
#include "../WinTypes.h"
#include "DosAttrib.h"

#include <string_view>
#include <sys/stat.h>

namespace platform::detail {

// The DOS attributes of a file. mode is the followed file's mode; hiddenName is the name the
// dot rule applies to (empty for "." and ".." and drive roots); dos is the stored attribute
// or null. Read-only comes from the owner's write bit only, directory from the type.
std::uint32_t ComposeAttributes(std::uint32_t mode, std::string_view hiddenName, const DosInfo* dos);

// Whether the dot rule applies to a name: a leading "." except the entries "." and "..".
bool IsDotHidden(std::string_view name);

// Fills every field of record except name from the entry name in dirFd (AT_FDCWD with a
// whole host path works too). A link is not followed for isLink, followed for type, size,
// times and attributes; a dangling link reads as a file of size 0 with the link's own times.
// hiddenName: see ComposeAttributes. noDosAttrib, when given, is set once the file system turns
// out to keep no user attributes, and skips the read while set (a listing asks once per folder).
// Returns 0 or the errno of the failed lookup.
int FillRecordAt(int dirFd, std::string_view dirPath, const char* name, std::string_view hiddenName, FindRecord& record,
                 bool* noDosAttrib = nullptr);

// FillRecordAt in two steps, for a caller that decides between them whether the stored
// attribute must be read at all. What the lookups of one entry found:
struct EntryStat {
    struct statx followed; // the entry, or a link's target
    std::uint32_t ownMode = 0;
    bool isLink = false;
    bool dangling = false; // a link whose target is missing: it has no attribute to read
};
// The lookups; 0 or the errno of the failed one.
int StatEntryAt(int dirFd, const char* name, EntryStat& stat);
// The record from the lookups and the stored attribute (null when there is none); every field
// but name.
void ComposeRecord(const EntryStat& stat, std::string_view hiddenName, const DosInfo* dos, FindRecord& record);

} // namespace platform::detail
