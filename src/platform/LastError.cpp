/*
 * Keeps a last-error code for each thread and translates errno values into Windows error codes.
 * The translation only returns its result: a caller that wants GetLastError to report it must pass
 * it to SetLastError.
 */
#include "WinTypes.h"

#include <cerrno>

namespace platform {

namespace {
// Being thread_local, a code set on one thread is not seen by another; each thread starts with
// ERROR_SUCCESS.
thread_local std::uint32_t t_lastError = ERROR_SUCCESS;
}

std::uint32_t GetLastError() { return t_lastError; }
void SetLastError(std::uint32_t code) { t_lastError = code; }

std::uint32_t ErrorFromErrno(int err)
{
    switch (err) {
    case 0: return ERROR_SUCCESS;
    case ENOENT: return ERROR_FILE_NOT_FOUND;
    case ENOTDIR: return ERROR_PATH_NOT_FOUND;
    case EACCES:
    case EPERM:
    case EROFS: return ERROR_ACCESS_DENIED;
    case EMFILE:
    case ENFILE: return ERROR_TOO_MANY_OPEN_FILES;
    case EBADF: return ERROR_INVALID_HANDLE;
    case ENOMEM: return ERROR_NOT_ENOUGH_MEMORY;
    case ENODEV:
    case ENXIO:
    case ENOMEDIUM: return ERROR_NOT_READY;
    case EIO: return ERROR_READ_FAULT;
    case EBUSY:
    case ETXTBSY: return ERROR_SHARING_VIOLATION;
    case ENOTSUP: return ERROR_NOT_SUPPORTED;
    case EEXIST: return ERROR_ALREADY_EXISTS;
    case EINVAL: return ERROR_INVALID_PARAMETER;
    case ENOSPC:
    case EDQUOT: return ERROR_DISK_FULL;
    case ENAMETOOLONG: return ERROR_FILENAME_EXCED_RANGE;
    case EILSEQ: return ERROR_INVALID_NAME;
    case ENOTEMPTY: return ERROR_DIR_NOT_EMPTY;
    case ELOOP: return ERROR_CANT_RESOLVE_FILENAME;
    case EISDIR: return ERROR_DIRECTORY;
    case ECANCELED: return ERROR_CANCELLED;
    // An errno without a case still becomes an error, so an unlisted failure is not mistaken for
    // success.
    default: return ERROR_INVALID_FUNCTION;
    }
}

} // namespace platform
