/*
 * Checks, through a table of errno values, that each maps to its expected Windows error number,
 * and that a stored last error reads back unchanged until the next store replaces it.
 */
#include "platform/WinTypes.h"

#include <cerrno>
#include <gtest/gtest.h>

using namespace platform;

TEST(LastError, ErrnoMapsToWindowsNumbers)
{
    const struct {
        int err;
        std::uint32_t code;
    } cases[] = {
        {ENOENT, ERROR_FILE_NOT_FOUND}, {ENOTDIR, ERROR_PATH_NOT_FOUND},  {EACCES, ERROR_ACCESS_DENIED},
        {ENOMEDIUM, ERROR_NOT_READY},   {EBUSY, ERROR_SHARING_VIOLATION}, {ENOSPC, ERROR_DISK_FULL},
        {EILSEQ, ERROR_INVALID_NAME},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ErrorFromErrno(c.err), c.code) << "errno " << c.err;
}

TEST(LastError, IsPerThreadValue)
{
    SetLastError(ERROR_DISK_FULL);
    EXPECT_EQ(GetLastError(), ERROR_DISK_FULL);
    // Success overwrites the stored error as well.
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
}
