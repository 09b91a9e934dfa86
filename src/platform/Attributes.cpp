/*
 * Translates between Windows attribute bits and what the host keeps: mode bits, a leading dot in
 * the name and a DOS record in an extended attribute. Reading resolves the path and returns the
 * bits of a filled FindRecord. Writing stats the file, decides whether a record is needed, writes
 * it while the owner may write, and sets the final mode last. Failures leave their reason in the
 * last error, and a failed final step is rolled back.
 */
#include "FileSystem.h"
#include "detail/FileRecord.h"
#include "detail/HostPath.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>

namespace platform {

namespace detail {

// The names "." and ".." stand for folders, not hidden items. An empty name, which
// GetFileAttributes passes for a drive root, is not hidden either.
bool IsDotHidden(std::string_view name) { return !name.empty() && name[0] == '.' && name != "." && name != ".."; }

// The mode decides directory and read-only, the name or the record decides hidden, and the record
// decides system and archive. A regular file ".x" with mode 0444 and no record gives READONLY |
// HIDDEN | ARCHIVE, 0x23.
std::uint32_t ComposeAttributes(std::uint32_t mode, std::string_view hiddenName, const DosInfo* dos)
{
    const bool isDir = S_ISDIR(mode);
    std::uint32_t a = 0;
    if (isDir)
        a |= FILE_ATTRIBUTE_DIRECTORY;
    // Only the owner's write bit counts: 0464 is read-only although the group may write.
    if (!(mode & S_IWUSR))
        a |= FILE_ATTRIBUTE_READONLY;
    if (IsDotHidden(hiddenName))
        a |= FILE_ATTRIBUTE_HIDDEN;
    if (dos) {
        // Other stored bits are masked out, so a stale read-only or directory bit cannot
        // contradict the mode. The OR means a record can hide a plain name but cannot unhide a dot
        // name.
        a |= dos->attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE);
    } else if (!isDir) {
        a |= FILE_ATTRIBUTE_ARCHIVE; // never backed up, as far as anyone has recorded
    }
    // NORMAL is valid only alone, so it appears just when no other bit is set.
    return a ? a : FILE_ATTRIBUTE_NORMAL;
}

} // namespace detail

namespace {

constexpr std::uint32_t kHidden = FILE_ATTRIBUTE_HIDDEN;
constexpr std::uint32_t kArchive = FILE_ATTRIBUTE_ARCHIVE;
constexpr std::uint32_t kNone = 0;

bool HostNameIsDotHidden(const std::string& host) { return detail::IsDotHidden(detail::HostLeafName(host)); }

// The stat result is the state before any change; Undo takes the mode to restore from it.
struct Target {
    std::string host;
    struct stat st {};
    bool isDir = false;
};

// Resolves and stats a path for the by-path services; false with the last error set.
bool Locate(const std::string& windowsPath, Target& t)
{
    if (const auto err = detail::ResolveForFileAccess(windowsPath, t.host)) {
        SetLastError(err);
        return false;
    }
    if (stat(t.host.c_str(), &t.st) != 0) {
        // Saved at once, because the calls below may change errno.
        const int err = errno;
        SetLastError(err == ENOENT ? detail::MissingPathError(windowsPath, t.host) : ErrorFromErrno(err));
        return false;
    }
    t.isDir = S_ISDIR(t.st.st_mode);
    return true;
}

// Restores what SetFileAttributes changed before a later step failed.
void Undo(const Target& t, bool hadBlob, const std::string& oldBlob, bool wroteBlob)
{
    // The record goes back before the mode, since the restored mode may take away the write access
    // that the record needs.
    if (wroteBlob)
        detail::WriteDosAttribBlob(t.host, hadBlob ? oldBlob : std::string());
    chmod(t.host.c_str(), t.st.st_mode & 07777);
}

} // namespace

std::uint32_t GetFileAttributes(const std::string& windowsPath)
{
    std::string host;
    if (const auto err = detail::ResolveForFileAccess(windowsPath, host)) {
        SetLastError(err);
        return INVALID_FILE_ATTRIBUTES;
    }
    FindRecord record;
    const Drive* drive = detail::DriveOfPath(windowsPath);
    // Without this test a drive mapped to a folder such as "/srv/.disk" would show its root as
    // hidden.
    const bool isRoot = drive && drive->hostRoot == host; // a drive root is never dot-hidden
    const std::string_view leaf = isRoot ? std::string_view() : detail::HostLeafName(host);
    if (const int err = detail::FillRecordAt(AT_FDCWD, {}, host.c_str(), leaf, record)) {
        SetLastError(err == ENOENT ? detail::MissingPathError(windowsPath, host) : ErrorFromErrno(err));
        return INVALID_FILE_ATTRIBUTES;
    }
    return record.attributes;
}

bool SetFileAttributes(const std::string& windowsPath, std::uint32_t attributes)
{
    Target t;
    if (!Locate(windowsPath, t))
        return false;
    const std::uint32_t kStored = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE;
    const std::uint32_t wanted = attributes & kStored;
    const bool dotName = HostNameIsDotHidden(t.host);
    // What the file shows without a record. Asking for ARCHIVE on "a.txt" matches this default and
    // touches only the mode; asking for no bits differs from it, so a record is written.
    const std::uint32_t byDefault = (dotName ? kHidden : kNone) | (t.isDir ? kNone : kArchive);

    std::string oldBlob;
    const bool hadBlob = detail::ReadDosAttribBlob(t.host, oldBlob);
    // A leading dot hides the file whatever is stored, so only the other bits need the xattr.
    const bool needBlob = hadBlob || ((wanted | (dotName ? kHidden : kNone)) != byDefault);

    const bool readOnly = attributes & FILE_ATTRIBUTE_READONLY;
    const mode_t oldMode = t.st.st_mode & 07777;
    // Setting read-only drops all three write bits, but clearing it returns only the owner's: 0664
    // becomes 0444 and then 0644.
    const mode_t newMode = readOnly ? (oldMode & ~mode_t(0222)) : ((oldMode & S_IWUSR) ? oldMode : (oldMode | S_IWUSR));
    bool wroteBlob = false;
    if (needBlob) {
        detail::DosInfo info;
        detail::DosInfo old;
        // The record also holds the creation time, so rewriting it must carry the old value over;
        // without a readable record the current times supply it.
        if (hadBlob && detail::DecodeDosAttrib(oldBlob, old))
            info.creationTime = old.creationTime;
        else
            GetFileTimes(windowsPath, &info.creationTime, nullptr, nullptr);
        info.attributes = wanted;
        if (readOnly)
            info.attributes |= FILE_ATTRIBUTE_READONLY;
        if (t.isDir)
            info.attributes |= FILE_ATTRIBUTE_DIRECTORY;
        // The kernel wants write access for user xattrs, so a read-only file is opened up
        // for the moment of the write and closed again below.
        if (!(oldMode & S_IWUSR) && chmod(t.host.c_str(), oldMode | S_IWUSR) != 0) {
            SetLastError(ErrorFromErrno(errno));
            return false;
        }
        // The file may have been opened up just above, so a failed write puts the old mode back
        // before reporting.
        if (const int err = detail::WriteDosAttribBlob(t.host, detail::EncodeDosAttrib(info))) {
            chmod(t.host.c_str(), oldMode);
            SetLastError(err == ENOTSUP ? ERROR_NOT_SUPPORTED : ErrorFromErrno(err));
            return false;
        }
        wroteBlob = true;
    }
    // A written record forces the chmod even when the modes are equal: a 0444 file that stays
    // read-only is at 0644 here.
    if (newMode != oldMode || wroteBlob) {
        if (chmod(t.host.c_str(), newMode) != 0) {
            const int err = errno;
            Undo(t, hadBlob, oldBlob, wroteBlob);
            SetLastError(ErrorFromErrno(err));
            return false;
        }
    }
    SetLastError(ERROR_SUCCESS);
    return true;
}

} // namespace platform
