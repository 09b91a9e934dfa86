// Copy and move. A move within a file system is a rename; across file systems it is a copy
// whose sizes are checked, after which only the items copied whole are removed from the
// source. A conflict asks first; a replaced file is swapped in by one rename when its copy is
// whole, so the old one survives every failure.
#include "platform/detail/FileOperationParts.h"

#include "platform/Drives.h"
#include "platform/WinTypes.h"
#include "platform/detail/FileCopy.h"
#include "platform/detail/FileOpRun.h"
#include "platform/detail/HostPath.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

// One item in both spellings: host goes to the system calls, windows to the boxes and questions.
// An empty host means that no path was resolved or, for a target, that none was chosen.
struct Item {
    std::string host;
    std::string windows;
};

// The folder's spellings must come without a trailing separator: "" and "C:" give "/a" and "C:\a".
Item Child(const Item& folder, const std::string& hostName)
{
    return {folder.host + "/" + hostName, folder.windows + "\\" + hostName};
}

// Without a slash, npos + 1 wraps to 0 and the whole string is the leaf.
std::string HostLeaf(const std::string& host) { return host.substr(host.find_last_of('/') + 1); }

// realpath fails for a path that does not exist; the text then stays as written. The buffer it
// allocates must be freed here.
std::string Resolved(const std::string& host)
{
    char* path = ::realpath(host.c_str(), nullptr);
    if (!path)
        return host;
    std::string text = path;
    std::free(path);
    return text;
}

// True when folder (resolved) is src itself or lies inside it.
bool InsideOf(const std::string& folder, const std::string& src)
{
    // The added slash keeps siblings apart: "/a/bc/" does not start with "/a/b/", while "/a/b/"
    // itself does.
    const std::string inner = Resolved(folder) + "/";
    const std::string outer = Resolved(src) + "/";
    return inner.starts_with(outer);
}

// Creates missing parents first, by recursion. On false, errno holds the reason, which the caller
// reports.
bool MakeFolders(const std::string& host)
{
    struct stat st {};
    // stat succeeded and left no error, so ENOTDIR is set by hand when a non-folder holds the
    // name.
    if (::stat(host.c_str(), &st) == 0)
        return S_ISDIR(st.st_mode) || (errno = ENOTDIR, false);
    const std::size_t slash = host.find_last_of('/');
    if (slash != std::string::npos && slash > 0 && !MakeFolders(host.substr(0, slash)))
        return false;
    return ::mkdir(host.c_str(), 0777) == 0 || errno == EEXIST;
}

// Carries out one source at a time. item() checks it and asks, then either place() transfers it
// whole or merge() sends each child back through item(), so conflicts deep in a tree meet the same
// checks. Failures go to the run, not to the caller.
class Transfer {
public:
    Transfer(FileOperationRun& run, bool move) : m_run(run), m_move(move) {}

    void item(const Item& src, const Item& target)
    {
        if (m_run.cancelled())
            return;
        m_run.setItem(src.windows);
        struct stat from {};
        // lstat looks at a symbolic link itself, so a dangling link can still be transferred.
        if (::lstat(src.host.c_str(), &from) != 0)
            return m_run.failErrno(src.windows, errno);
        struct stat there {};
        const bool exists = ::lstat(target.host.c_str(), &there) == 0;
        // Device and inode identify an item under any spelling; this must precede the replace
        // question, or a file could be replaced by itself.
        if (exists && there.st_dev == from.st_dev && there.st_ino == from.st_ino)
            return m_run.fail(src.windows, DE_SAMEFILE, "The source and destination file names are the same.");
        // The target may not exist yet, so its parent is tested: "/a" into "/a/b" has the target
        // "/a/b/a", whose parent lies inside "/a".
        if (S_ISDIR(from.st_mode) && InsideOf(target.host.substr(0, target.host.find_last_of('/')), src.host))
            return m_run.fail(src.windows, DE_DESTSUBTREE,
                              "The destination folder is a subfolder of the source folder.");
        if (exists && S_ISDIR(from.st_mode) && S_ISDIR(there.st_mode)) {
            if (m_run.askGoAhead(FileQuestionKind::MergeFolder, target.windows))
                merge(src, target);
            return;
        }
        if (exists && (S_ISDIR(from.st_mode) || S_ISDIR(there.st_mode)))
            return m_run.fail(src.windows, ERROR_ALREADY_EXISTS,
                              "A file or folder with the name you specified already exists.");
        if (exists && !m_run.askGoAhead(FileQuestionKind::ReplaceFile, target.windows))
            return;
        place(src, from, target, exists);
    }

private:
    void merge(const Item& src, const Item& target)
    {
        DIR* dir = ::opendir(src.host.c_str());
        if (!dir)
            return m_run.failErrno(src.windows, errno);
        // Names are gathered before any child is handled, because a move takes entries out of the
        // folder being read.
        std::vector<std::string> names;
        while (const dirent* entry = ::readdir(dir)) {
            const std::string name = entry->d_name;
            if (name != "." && name != "..")
                names.push_back(name);
        }
        ::closedir(dir);
        for (const std::string& name : names)
            item(Child(src, name), Child(target, name));
        if (m_move && !m_run.cancelled())
            ::rmdir(src.host.c_str()); // stays when an item in it was kept (No, a failure)
    }

    void place(const Item& src, const struct stat& from, const Item& target, bool replace)
    {
        if (m_move) {
            // Without consent to replace, RENAME_NOREPLACE makes a name taken since the check fail
            // instead of being overwritten.
            const int rc = replace ? ::rename(src.host.c_str(), target.host.c_str())
                                   : ::renameat2(AT_FDCWD, src.host.c_str(), AT_FDCWD, target.host.c_str(),
                                                 RENAME_NOREPLACE);
            if (rc == 0) {
                // Measured at the target, since the source name is gone after the rename.
                m_run.step(ItemBytes(target.host));
                return;
            }
            // EXDEV means two file systems, where only a copy can work; other errors end here.
            if (errno != EXDEV)
                return m_run.failErrno(src.windows, errno);
        }
        CopyWork work;
        // Set where an original disappears afterwards: a move's source or the replaced file.
        work.sync = m_move || replace;
        work.step = [this](std::uint64_t bytes) { return m_run.step(bytes); };
        const int err = CopyItem(src.host, from, target.host, replace, work);
        // Tested before other errors, so a cancelled copy is not reported as a failure.
        if (err == ECANCELED || m_run.cancelled())
            return m_run.cancel();
        if (err != 0)
            return m_run.failErrno(src.windows, err);
        if (m_move) {
            if (const int left = RemoveCopiedSources(work.copied))
                m_run.fail(src.windows, static_cast<int>(ErrorFromErrno(left)),
                           "It was copied, but the original could not be removed: " + SystemText(ErrorFromErrno(left)));
        }
    }

    FileOperationRun& m_run;
    bool m_move;
};

// Where the sources go: into a folder (then target is empty) or, for one source and a
// destination that is no folder, to that name. False after the error box.
bool ResolveDestination(FileOperationRun& run, std::string to, std::size_t sourceCount, Item& folder, Item& target)
{
    bool intoFolder = false;
    if (to.ends_with("\\*.*")) {
        // Cuts the four characters of "\*.*": "C:\new\*.*" becomes "C:\new".
        to.resize(to.size() - 4);
        intoFolder = true;
    }
    // The length limit keeps the backslash of "C:\".
    while (to.size() > 3 && to.back() == '\\')
        to.pop_back();
    std::string host;
    if (!ToHostPath(to, host)) {
        run.fail(to, static_cast<int>(ERROR_PATH_NOT_FOUND), SystemText(ERROR_PATH_NOT_FOUND));
        return false;
    }
    while (host.size() > 1 && host.back() == '/')
        host.pop_back();
    struct stat st {};
    const bool isFolder = ::stat(host.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
    // One source to a missing "C:\b" takes that name; two sources make it a folder.
    if (!intoFolder && !isFolder && sourceCount == 1) {
        target = {host, to};
        return true;
    }
    if (!isFolder && !MakeFolders(host)) {
        run.failErrno(to, errno);
        return false;
    }
    // Roots lose their separator because Child() adds one: "/" becomes "" and "C:\" becomes "C:".
    folder = {host == "/" ? std::string() : host, to.ends_with("\\") ? to.substr(0, to.size() - 1) : to};
    return true;
}

} // namespace

int CopyOrMove(FileOperationRequest& request, bool move)
{
    const std::vector<std::string> sources = SplitPathList(request.from);
    const std::vector<std::string> destinations = SplitPathList(request.to);
    if (sources.empty() || destinations.size() != 1)
        return DE_INVALIDFILES;
    FileOperationRun run(move ? FileOperationRun::Verb::Move : FileOperationRun::Verb::Copy);
    Item folder, target;
    if (ResolveDestination(run, destinations.front(), sources.size(), folder, target)) {
        std::vector<Item> items;
        std::uint64_t total = 0;
        for (const std::string& source : sources) {
            // A file dropped from where no drive reaches comes by its host path.
            std::string host;
            // An unresolved source stays in the list with an empty host, so its failure is
            // reported in its turn; the total covers the others.
            if (detail::ResolveForFileAccess(source, host) != ERROR_SUCCESS)
                host.clear();
            items.push_back({host, source});
            if (!host.empty())
                total += ItemBytes(host);
        }
        run.begin(total);
        Transfer transfer(run, move);
        for (const Item& src : items) {
            if (src.host.empty()) {
                run.fail(src.windows, static_cast<int>(ERROR_PATH_NOT_FOUND), SystemText(ERROR_PATH_NOT_FOUND));
                continue;
            }
            transfer.item(src, target.host.empty() ? Child(folder, HostLeaf(src.host)) : target);
        }
    }
    // Also reached when the destination was refused, so that failure still gives the result.
    return run.result(request.anyOperationsAborted);
}

} // namespace platform
