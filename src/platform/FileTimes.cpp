/*
 * Converts file times, counted in 100 ns ticks from 1601, to and from Unix times, local times and
 * calendar fields, and reads or sets the times of files and creates folders. Calendar work goes
 * through day counts relative to 1970, which DaysFromCivil and CivilFromDays turn into dates and
 * back. The file functions resolve a Windows path to a host path first, then make one system call
 * and translate its errno into a last error. The two local time functions report no error: they
 * hand back their input when the C library cannot convert it.
 */
#include "FileSystem.h"
#include "detail/FileRecord.h"
#include "detail/HostPath.h"

#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>

namespace platform {

namespace {

constexpr std::int64_t kEpochDelta = 11644473600LL; // seconds from 1601-01-01 to 1970-01-01
constexpr std::uint64_t kTicksPerSecond = 10000000u;
// Windows' FileTimeToSystemTime refuses times with the top bit set.
constexpr FileTime kLargestFileTime = 0x7FFFFFFFFFFFFFFFull;

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int y, int m)
{
    // Indexed by m - 1, so callers must have checked that m is 1 to 12.
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

// Days from 1970-01-01 to a civil date, and back (proleptic Gregorian calendar).
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d)
{
    // Years are counted from March, which puts the leap day at the end; January and February
    // belong to the year before. For 1970-01-01, y becomes 1969, era 4, yoe 369, doy 306 and doe
    // 135080, and 4 * 146097 + 135080 - 719468 is 0.
    y -= m <= 2;
    // Division truncates toward zero, so negative years are moved down by 399 first to get the
    // floor.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

void CivilFromDays(std::int64_t z, int& y, int& m, int& d)
{
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // The corrections take out the leap days passed so far, so the last day of a cycle stays in
    // its year: doe 146096 gives 145999 / 365 = 399, not 400.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // Months 1 and 2 were counted with the previous March-based year, so the civil year is one
    // higher.
    y = static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2));
}

// A null time becomes UTIME_OMIT, which makes utimensat leave that timestamp as it is.
struct timespec ToTimespec(const FileTime* t)
{
    struct timespec ts {
        0, UTIME_OMIT
    };
    if (t) {
        std::int64_t s;
        std::uint32_t ns;
        FileTimeToUnix(*t, s, ns);
        ts.tv_sec = static_cast<time_t>(s);
        ts.tv_nsec = static_cast<long>(ns);
    }
    return ts;
}

} // namespace

FileTime UnixToFileTime(std::int64_t seconds, std::uint32_t nanoseconds)
{
    // Times before 1601 have no file time and become 0; the test also keeps the sum below from
    // going negative before the unsigned cast.
    if (seconds < -kEpochDelta)
        return 0;
    const auto s = static_cast<std::uint64_t>(seconds + kEpochDelta);
    // The limit leaves room for the largest fraction, 9999999 ticks, so adding it cannot overflow
    // either.
    if (s > (~0ull - 9999999u) / kTicksPerSecond)
        return ~0ull; // beyond what a file time holds; saturate rather than wrap
    return s * kTicksPerSecond + nanoseconds / 100;
}

void FileTimeToUnix(FileTime t, std::int64_t& seconds, std::uint32_t& nanoseconds)
{
    seconds = static_cast<std::int64_t>(t / kTicksPerSecond) - kEpochDelta;
    // The nanoseconds count forward even before 1970: one tick before the Unix epoch gives seconds
    // -1 and nanoseconds 999999900.
    nanoseconds = static_cast<std::uint32_t>(t % kTicksPerSecond) * 100;
}

FileTime FileTimeToLocalFileTime(FileTime utc)
{
    std::int64_t s;
    std::uint32_t ns;
    FileTimeToUnix(utc, s, ns);
    const time_t when = static_cast<time_t>(s);
    struct tm local {};
    if (!localtime_r(&when, &local))
        return utc;
    // tm_gmtoff is in seconds east of UTC, so a zone two hours ahead adds 7200 * 10000000 ticks.
    // Shifting the ticks themselves keeps the fraction of a second.
    const std::int64_t shifted = static_cast<std::int64_t>(utc) + static_cast<std::int64_t>(local.tm_gmtoff) * 10000000;
    return shifted < 0 ? 0 : static_cast<FileTime>(shifted);
}

FileTime LocalFileTimeToFileTime(FileTime local)
{
    std::int64_t s;
    std::uint32_t ns;
    FileTimeToUnix(local, s, ns);
    // The local wall clock reading, as fields, handed to mktime, which finds the offset in
    // force at that moment (daylight saving included).
    const time_t wall = static_cast<time_t>(s);
    struct tm fields {};
    if (!gmtime_r(&wall, &fields))
        return local;
    // A negative value lets mktime decide whether daylight saving applies; 0 would claim standard
    // time.
    fields.tm_isdst = -1;
    const time_t utc = mktime(&fields);
    if (utc == static_cast<time_t>(-1) && fields.tm_year != 69)
        return local;
    // A reading of 12:00 in a zone two hours ahead comes back from mktime as 10:00 UTC, so the
    // offset is 7200 seconds and is subtracted from the original ticks.
    const std::int64_t offset = static_cast<std::int64_t>(s) - static_cast<std::int64_t>(utc);
    const std::int64_t result = static_cast<std::int64_t>(local) - offset * 10000000;
    return result < 0 ? 0 : static_cast<FileTime>(result);
}

bool FileTimeToSystemTime(FileTime t, SystemTime& st)
{
    if (t > kLargestFileTime) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }
    const std::uint64_t totalSeconds = t / kTicksPerSecond;
    const std::int64_t days = static_cast<std::int64_t>(totalSeconds / 86400);
    const std::uint64_t secondOfDay = totalSeconds % 86400;
    // days counts from 1601 but CivilFromDays from 1970, so the day number of 1601-01-01, -134774,
    // is added.
    CivilFromDays(days + DaysFromCivil(1601, 1, 1), st.year, st.month, st.day);
    st.dayOfWeek = static_cast<int>((days + 1) % 7); // 1601-01-01 was a Monday
    st.hour = static_cast<int>(secondOfDay / 3600);
    st.minute = static_cast<int>(secondOfDay / 60 % 60);
    st.second = static_cast<int>(secondOfDay % 60);
    st.milliseconds = static_cast<int>(t / 10000 % 1000);
    return true;
}

bool SystemTimeToFileTime(const SystemTime& st, FileTime& t)
{
    // The month is checked before DaysInMonth uses it as an index. dayOfWeek is ignored, and t
    // stays untouched when a field is out of range.
    const bool valid = st.year >= 1601 && st.year <= 30827 && st.month >= 1 && st.month <= 12 && st.day >= 1 &&
                       st.day <= DaysInMonth(st.year, st.month) && st.hour >= 0 && st.hour <= 23 && st.minute >= 0 &&
                       st.minute <= 59 && st.second >= 0 && st.second <= 59 && st.milliseconds >= 0 &&
                       st.milliseconds <= 999;
    if (!valid) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }
    const std::int64_t days = DaysFromCivil(st.year, static_cast<unsigned>(st.month), static_cast<unsigned>(st.day)) -
                              DaysFromCivil(1601, 1, 1);
    // The year check keeps days from being negative, so the cast to unsigned loses nothing.
    const std::uint64_t seconds = static_cast<std::uint64_t>(days) * 86400 + st.hour * 3600 + st.minute * 60 +
                                  st.second;
    t = seconds * kTicksPerSecond + static_cast<std::uint64_t>(st.milliseconds) * 10000;
    return true;
}

bool GetFileTimes(const std::string& windowsPath, FileTime* creation, FileTime* lastAccess, FileTime* lastWrite)
{
    FindRecord record;
    // GetFindRecord has already set the last error here, and none of the outputs has been written.
    if (!GetFindRecord(windowsPath, record))
        return false;
    if (creation)
        *creation = record.creationTime;
    if (lastAccess)
        *lastAccess = record.lastAccessTime;
    if (lastWrite)
        *lastWrite = record.lastWriteTime;
    return true;
}

bool SetFileTimes(const std::string& windowsPath, const FileTime* creation, const FileTime* lastAccess,
                  const FileTime* lastWrite)
{
    std::string host;
    if (const auto err = detail::ResolveForFileAccess(windowsPath, host)) {
        SetLastError(err);
        return false;
    }
    // utimensat expects the access time first and the modification time second. creation is not
    // used.
    const struct timespec times[2] = {ToTimespec(lastAccess), ToTimespec(lastWrite)};
    // Even with nothing to set, a missing file must still fail as it would on Windows.
    struct stat st;
    const int rc = (lastAccess || lastWrite) ? utimensat(AT_FDCWD, host.c_str(), times, 0) : stat(host.c_str(), &st);
    if (rc != 0) {
        // errno is saved before the calls below can change it.
        const int err = errno;
        SetLastError(err == ENOENT ? detail::MissingPathError(windowsPath, host) : ErrorFromErrno(err));
        return false;
    }
    SetLastError(ERROR_SUCCESS);
    return true;
}

bool CreateDirectory(const std::string& windowsPath)
{
    std::string host;
    if (const auto err = detail::ResolveForFileAccess(windowsPath, host)) {
        SetLastError(err);
        return false;
    }
    // The process umask still takes bits away from 0777.
    if (mkdir(host.c_str(), 0777) != 0) {
        const int err = errno;
        std::uint32_t code = ErrorFromErrno(err);
        // For a new folder these errors concern the path leading to it, so the answer is a missing
        // path, or a drive that is not ready, and not a missing file.
        if (err == ENOENT || err == ENOTDIR)
            code = detail::MissingPathError(windowsPath, host) == ERROR_NOT_READY ? ERROR_NOT_READY
                                                                                  : ERROR_PATH_NOT_FOUND;
        SetLastError(code);
        return false;
    }
    SetLastError(ERROR_SUCCESS);
    return true;
}

} // namespace platform
