#pragma once
// The DOS attributes Samba keeps in the extended attribute "user.DOSATTRIB".
#include "../WinTypes.h"

#include <string>
#include <string_view>

namespace platform::detail {

inline constexpr const char* kDosAttribName = "user.DOSATTRIB";

struct DosInfo {
    std::uint32_t attributes = 0;
    FileTime creationTime = 0; // 0 when the blob holds none
};

// Every form Samba has written: the bare hex text ("0x22", with or without its NUL) and the
// NDR blobs of versions 1 to 5 (a NUL-terminated hex text, version, level, then the record).
// False for anything else, which callers treat as "no stored attributes".
bool DecodeDosAttrib(std::string_view blob, DosInfo& info);

// The blob current Samba writes: version 5, an empty hex text, valid flags "attributes" plus
// "creation time" when one is known.
std::string EncodeDosAttrib(const DosInfo& info);

// Result of reading the attribute of one file.
enum class DosAttribRead { Found, Absent, Unsupported };

// Reads and decodes the attribute of the entry name in the folder dirFd (links followed).
// dirPath is that folder's host path, used when the kernel cannot read relative to dirFd.
// With dirFd AT_FDCWD, name is a whole host path and dirPath is ignored. Unsupported: the
// file system keeps no user attributes at all.
DosAttribRead ReadDosAttribAt(int dirFd, std::string_view dirPath, const char* name, DosInfo& info);

// The raw attribute of a host path: true and the bytes when present.
bool ReadDosAttribBlob(const std::string& hostPath, std::string& blob);
// Writes or removes (empty blob) the raw attribute; 0 or the errno of the failure.
int WriteDosAttribBlob(const std::string& hostPath, const std::string& blob);

} // namespace platform::detail
