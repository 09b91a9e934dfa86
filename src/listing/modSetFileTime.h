#pragma once
// modSetFileTime: keeping a file's times across a read. The content search reads files it only
// looks at; where the host could not open a file without updating its last-access time, the
// search remembers the times before reading and puts the last-access time back afterwards.
// Nothing else is written: not the last-write time, not the creation time, not the attributes,
// so a read-only file is never made writable, not even for a moment.
#include "platform/WinTypes.h"

#include <string>

namespace modSetFileTime {

struct SavedFileTimes {
    platform::FileTime creation = 0;
    platform::FileTime lastAccess = 0;
    platform::FileTime lastWrite = 0;
    bool valid = false;
};

// restore false: reads the file's three times into saved (valid says whether that worked).
// restore true: when saved is valid and the file's last-access time now differs from the saved
// one, sets it back. False when a time could not be read or written.
bool KeepFileTimes(const std::string& path, bool restore, SavedFileTimes& saved);

} // namespace modSetFileTime
