#include "FileRecord.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>

namespace platform::detail {

namespace {

constexpr unsigned kWanted = STATX_BASIC_STATS | STATX_BTIME;

FileTime ToFileTime(const struct statx_timestamp& ts)
{
    constexpr std::int64_t kEpochDelta = 11644473600LL; // seconds from 1601 to 1970
    const std::int64_t seconds = ts.tv_sec + kEpochDelta;
    if (seconds < 0)
        return 0;
    return static_cast<FileTime>(seconds) * 10000000u + ts.tv_nsec / 100;
}

} // namespace

int FillRecordAt(int dirFd, std::string_view dirPath, const char* name, std::string_view hiddenName, FindRecord& record,
                 bool* noDosAttrib)
{
    struct statx own;
    if (statx(dirFd, name, AT_SYMLINK_NOFOLLOW | AT_STATX_SYNC_AS_STAT, kWanted, &own) != 0)
        return errno;
    const struct statx* st = &own;
    struct statx target;
    record.isLink = S_ISLNK(own.stx_mode);
    bool dangling = false;
    if (record.isLink) {
        if (statx(dirFd, name, AT_STATX_SYNC_AS_STAT, kWanted, &target) == 0)
            st = &target;
        else
            dangling = true;
    }
    DosInfo dos;
    bool hasDos = false;
    if (!dangling && !(noDosAttrib && *noDosAttrib)) {
        const DosAttribRead read = ReadDosAttribAt(dirFd, dirPath, name, dos);
        hasDos = read == DosAttribRead::Found;
        if (noDosAttrib && read == DosAttribRead::Unsupported)
            *noDosAttrib = true;
    }
    // A dangling link has nothing to follow: it is shown as an empty file.
    const std::uint32_t mode = dangling ? (S_IFREG | (own.stx_mode & 07777) | S_IWUSR) : st->stx_mode;
    record.attributes = ComposeAttributes(mode, hiddenName, hasDos ? &dos : nullptr);
    record.size = (dangling || S_ISDIR(mode)) ? 0 : st->stx_size;
    // Some file systems (overlay stacks over images, for one) answer a birth time of exactly
    // the Unix epoch when they keep none; no file was really created at that instant.
    const bool realBirth = (st->stx_mask & STATX_BTIME) && (st->stx_btime.tv_sec != 0 || st->stx_btime.tv_nsec != 0);
    record.creationTime = realBirth ? ToFileTime(st->stx_btime) : 0;
    if (!record.creationTime && hasDos)
        record.creationTime = dos.creationTime; // kept there by Samba or by an earlier copy
    record.lastAccessTime = ToFileTime(st->stx_atime);
    record.lastWriteTime = ToFileTime(st->stx_mtime);
    record.shortName.clear();
    record.volumeId = (static_cast<std::uint64_t>(st->stx_dev_major) << 32) | st->stx_dev_minor;
    record.fileId = st->stx_ino;
    return 0;
}

} // namespace platform::detail
