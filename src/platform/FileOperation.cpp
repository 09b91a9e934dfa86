// Shell file operations on POSIX. Rename: the new name is checked against what is already in
// the folder and the rename itself refuses to replace anything (renameat2 with
// RENAME_NOREPLACE), so a name taken between the check and the rename is still never lost.
#include "platform/FileOperation.h"
#include "platform/detail/FileOpRun.h"
#include "platform/detail/FileOperationParts.h"

#include "platform/Drives.h"
#include "platform/ErrorText.h"
#include "platform/MessageBox.h"
#include "platform/WinTypes.h"

#include <QString>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>

namespace platform {
namespace {

// The first path of a NUL-separated list; empty when the list holds none or more than one.
std::string SinglePath(const std::string& list)
{
    const std::size_t nul = list.find('\0');
    if (nul == std::string::npos)
        return list;
    if (nul + 1 < list.size() && list[nul + 1] != '\0')
        return {};
    return list.substr(0, nul);
}

int RenameError(const std::string& source, int code, const std::string& reason)
{
    MessageBox("Cannot rename " + WindowsLeaf(source) + ": " + reason, "Error Renaming File or Folder",
               MB_OK | MB_ICONERROR);
    SetLastError(static_cast<std::uint32_t>(code));
    return code;
}

int SystemRenameError(const std::string& source, int err)
{
    const std::uint32_t code = ErrorFromErrno(err);
    return RenameError(source, static_cast<int>(code), SystemText(code));
}

const char* const kNameTaken = "A file or folder with the name you specified already exists. "
                               "Specify a different name.";

// Renames without ever replacing: EEXIST when the target is there. Where the file system
// cannot refuse by itself (no RENAME_NOREPLACE), the check before the rename is all there is.
int RenameNoReplace(const std::string& from, const std::string& to)
{
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    struct stat st {};
    if (::lstat(to.c_str(), &st) == 0)
        return EEXIST;
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

int Rename(const FileOperationRequest& request)
{
    const std::string source = SinglePath(request.from);
    const std::string target = SinglePath(request.to);
    if (source.empty() || target.empty())
        return DE_INVALIDFILES;
    const std::string newName = WindowsLeaf(target);
    if (newName.empty() || newName == "." || newName == "..")
        return RenameError(source, ERROR_INVALID_NAME, SystemText(ERROR_INVALID_NAME));

    std::string hostSource, hostSourceFolder, hostTargetFolder;
    if (!ToHostPath(source, hostSource) || !ToHostPath(WindowsFolder(source), hostSourceFolder) ||
        !ToHostPath(WindowsFolder(target), hostTargetFolder))
        return RenameError(source, ERROR_PATH_NOT_FOUND, SystemText(ERROR_PATH_NOT_FOUND));
    if (hostSourceFolder != hostTargetFolder)
        return RenameError(source, DE_DIFFDIR, "The new name must name the same folder.");
    // The new name is taken as written, never matched against existing names in other case.
    if (!hostTargetFolder.empty() && hostTargetFolder.back() != '/')
        hostTargetFolder += '/';
    const std::string hostTarget = hostTargetFolder + newName;

    struct stat from {};
    if (::lstat(hostSource.c_str(), &from) != 0)
        return SystemRenameError(source, errno);
    struct stat existing {};
    if (::lstat(hostTarget.c_str(), &existing) == 0) {
        // The same item under another spelling (a case-insensitive file system): a change of
        // case, which the desktop allows.
        const bool sameItem = existing.st_dev == from.st_dev && existing.st_ino == from.st_ino &&
                              QString::fromUtf8(newName).compare(QString::fromUtf8(WindowsLeaf(source)),
                                                                 Qt::CaseInsensitive) == 0;
        if (!sameItem)
            return RenameError(source, ERROR_ALREADY_EXISTS, kNameTaken);
        if (hostTarget == hostSource)
            return DE_SAMEFILE;
        return ::rename(hostSource.c_str(), hostTarget.c_str()) == 0 ? 0 : SystemRenameError(source, errno);
    }
    const int err = RenameNoReplace(hostSource, hostTarget);
    if (err == EEXIST)
        return RenameError(source, ERROR_ALREADY_EXISTS, kNameTaken);
    return err == 0 ? 0 : SystemRenameError(source, err);
}

} // namespace

int SHFileOperation(FileOperationRequest& request)
{
    request.anyOperationsAborted = false;
    switch (request.operation) {
    case FO_RENAME: {
        const int result = Rename(request);
        if (result == 0)
            SetLastError(ERROR_SUCCESS);
        return result;
    }
    case FO_COPY:
    case FO_MOVE:
    case FO_DELETE: {
        const int result = request.operation == FO_DELETE ? DeleteToTrash(request)
                                                          : CopyOrMove(request, request.operation == FO_MOVE);
        SetLastError(static_cast<std::uint32_t>(result));
        return result;
    }
    default: SetLastError(ERROR_INVALID_FUNCTION); return ERROR_INVALID_FUNCTION;
    }
}

} // namespace platform
