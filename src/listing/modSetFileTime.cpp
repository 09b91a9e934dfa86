/*
 * Takes a file's times in one call and puts the last-access time back in a later one, so both
 * calls need the same SavedFileTimes, saving first.
 */
#include "listing/modSetFileTime.h"

#include "platform/FileSystem.h"

namespace modSetFileTime {

bool KeepFileTimes(const std::string& path, bool restore, SavedFileTimes& saved)
{
    if (!restore) {
        saved.valid = platform::GetFileTimes(path, &saved.creation, &saved.lastAccess, &saved.lastWrite);
        return saved.valid;
    }
    if (!saved.valid)
        return false;
    platform::FileTime access = 0;
    if (!platform::GetFileTimes(path, nullptr, &access, nullptr))
        return false;
    // An unmoved access time counts as success without a write.
    if (access == saved.lastAccess)
        return true;
    return platform::SetFileTimes(path, nullptr, &saved.lastAccess, nullptr);
}

} // namespace modSetFileTime
