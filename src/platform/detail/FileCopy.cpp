// Host copies under temporary names. A file is written to ".vx-XXXXXXXX.tmp" beside its target
// and renamed over it (or into a free name with RENAME_NOREPLACE) only once its data, its size
// check and its attributes are done, so a full disk, a cancel or a vanished source leaves the
// target folder as it was.
#include "platform/detail/FileCopy.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <ftw.h>
#include <random>
#include <sys/xattr.h>
#include <unistd.h>

namespace platform {
namespace {

// Upper bound of one copy round, and so of the data moved between two chances to cancel.
constexpr std::size_t kChunk = 1 << 20;

// The path must contain a slash. "/a/b" gives "/a"; "/a" has its slash at 0 and would give an
// empty string, hence the special case.
std::string ParentOf(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

// Access time is left out, since reading the source for the copy may change it.
bool SameTimes(const struct stat& a, const struct stat& b)
{
    return a.st_size == b.st_size && a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec;
}

// Returns 0 or the errno. Without replace, a name taken in the meantime gives EEXIST and keeps its
// content. On failure the temporary is still there for the caller to remove.
int PlaceTemporary(const std::string& temp, const std::string& target, bool replace)
{
    const int rc = replace ? ::rename(temp.c_str(), target.c_str())
                           : ::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE);
    return rc == 0 ? 0 : errno;
}

// Data through copy_file_range (which lets the file system share or clone blocks), else
// through a buffer.
int CopyData(int from, int to, CopyWork& work)
{
    bool plain = false;
    std::vector<char> buffer;
    for (;;) {
        ssize_t n = -1;
        if (!plain) {
            // The null offsets make the call use and advance both file positions, so when a later
            // round falls back to the buffer it goes on where this one stopped.
            n = ::copy_file_range(from, nullptr, to, nullptr, kChunk, 0);
            if (n < 0 && (errno == EXDEV || errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP)) {
                plain = true;
                continue;
            }
        } else {
            buffer.resize(kChunk);
            n = ::read(from, buffer.data(), buffer.size());
            for (ssize_t done = 0; n > 0 && done < n;) {
                const ssize_t w = ::write(to, buffer.data() + done, static_cast<std::size_t>(n - done));
                if (w < 0 && errno == EINTR)
                    continue;
                // A write of 0 bytes sets no errno, so it is reported as a full disk instead of
                // looping forever.
                if (w <= 0)
                    return w < 0 ? errno : ENOSPC;
                done += w;
            }
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return errno;
        if (n == 0)
            return 0;
        // step gets the bytes of this round, not the total: with full rounds, a file of 2.5 MiB
        // reports 1 MiB, 1 MiB and 512 KiB.
        if (work.step && !work.step(static_cast<std::uint64_t>(n)))
            return ECANCELED;
    }
}

void CopyUserAttributes(int from, int to)
{
    const ssize_t size = ::flistxattr(from, nullptr, 0);
    if (size <= 0)
        return;
    std::string names(static_cast<std::size_t>(size), '\0');
    const ssize_t got = ::flistxattr(from, names.data(), names.size());
    // The list is a run of NUL-terminated names: "user.a" and "user.bc" start at 0 and 7, and the
    // walk ends at 15. An attribute that cannot be read or set is skipped without failing the
    // copy.
    for (std::size_t at = 0; got > 0 && at < static_cast<std::size_t>(got);) {
        const std::string name = names.c_str() + at;
        at += name.size() + 1;
        if (!name.starts_with("user."))
            continue;
        const ssize_t length = ::fgetxattr(from, name.c_str(), nullptr, 0);
        if (length < 0)
            continue;
        std::string value(static_cast<std::size_t>(length), '\0');
        const ssize_t read = ::fgetxattr(from, name.c_str(), value.data(), value.size());
        if (read >= 0)
            ::fsetxattr(to, name.c_str(), value.data(), static_cast<std::size_t>(read), 0);
    }
}

// Owner (when root may give it), mode, user attributes and times, in an order where none
// undoes another: a chown clears set-id bits, so the mode follows it.
void CopyAttributes(int from, int to, const struct stat& st)
{
    if (::geteuid() == 0 && ::fchown(to, st.st_uid, st.st_gid) != 0) {
        // The copy then belongs to root, as any copy by root would.
    }
    // Goes before the mode: access to user attributes follows the permission bits, so a read-only
    // mode such as 0444 could refuse them, while the temporary's first mode lets the owner write.
    CopyUserAttributes(from, to);
    ::fchmod(to, st.st_mode & 07777);
    const struct timespec times[2] = {st.st_atim, st.st_mtim};
    ::futimens(to, times);
}

int CopyFile(const std::string& src, const std::string& target, bool replace, CopyWork& work)
{
    // O_NOFOLLOW refuses a symbolic link that took the file's place after the caller looked at it.
    const int from = ::open(src.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (from < 0)
        return errno;
    struct stat before {};
    ::fstat(from, &before);
    const std::string folder = ParentOf(target);
    std::string temp;
    int to = -1;
    while (to < 0) {
        temp = TemporaryName(folder);
        // O_EXCL makes the random name ours or fails with EEXIST, which draws another. Mode 0600
        // keeps the content private until CopyAttributes sets the source's mode.
        to = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (to < 0 && errno != EEXIST) {
            const int err = errno;
            ::close(from);
            return err;
        }
    }
    int err = CopyData(from, to, work);
    struct stat after {
    }, written{};
    // A source whose size or modification time moved during the copy may have been read half old,
    // half new, so the copy is given up.
    if (err == 0 && (::fstat(from, &after) != 0 || !SameTimes(before, after)))
        err = ESTALE;
    if (err == 0 && (::fstat(to, &written) != 0 || written.st_size != before.st_size))
        err = EIO;
    if (err == 0) {
        CopyAttributes(from, to, before);
        // Flushed after the attributes and before the rename, so the final name does not appear
        // ahead of the synced content.
        if (work.sync && ::fsync(to) != 0)
            err = errno;
    }
    if (::close(to) != 0 && err == 0)
        err = errno;
    ::close(from);
    if (err == 0)
        err = PlaceTemporary(temp, target, replace);
    if (err != 0)
        ::unlink(temp.c_str());
    return err;
}

int CopyLink(const std::string& src, const struct stat& st, const std::string& target, bool replace)
{
    // Some file systems, such as proc, report a link size of 0; 4096 bytes then serve as the
    // buffer. readlink adds no NUL, so its count sets the final length.
    std::string text(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 4096) + 1, '\0');
    const ssize_t n = ::readlink(src.c_str(), text.data(), text.size());
    if (n < 0)
        return errno;
    text.resize(static_cast<std::size_t>(n));
    std::string temp;
    for (;;) {
        temp = TemporaryName(ParentOf(target));
        if (::symlink(text.c_str(), temp.c_str()) == 0)
            break;
        if (errno != EEXIST)
            return errno;
    }
    if (::geteuid() == 0 && ::lchown(temp.c_str(), st.st_uid, st.st_gid) != 0) {
        // Kept as root's link.
    }
    // AT_SYMLINK_NOFOLLOW sets the times of the link itself, not of the file it points to.
    const struct timespec times[2] = {st.st_atim, st.st_mtim};
    ::utimensat(AT_FDCWD, temp.c_str(), times, AT_SYMLINK_NOFOLLOW);
    const int err = PlaceTemporary(temp, target, replace);
    if (err != 0)
        ::unlink(temp.c_str());
    return err;
}

int FillFolder(const std::string& src, const std::string& folder, CopyWork& work)
{
    DIR* dir = ::opendir(src.c_str());
    if (!dir)
        return errno;
    int err = 0;
    errno = 0;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        // A step of 0 bytes lets a cancel through between entries, even where a folder holds
        // nothing but links or empty files.
        if (work.step && !work.step(0)) {
            err = ECANCELED;
            break;
        }
        struct stat child {};
        const std::string childPath = src + "/" + name;
        if (::lstat(childPath.c_str(), &child) != 0) {
            if (errno == ENOENT)
                continue; // gone since the folder was read: nothing of it to keep
            err = errno;
            break;
        }
        // Recursion passes back through CopyItem. The folder being filled is our own temporary, so
        // no child has anything to replace.
        if ((err = CopyItem(childPath, child, folder + "/" + name, false, work)) != 0)
            break;
        errno = 0;
    }
    if (err == 0 && errno != 0)
        err = errno;
    ::closedir(dir);
    return err;
}

int CopyFolder(const std::string& src, const struct stat& st, const std::string& target, CopyWork& work)
{
    std::string temp;
    for (;;) {
        temp = TemporaryName(ParentOf(target));
        // Mode 0700 lets the folder be filled even when the source's own mode, say 0555, forbids
        // writing; CopyAttributes sets that mode afterwards, and the times too, which adding
        // entries would have changed.
        if (::mkdir(temp.c_str(), 0700) == 0)
            break;
        if (errno != EEXIST)
            return errno;
    }
    int err = FillFolder(src, temp, work);
    if (err == 0) {
        const int from = ::open(src.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        const int to = ::open(temp.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (from >= 0 && to >= 0)
            CopyAttributes(from, to, st);
        if (from >= 0)
            ::close(from);
        if (to >= 0)
            ::close(to);
        err = PlaceTemporary(temp, target, false);
    }
    if (err != 0)
        RemoveOwnTree(temp);
    return err;
}

// nftw hands its callback no context pointer, so the sum travels through this variable; ItemBytes
// resets it before each walk.
thread_local std::uint64_t t_bytes = 0;
int CountBytes(const char*, const struct stat* st, int type, struct FTW*)
{
    if (type == FTW_F && S_ISREG(st->st_mode))
        t_bytes += static_cast<std::uint64_t>(st->st_size);
    return 0;
}

int RemoveEntry(const char* path, const struct stat*, int, struct FTW*)
{
    ::remove(path);
    return 0;
}

} // namespace

std::string TemporaryName(const std::string& folder)
{
    // One generator per thread needs no lock. The value 0x1A2B3C4D gives ".vx-1a2b3c4d.tmp"; the
    // name may already exist, so callers create it exclusively and retry.
    static thread_local std::mt19937 random{std::random_device{}()};
    static const char kHex[] = "0123456789abcdef";
    std::string name = (folder == "/" ? std::string() : folder) + "/.vx-";
    const std::uint32_t value = random();
    for (int shift = 28; shift >= 0; shift -= 4)
        name += kHex[(value >> shift) & 15];
    return name + ".tmp";
}

int CopyItem(const std::string& src, const struct stat& st, const std::string& target, bool replace, CopyWork& work)
{
    int err = 0;
    if (S_ISREG(st.st_mode))
        err = CopyFile(src, target, replace, work);
    else if (S_ISLNK(st.st_mode))
        err = CopyLink(src, st, target, replace);
    else if (S_ISDIR(st.st_mode))
        err = replace ? EISDIR : CopyFolder(src, st, target, work);
    else
        err = ENOTSUP;
    // A folder's children were added during its own copy, so they stand before it in the list, the
    // order RemoveCopiedSources needs.
    if (err == 0)
        work.copied.push_back(src);
    return err;
}

std::uint64_t ItemBytes(const std::string& path)
{
    t_bytes = 0;
    ::nftw(path.c_str(), CountBytes, 32, FTW_PHYS);
    return t_bytes;
}

int RemoveCopiedSources(const std::vector<std::string>& copied)
{
    int first = 0;
    for (const std::string& path : copied) {
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0)
            continue;
        // rmdir takes nothing but an empty folder, so one that still holds an uncopied entry stays
        // and its error is returned. Later paths are still tried after a failure.
        const int rc = S_ISDIR(st.st_mode) ? ::rmdir(path.c_str()) : ::unlink(path.c_str());
        if (rc != 0 && errno != ENOENT && first == 0)
            first = errno;
    }
    return first;
}

// FTW_DEPTH visits a folder's contents before the folder, which remove needs; FTW_PHYS removes
// links without entering what they point to.
void RemoveOwnTree(const std::string& path) { ::nftw(path.c_str(), RemoveEntry, 32, FTW_DEPTH | FTW_PHYS); }

} // namespace platform
