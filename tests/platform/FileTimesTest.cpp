/*
 * Checks conversions between Unix seconds, 64-bit file times and calendar fields, then sets and
 * reads times on real files and creates folders. A file time counts units of 100 ns from the start
 * of 1601. The constant kFileTime ties the parts together: the conversion tests derive it and take
 * it apart, and the file test stores it and expects it back to the last unit.
 */
#include "DriveFixture.h"
#include "platform/FileSystem.h"

#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace platform;

namespace {

// 2021-03-04 05:06:07.890 UTC.
constexpr std::int64_t kUnix = 1614834367;
// 11644473600 seconds lie between 1601 and 1970, and a second has 10,000,000 units. The 890 ms add
// 890 × 10,000 = 8,900,000.
const FileTime kFileTime = (static_cast<FileTime>(kUnix) + 11644473600ull) * 10000000ull + 8900000;

class ScopedTimeZone {
public:
    // The member is initialised before the body runs, so TZ already holds tz when tzset() makes
    // the C library read it.
    explicit ScopedTimeZone(const char* tz) : m_env("TZ", tz) { tzset(); }
    ~ScopedTimeZone() { tzset(); }

private:
    testsupport::ScopedEnv m_env;
};

} // namespace

TEST(FileTimeConversion, UnixAndSystemTimes)
{
    // The Unix epoch itself: 11644473600 × 10,000,000 units.
    EXPECT_EQ(UnixToFileTime(0, 0), 116444736000000000ull);
    EXPECT_EQ(UnixToFileTime(kUnix, 890000000), kFileTime);
    // -11644473601 + 11644473600 is -1, one second before the count begins.
    EXPECT_EQ(UnixToFileTime(-11644473601LL, 0), 0u); // before 1601: unknown
    std::int64_t s;
    std::uint32_t ns;
    FileTimeToUnix(kFileTime, s, ns);
    EXPECT_EQ(s, kUnix);
    EXPECT_EQ(ns, 890000000u);

    SystemTime st;
    ASSERT_TRUE(FileTimeToSystemTime(kFileTime, st));
    EXPECT_EQ(std::tie(st.year, st.month, st.day, st.hour, st.minute, st.second, st.milliseconds),
              std::make_tuple(2021, 3, 4, 5, 6, 7, 890));
    EXPECT_EQ(st.dayOfWeek, 4); // a Thursday
    FileTime back = 0;
    ASSERT_TRUE(SystemTimeToFileTime(st, back));
    // The way back is exact because kFileTime is a whole number of milliseconds, the finest step a
    // SystemTime holds.
    EXPECT_EQ(back, kFileTime);

    ASSERT_TRUE(FileTimeToSystemTime(0, st));
    // The count starts on a Monday, and weekdays are numbered from Sunday as 0.
    EXPECT_EQ(std::tie(st.year, st.month, st.day, st.dayOfWeek), std::make_tuple(1601, 1, 1, 1));
    // The lowest value with the top bit set is refused.
    EXPECT_FALSE(FileTimeToSystemTime(0x8000000000000000ull, st));
}

TEST(FileTimeConversion, SystemTimeRangeChecks)
{
    // The third number in a row is the weekday. It is 0 throughout, even for 2024-02-29, a
    // Thursday, and that row is valid, so the weekday does not count on input. The years 1600 and
    // 30828 lie just outside the accepted range.
    const struct {
        SystemTime st;
        bool valid;
    } cases[] = {
        {{2024, 2, 0, 29, 23, 59, 59, 999}, true},                                        // leap day
        {{2023, 2, 0, 29, 0, 0, 0, 0}, false},     {{1900, 2, 0, 29, 0, 0, 0, 0}, false}, // a century is no leap year
        {{2000, 2, 0, 29, 0, 0, 0, 0}, true},      {{1600, 12, 0, 31, 0, 0, 0, 0}, false},
        {{30828, 1, 0, 1, 0, 0, 0, 0}, false},     {{2021, 13, 0, 1, 0, 0, 0, 0}, false},
        {{2021, 4, 0, 31, 0, 0, 0, 0}, false},     {{2021, 1, 0, 1, 24, 0, 0, 0}, false},
        {{2021, 1, 0, 1, 0, 60, 0, 0}, false},     {{2021, 1, 0, 1, 0, 0, 0, 1000}, false},
    };
    for (const auto& c : cases) {
        FileTime t;
        EXPECT_EQ(SystemTimeToFileTime(c.st, t), c.valid) << c.st.year << "-" << c.st.month << "-" << c.st.day;
    }
}

TEST(FileTimeConversion, LocalTimeUsesTheOffsetOfThatMoment)
{
    ScopedTimeZone tz("Europe/Berlin");
    // 3600 seconds of 10,000,000 units each.
    const FileTime hour = 36000000000ull;
    const FileTime winter = UnixToFileTime(1610000000, 0); // January 2021: UTC+1
    const FileTime summer = UnixToFileTime(1625000000, 0); // June 2021: UTC+2
    // Berlin is never on UTC in January, so equal values mean the zone could not be loaded.
    if (FileTimeToLocalFileTime(winter) == winter)
        GTEST_SKIP() << "no time zone data for Europe/Berlin";
    EXPECT_EQ(FileTimeToLocalFileTime(winter), winter + hour);
    EXPECT_EQ(FileTimeToLocalFileTime(summer), summer + 2 * hour);
    EXPECT_EQ(LocalFileTimeToFileTime(winter + hour), winter);
    EXPECT_EQ(LocalFileTimeToFileTime(summer + 2 * hour), summer);
    EXPECT_EQ(LocalFileTimeToFileTime(FileTimeToLocalFileTime(kFileTime)), kFileTime); // sub-seconds kept
}

TEST_F(DriveFixture, FileTimesRoundTrip)
{
    writeOnC("t.txt", "x");
    const FileTime access = kFileTime;
    const FileTime write = kFileTime + 123456789;
    // One unit after the start of 1601, a value no new file would have, so the EXPECT_NE below
    // shows that it was not stored.
    const FileTime creation = 1;
    ASSERT_TRUE(SetFileTimes("C:\\T.TXT", &creation, &access, &write)); // creation skipped silently
    FileTime c = 0, a = 0, w = 0;
    ASSERT_TRUE(GetFileTimes("C:\\t.txt", &c, &a, &w));
    EXPECT_EQ(a, access);
    EXPECT_EQ(w, write);
    EXPECT_NE(c, creation);

    const FileTime later = write + 10000000;
    ASSERT_TRUE(SetFileTimes("C:\\t.txt", nullptr, nullptr, &later)); // access left alone
    ASSERT_TRUE(GetFileTimes("C:\\t.txt", nullptr, &a, &w));
    EXPECT_EQ(a, access);
    EXPECT_EQ(w, later);

    EXPECT_FALSE(SetFileTimes("C:\\none.txt", nullptr, &access, nullptr));
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
    // Although a creation time is skipped, a missing file must still make the call fail.
    EXPECT_FALSE(SetFileTimes("C:\\none.txt", &creation, nullptr, nullptr));
    EXPECT_FALSE(GetFileTimes("C:\\none.txt", &c, nullptr, nullptr));
}

TEST_F(DriveFixture, CreateDirectoryReportsWindowsErrors)
{
    EXPECT_TRUE(CreateDirectory("C:\\New Folder"));
    struct stat st;
    EXPECT_EQ(stat(onC("New Folder").c_str(), &st), 0);
    EXPECT_FALSE(CreateDirectory("C:\\new folder")); // the same name in other case
    EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
    // The parents are missing too, and they are not created on the way.
    EXPECT_FALSE(CreateDirectory("C:\\no\\such\\parent"));
    EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
}
