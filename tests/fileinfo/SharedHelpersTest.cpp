/*
 * Checks the small helpers for text, paths, recent lists, dates, drives and error boxes, mostly by
 * comparing results with fixed values. Where a helper depends on the surroundings, the test first
 * replaces them: a presenter that records message boxes, a locale override, a time zone, or drive
 * letters mapped to temporary folders. These settings belong to the whole process, so a test that
 * changes one must put it back or it would leak into the next. The drive letters come from an
 * environment variable that takes effect after the map is reloaded.
 */
#include "fileinfo/modDFileInfo.h"
#include "platform/Drives.h"
#include "platform/FileSystem.h"
#include "platform/Locale.h"
#include "platform/MessageBox.h"
#include "platform/WinTypes.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

using namespace modDFileInfo;

TEST(SharedHelpers, TextAndPathHelpers)
{
    // The length of 7 is given because a plain literal would already stop at the embedded null,
    // leaving nothing to trim.
    EXPECT_EQ(TrimAtNull(std::string("abc\0def", 7)), "abc");
    EXPECT_EQ(TrimAtNull("abc"), "abc");
    EXPECT_EQ(AddBackslash("C:"), "C:\\");
    EXPECT_EQ(AddBackslash("C:\\"), "C:\\");
    EXPECT_EQ(AddBackslash(""), "\\");

    // The cases fix which dot counts: the last one, and just in the file name. The dot in the
    // folder a.b gives no extension, while a name that starts with its sole dot is extension from
    // start to end.
    const struct {
        const char* path;
        const char* ext;
    } extensions[] = {
        {"C:\\a\\notes.txt", ".txt"},  {"C:\\a.b\\noext", ""}, {"C:\\a\\x.tar.gz", ".gz"},
        {"C:\\a\\.hidden", ".hidden"}, {"plain", ""},
    };
    for (const auto& c : extensions)
        EXPECT_EQ(FileExtension(c.path), c.ext) << c.path;
}

TEST(SharedHelpers, ReplaceAllContinuesAfterEachReplacement)
{
    // The replacement contains the search text, so the search must resume behind what was
    // inserted; looking at the inserted text again would never end. Three letters become six.
    EXPECT_EQ(ReplaceAll("aaa", "a", "aa"), "aaaaaa");
    EXPECT_EQ(ReplaceAll("a,b,,c", ",", ", "), "a, b, , c");
    // An empty search text would match everywhere, so the text comes back unchanged.
    EXPECT_EQ(ReplaceAll("text", "", "x"), "text");
    EXPECT_EQ(ReplaceAll("\\\\server", "\\\\", "\\"), "\\server");
}

TEST(SharedHelpers, Clamp)
{
    EXPECT_EQ(ClampLong(0, -5, 10), 0);
    EXPECT_EQ(ClampLong(0, 5, 10), 5);
    EXPECT_EQ(ClampLong(0, 50, 10), 10);
    // low wins over a high below it, as the routine tests low first
    EXPECT_EQ(ClampLong(10, 5, 3), 10);
    // 20 is not below the low bound 10, so the high test decides and returns 3, although that lies
    // under low.
    EXPECT_EQ(ClampLong(10, 20, 3), 3);
}

TEST(SharedHelpers, PushRecentKeepsCapacityAndIgnoresDuplicates)
{
    // New entries go in front, so four pushes leave the list in reverse order and exactly full.
    std::vector<std::string> list;
    for (const char* t : {"a", "b", "c", "d"})
        EXPECT_TRUE(PushRecent(list, t, 4, true));
    EXPECT_EQ(list, (std::vector<std::string>{"d", "c", "b", "a"}));

    PushRecent(list, "b", 4, true); // already there: keeps its place
    EXPECT_EQ(list, (std::vector<std::string>{"d", "c", "b", "a"}));
    PushRecent(list, "B", 4, true); // case matters
    // The list was full, so adding "B" drops "a", the oldest entry at the end.
    EXPECT_EQ(list, (std::vector<std::string>{"B", "d", "c", "b"}));
}

TEST(SharedHelpers, RemoveFromListIgnoresCaseUnicodeToo)
{
    std::vector<std::string> list{"C:\\Äpfel", "D:\\x", "c:\\äpfel"};
    RemoveFromList(list, "c:\\ÄPFEL");
    // One call removes one match, the first; the second spelling of the same folder stays in the
    // list.
    EXPECT_EQ(list, (std::vector<std::string>{"D:\\x", "c:\\äpfel"}));
    std::vector<std::string> one{"only"};
    RemoveFromList(one, "ONLY");
    EXPECT_TRUE(one.empty());
}

TEST(SharedHelpers, ShowErrorText)
{
    // The presenter stands in for the real box: it records the request and answers OK, so the test
    // runs without a user. The earlier presenter has to return before the vector goes out of
    // scope, as the lambda refers to it.
    std::vector<platform::MessageBoxRequest> shown;
    auto previous = platform::SetMessagePresenter([&](const platform::MessageBoxRequest& r) {
        shown.push_back(r);
        return int(platform::IDOK);
    });
    ShowError("Overflow", "IniWriteRead");
    ShowError("Plain", "");
    platform::SetMessagePresenter(previous);

    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].text, "Error in: IniWriteRead\r\nOverflow");
    EXPECT_EQ(shown[1].text, "Plain");
    EXPECT_TRUE(shown[0].style & platform::MB_ICONERROR);
}

TEST(SharedHelpers, DatesWrittenInTheStandardFormatReadBack)
{
    for (const char* locale :
         {"en_US", "de_DE", "es_ES", "be_BY", "zh_CN", "zh_TW", "ja_JP", "ko_KR", "fi_FI", "sq_AL"}) {
        platform::SetLocaleOverride(locale);
        platform::SystemTime st;
        // The values are chosen to expose mix-ups: 21 cannot be a month, so a swapped day and
        // month would not pass, and 15 hours is lost if a 12-hour format drops its afternoon mark.
        st.year = 2026, st.month = 12, st.day = 21, st.hour = 15, st.minute = 4, st.second = 5;
        const std::string text = platform::FormatDateTime(st, "General Date");
        platform::FileTime utc = 0;
        ASSERT_TRUE(LocalDateToFileTime(text, utc)) << locale << ": " << text;
        platform::SystemTime shown;
        // The way back goes through the file time, so the final comparison covers both the parsing
        // and the conversion to UTC and back.
        ASSERT_TRUE(platform::FileTimeToLocalCalendar(utc, shown));
        EXPECT_EQ(platform::FormatDateTime(shown, "General Date"), text) << locale;
    }
    platform::SetLocaleOverride("");
    platform::FileTime t = 0;
    EXPECT_TRUE(LocalDateToFileTime("2026-12-21", t));
    EXPECT_FALSE(LocalDateToFileTime("not a date", t));
}

// The list shows every file time with the offset in force now; a date typed as it is shown
// must give that file time back, in summer and in winter alike.
TEST(SharedHelpers, TypedDatesUseThePresentOffsetAsShownTimesDo)
{
    // This zone is one hour ahead of UTC in winter and two in summer. Whatever the season of the
    // test run, one of the two dates lies in the other half of the year and would come back an
    // hour off if its own offset were used.
    testsupport::ScopedEnv tz("TZ", "CET-1CEST,M3.5.0,M10.5.0/3");
    tzset();
    platform::ReloadLocale();
    for (const char* text : {"2026-01-15 12:30:00", "2026-07-15 12:30:00"}) {
        platform::FileTime utc = 0;
        ASSERT_TRUE(LocalDateToFileTime(text, utc)) << text;
        platform::SystemTime shown;
        ASSERT_TRUE(platform::FileTimeToLocalCalendar(utc, shown)) << text;
        EXPECT_EQ(shown.hour, 12) << text;
        EXPECT_EQ(shown.minute, 30) << text;
    }
    platform::ReloadLocale();
}

namespace {
// Reads the drive map again when the test's drives are gone (declared before the ScopedEnv).
struct ReloadDrivesAtEnd {
    ~ReloadDrivesAtEnd() { platform::ReloadDriveMap(); }
};
} // namespace

TEST(SharedHelpers, PathTestsAndEnsureFolder)
{
    // Locals are destroyed in reverse order, so the environment variable is restored and the
    // folder removed before this object reloads the map. Declared later, it would read the test's
    // drives again.
    ReloadDrivesAtEnd reload;
    testsupport::TempDir dir;
    dir.writeFile("file.txt", "x");
    dir.makeDir("folder");
    testsupport::ScopedEnv drives("VEXLOR_DRIVES", "C:=" + dir.path());
    platform::ReloadDriveMap();
    const struct {
        const char* path;
        bool folder, plain, exists;
    } cases[] = {
        {"C:\\file.txt", false, true, true},  {"C:\\folder", true, false, true}, {"C:\\FOLDER\\", true, false, true},
        {"C:\\missing", false, false, false}, {"Q:\\", false, false, false}, // no such drive
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsFolder(c.path), c.folder) << c.path;
        EXPECT_EQ(IsPlainFile(c.path), c.plain) << c.path;
        EXPECT_EQ(PathExists(c.path), c.exists) << c.path;
    }
    // Success returns the path as given and failure an empty string, so the result serves as both
    // path and status.
    EXPECT_EQ(EnsureFolder("C:\\Report\\"), "C:\\Report\\");
    EXPECT_TRUE(IsFolder("C:\\Report"));
    EXPECT_EQ(EnsureFolder("C:\\folder\\"), "C:\\folder\\"); // already there
    EXPECT_EQ(EnsureFolder("C:\\file.txt\\"), "");           // a file is in the way
    EXPECT_EQ(EnsureFolder("C:\\missing\\deeper\\"), "");    // one level only
}

TEST(SharedHelpers, RemovableDriveAndFloppyLetters)
{
    ReloadDrivesAtEnd reload;
    testsupport::TempDir a, e, c;
    testsupport::ScopedEnv drives("VEXLOR_DRIVES", "A:=" + a.path() + ":removable;C:=" + c.path() +
                                                       ":fixed;E:=" + e.path() + ":removable");
    platform::ReloadDriveMap();
    // With floppyOnly set the drive letter matters as well as the kind: E: is removable but fails
    // that test, while a: passes both, in lower case too.
    const struct {
        const char* path;
        bool floppyOnly, removable;
    } cases[] = {
        {"a:\\x.txt", false, true}, {"a:\\x.txt", true, true}, {"E:\\", false, true},
        {"E:\\dir", true, false},   {"C:\\", false, false},    {"Z:\\", false, false},
    };
    for (const auto& t : cases)
        EXPECT_EQ(IsRemovableDrive(t.path, t.floppyOnly), t.removable) << t.path << " " << t.floppyOnly;
}

TEST(SharedHelpers, ReportApiErrorShowsTheSystemTextOnlyWhenThereIsOne)
{
    std::vector<platform::MessageBoxRequest> shown;
    auto previous = platform::SetMessagePresenter([&](const platform::MessageBoxRequest& r) {
        shown.push_back(r);
        return int(platform::IDOK);
    });
    EXPECT_TRUE(ReportApiError(platform::ERROR_FILE_NOT_FOUND));
    // A code without a system text returns false and shows no box, which is why one request is
    // expected from two calls.
    EXPECT_FALSE(ReportApiError(0xDEAD));
    platform::SetMessagePresenter(previous);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, "The system cannot find the file specified.\r\n");
    EXPECT_TRUE(shown[0].style & platform::MB_ICONERROR);
}
