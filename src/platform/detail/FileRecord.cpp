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

int StatEntryAt(int dirFd, const char* name, EntryStat& stat)
{
    if (statx(dirFd, name, AT_SYMLINK_NOFOLLOW | AT_STATX_SYNC_AS_STAT, kWanted, &stat.followed) != 0)
        return errno;
    stat.ownMode = stat.followed.stx_mode;
    stat.isLink = S_ISLNK(stat.ownMode);
    stat.dangling = false;
    if (stat.isLink) {
        struct statx target;
        if (statx(dirFd, name, AT_STATX_SYNC_AS_STAT, kWanted, &target) == 0)
            stat.followed = target;
        else
            stat.dangling = true;
    }
    return 0;
}

void ComposeRecord(const EntryStat& stat, std::string_view hiddenName, const DosInfo* dos, FindRecord& record)
{
    const struct statx* st = &stat.followed;
    record.isLink = stat.isLink;
    // A dangling link has nothing to follow: it is shown as an empty file.
    const std::uint32_t mode = stat.dangling ? (S_IFREG | (stat.ownMode & 07777) | S_IWUSR) : st->stx_mode;
    record.attributes = ComposeAttributes(mode, hiddenName, dos);
    record.size = (stat.dangling || S_ISDIR(mode)) ? 0 : st->stx_size;
    // Some file systems (overlay stacks over images, for one) answer a birth time of exactly
    // the Unix epoch when they keep none; no file was really created at that instant.
    const bool realBirth = (st->stx_mask & STATX_BTIME) && (st->stx_btime.tv_sec != 0 || st->stx_btime.tv_nsec != 0);
    record.creationTime = realBirth ? ToFileTime(st->stx_btime) : 0;
    if (!record.creationTime && dos)
        record.creationTime = dos->creationTime; // kept there by Samba or by an earlier copy
    record.lastAccessTime = ToFileTime(st->stx_atime);
    record.lastWriteTime = ToFileTime(st->stx_mtime);
    record.shortName.clear();
    record.volumeId = (static_cast<std::uint64_t>(st->stx_dev_major) << 32) | st->stx_dev_minor;
    record.fileId = st->stx_ino;
}

int FillRecordAt(int dirFd, std::string_view dirPath, const char* name, std::string_view hiddenName, FindRecord& record,
                 bool* noDosAttrib)
{
    EntryStat stat;
    if (const int err = StatEntryAt(dirFd, name, stat))
        return err;
    DosInfo dos;
    bool hasDos = false;
    if (!stat.dangling && !(noDosAttrib && *noDosAttrib)) {
        const DosAttribRead read = ReadDosAttribAt(dirFd, dirPath, name, dos);
        hasDos = read == DosAttribRead::Found;
        if (noDosAttrib && read == DosAttribRead::Unsupported)
            *noDosAttrib = true;
    }
    ComposeRecord(stat, hiddenName, hasDos ? &dos : nullptr, record);
    return 0;
}

} // namespace platform::detail
