#include "ProfileFile.h"

#include "HostPath.h"
#include "platform/WinTypes.h"

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <unistd.h>

namespace platform::detail {

namespace {

// ERROR_SUCCESS for 0, else the last-error code of the errno value.
std::uint32_t ErrorOf(int err) { return ErrorFromErrno(err); }

bool ReadAll(int fd, std::string& bytes, int& err)
{
    char buffer[16384];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            err = errno;
            return false;
        }
        if (n == 0)
            return true;
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
}

bool WriteAll(int fd, const std::string& bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = EIO;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

mode_t NewFileMode()
{
    static const mode_t mode = [] {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        return static_cast<mode_t>(0666 & ~mask);
    }();
    return mode;
}

// The path at the end of the chain of links that starts at hostPath (hostPath itself when it
// is no link). A link whose target is missing gives that target, which a write then creates.
bool FollowLinks(const std::string& hostPath, std::string& target, int& err)
{
    target = hostPath;
    for (int hops = 0; hops < 40; ++hops) {
        char buffer[PATH_MAX];
        const ssize_t n = ::readlink(target.c_str(), buffer, sizeof buffer);
        if (n < 0)
            return true; // not a link, or not there
        if (static_cast<std::size_t>(n) == sizeof buffer) {
            err = ENAMETOOLONG;
            return false;
        }
        const std::string link(buffer, static_cast<std::size_t>(n));
        if (link[0] == '/') {
            target = link;
        } else {
            const std::string parent = HostParent(target);
            target = (parent == "/" ? "/" : parent + "/") + link;
        }
    }
    err = ELOOP;
    return false;
}

// Rewrites the file itself: the new bytes over the old ones, then cut to their length. Not
// atomic, which is why it is only the fallback.
int WriteInPlace(const std::string& target, const std::string& bytes, bool regular)
{
    const int fd = ::open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        return errno;
    int err = 0;
    if (!WriteAll(fd, bytes) ||
        (regular && (::ftruncate(fd, static_cast<off_t>(bytes.size())) != 0 || ::fsync(fd) != 0)))
        err = errno;
    if (::close(fd) != 0 && err == 0)
        err = errno;
    return err;
}

bool IsPermissionError(int err) { return err == EACCES || err == EPERM; }

// Writes the bytes to a temporary file beside target and renames it over target. EACCES or
// EPERM when the folder takes no new file (the caller then writes in place).
int ReplaceAtomically(const std::string& target, const std::string& bytes, const struct stat* old)
{
    const auto slash = target.rfind('/');
    std::string temp = target.substr(0, slash + 1) + "." + target.substr(slash + 1) + ".XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0)
        return errno;
    if (old && (old->st_uid != ::geteuid() || old->st_gid != ::getegid()))
        (void)!::fchown(fd, old->st_uid, old->st_gid); // best effort: only root may give files away
    const mode_t mode = old ? (old->st_mode & 07777) : NewFileMode();
    int err = 0;
    if (::fchmod(fd, mode) != 0 || !WriteAll(fd, bytes) || ::fsync(fd) != 0)
        err = errno;
    if (::close(fd) != 0 && err == 0)
        err = errno;
    if (err == 0 && ::rename(temp.c_str(), target.c_str()) != 0)
        err = errno;
    if (err != 0)
        ::unlink(temp.c_str());
    return err;
}

} // namespace

ProfileFileRead ReadProfileFile(const std::string& hostPath)
{
    ProfileFileRead result;
    if (::stat(hostPath.c_str(), &result.st) != 0) {
        const int err = errno;
        if (err != ENOENT && err != ENOTDIR) {
            result.kind = ProfileFileKind::Unreadable;
            result.error = ErrorOf(err);
        }
        return result;
    }
    if (!S_ISREG(result.st.st_mode)) {
        result.kind = ProfileFileKind::NotPlain;
        return result;
    }
    int err = 0;
    const int fd = ::open(hostPath.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    const bool read = fd >= 0 ? ReadAll(fd, result.bytes, err) : (err = errno, false);
    if (fd >= 0)
        ::close(fd);
    if (!read) {
        result.kind = ProfileFileKind::Unreadable;
        result.error = ErrorOf(err);
        result.bytes.clear();
        return result;
    }
    result.kind = ProfileFileKind::Plain;
    return result;
}

std::uint32_t WriteProfileFile(const std::string& hostPath, const std::string& bytes)
{
    std::string target;
    int err = 0;
    if (!FollowLinks(hostPath, target, err))
        return ErrorOf(err);
    struct stat st {};
    if (::stat(target.c_str(), &st) != 0) {
        if (errno != ENOENT)
            return ErrorOf(errno);
        // A new file: its folder missing is a missing path, as Windows says it.
        err = ReplaceAtomically(target, bytes, nullptr);
        return err == ENOENT ? ERROR_PATH_NOT_FOUND : ErrorOf(err);
    }
    if (S_ISCHR(st.st_mode))
        return ErrorOf(WriteInPlace(target, bytes, false));
    if (!S_ISREG(st.st_mode))
        return ERROR_ACCESS_DENIED;
    if (!(st.st_mode & S_IWUSR) || ::access(target.c_str(), W_OK) != 0)
        return ERROR_ACCESS_DENIED;
    if (st.st_nlink > 1)
        return ErrorOf(WriteInPlace(target, bytes, true));
    err = ReplaceAtomically(target, bytes, &st);
    if (IsPermissionError(err))
        err = WriteInPlace(target, bytes, true);
    return ErrorOf(err);
}

} // namespace platform::detail
