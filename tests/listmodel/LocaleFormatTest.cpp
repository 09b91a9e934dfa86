// The locale's conventions: numbers, named date and time formats, explicit patterns, and the
// conversion of file times with the present offset from UTC.
#include "listmodel/CellFormat.h"
#include "platform/Locale.h"
#include "support/TempDir.h"

#include <QProcess>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <clocale>
#include <ctime>
#include <optional>

using platform::FormatDate;
using platform::FormatDateTime;
using platform::FormatNumber;
using platform::FormatTime;
using platform::SystemTime;

namespace {

// Checks how numbers, dates and times are turned into text under a chosen locale, and how file
// times become calendar fields. A test usually names the locale with SetLocaleOverride, calls a
// formatter and compares the exact text; the environment and time zone tests set variables and
// call ReloadLocale instead. The chosen locale is state shared by the whole process, so this base
// class clears the override after each test. Calendar inputs come from At and file times from
// FromUnix, both independent of the machine's time zone.
class LocaleFixture : public ::testing::Test {
protected:
    void TearDown() override { platform::SetLocaleOverride({}); }
};

platform::FileTime FromUnix(std::int64_t seconds)
{
    // File times count ticks of 100 ns from 1601, Unix times count seconds from 1970, and
    // 11644473600 is the number of seconds between them. The sum is formed while still signed, so
    // seconds before 1970 work as long as the result isn't negative.
    return static_cast<platform::FileTime>(seconds + 11644473600LL) * 10000000ULL;
}

SystemTime At(int y, int mo, int d, int h, int mi, int s)
{
    SystemTime t;
    t.year = y;
    t.month = mo;
    t.day = d;
    t.hour = h;
    t.minute = mi;
    t.second = s;
    std::tm tm{};
    tm.tm_year = y - 1900;
    tm.tm_mon = mo - 1;
    tm.tm_mday = d;
    tm.tm_hour = 12;
    // timegm reads the fields as UTC and fills in tm_wday, with 0 for Sunday. For 1999-12-31 it
    // yields 5, which the long date patterns print as Friday. Only the date matters here, so the
    // hour is fixed at noon.
    timegm(&tm);
    t.dayOfWeek = tm.tm_wday;
    return t;
}

// Tests the ASCII ranges directly, so the C library's locale has no say. Bytes of UTF-8 letters
// outside ASCII don't count.
bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

struct PatternCase {
    const char* locale;
    const char* pattern;
    SystemTime time;
    const char* expected;
};

// LocaleFixture already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would add a second Test base.
class PatternTest : public LocaleFixture, public ::testing::WithParamInterface<PatternCase> {};

TEST_P(PatternTest, FormatsAsTheLocaleWrites)
{
    const PatternCase& c = GetParam();
    platform::SetLocaleOverride(c.locale);
    EXPECT_EQ(FormatDateTime(c.time, c.pattern), c.expected) << c.locale << " " << c.pattern;
}

const SystemTime kNewYearsEve = At(1999, 12, 31, 23, 5, 9);
// Half past midnight and noon are the edges of the 12-hour clock: hour 0 must print as 12 am and
// hour 12 as 12 pm.
const SystemTime kMorning = At(2024, 3, 7, 0, 30, 2);
const SystemTime kNoon = At(2024, 3, 7, 12, 0, 0);

// "mm" is the month in "dd.mm.yyyy" but the minutes after "hh", so 23:05 under "hh:mm am/pm" gives
// 11:05 pm and not 11:12. "nn" is the minutes anywhere. An am/pm marker switches to the 12-hour
// clock, single letters drop the leading zero, and the named formats are accepted in either case.
INSTANTIATE_TEST_SUITE_P(
    Patterns, PatternTest,
    ::testing::Values(PatternCase{"de_DE", "Short date", kNewYearsEve, "31.12.99"},
                      PatternCase{"en_US", "Short date", kNewYearsEve, "12/31/99"},
                      PatternCase{"de_DE", "dd.mm.yyyy", kNewYearsEve, "31.12.1999"},
                      PatternCase{"en_US", "mm/dd/yyyy", kMorning, "03/07/2024"},
                      // "/" is the locale's date separator, whatever the pattern was written with
                      PatternCase{"de_DE", "mm/dd/yyyy", kMorning, "03.07.2024"},
                      PatternCase{"en_US", "Medium Date", kMorning, "07-Mar-24"},
                      PatternCase{"de_DE", "Medium Date", kMorning, "07-Mär-24"},
                      PatternCase{"en_US", "Long Date", kNewYearsEve, "Friday, December 31, 1999"},
                      PatternCase{"de_DE", "Long date", kNewYearsEve, "Freitag, 31. Dezember 1999"},
                      PatternCase{"en_US", "Short Time", kNewYearsEve, "23:05"},
                      PatternCase{"en_US", "hh:mm am/pm", kNewYearsEve, "11:05 pm"},
                      PatternCase{"en_US", "hh:mm am/pm", kMorning, "12:30 am"},
                      PatternCase{"en_US", "hh:mm am/pm", kNoon, "12:00 pm"},
                      PatternCase{"en_US", "Long Time", kMorning, "12:30:02 AM"},
                      PatternCase{"de_DE", "Long Time", kMorning, "00:30:02"},
                      PatternCase{"en_US", "yyyy-mm-dd, hh-nn-ss", kNewYearsEve, "1999-12-31, 23-05-09"},
                      PatternCase{"en_US", "General Date", kNewYearsEve, "12/31/99 11:05:09 PM"},
                      PatternCase{"de_DE", "General Date", kNewYearsEve, "31.12.99 23:05:09"},
                      PatternCase{"en_US", " ", kNewYearsEve, " "},
                      PatternCase{"en_US", "d/m/yy h:n:s", kMorning, "7/3/24 0:30:2"}));

TEST_F(LocaleFixture, EmptyPatternsAreTheShortDateAndTheLongTime)
{
    platform::SetLocaleOverride("de_DE");
    EXPECT_EQ(FormatDate(kNewYearsEve, ""), "31.12.99");
    // The same moment reads 23:05:09 here and 11:05:09 PM below, as the locale also chooses
    // between the 24-hour and the 12-hour clock.
    EXPECT_EQ(FormatTime(kNewYearsEve, ""), "23:05:09");
    platform::SetLocaleOverride("en_US");
    EXPECT_EQ(FormatDate(kNewYearsEve, ""), "12/31/99");
    EXPECT_EQ(FormatTime(kNewYearsEve, ""), "11:05:09 PM");
}

TEST_F(LocaleFixture, NumbersUseTheLocaleSeparators)
{
    platform::SetLocaleOverride("en_US");
    EXPECT_EQ(FormatNumber(0, 0), "0");
    EXPECT_EQ(FormatNumber(999, 0), "999");
    EXPECT_EQ(FormatNumber(1536, 0), "1,536");
    EXPECT_EQ(FormatNumber(1234567.0, 2), "1,234,567.00");
    EXPECT_EQ(FormatNumber(1.5, 2), "1.50");
    // The quotient is about 0.0015, which rounds to zero but still shows both decimals.
    EXPECT_EQ(FormatNumber(1536.0 / 1048576, 2), "0.00");
    // This is the largest 64-bit value. A double can't hold it exactly, so it has its own integer
    // formatter.
    EXPECT_EQ(platform::FormatUnsigned(18446744073709551615ULL), "18,446,744,073,709,551,615");
    EXPECT_EQ(platform::FormatInteger(-1234), "-1,234");
    platform::SetLocaleOverride("de_DE");
    EXPECT_EQ(FormatNumber(1234567.891, 2), "1.234.567,89");
    EXPECT_EQ(FormatNumber(100000, 0), "100.000");
}

// The locale's own time texts, in many locales: Qt's patterns carry a zone field with brackets
// or commas around it ("H:mm:ss (t)", "HH:mm:ss, t", "t HH:mm:ss", "Bh:mm:ss [t]") and day
// periods ("B"); none of that may reach the texts. "Short Time" uses the separator of the
// short time, not a word of the long one ("H時mm分ss秒").
TEST_F(LocaleFixture, DefaultTimeTextsAreCleanInManyLocales)
{
    const char* locales[] = {"en_US", "en_GB", "de_DE", "fr_FR", "es_ES", "it_IT", "pt_BR", "nl_NL", "sv_SE", "fi_FI",
                             "da_DK", "pl_PL", "cs_CZ", "hu_HU", "ru_RU", "uk_UA", "be_BY", "tr_TR", "el_GR", "he_IL",
                             "ar_EG", "fa_IR", "hi_IN", "th_TH", "ko_KR", "ja_JP", "zh_CN", "zh_TW", "zh_HK", "ca_ES",
                             "hr_HR", "mn_MN", "sq_AL", "my_MM", "bg_BG", "as_IN", "uz_UZ", "ms_MY"};
    // One time is just after noon and one just after midnight, so both day markers occur, and the
    // second has single digits that need padding.
    const SystemTime times[] = {At(2024, 3, 7, 12, 15, 0), At(2024, 3, 7, 0, 5, 9)};
    for (const char* locale : locales) {
        platform::SetLocaleOverride(locale);
        const auto& conv = platform::CurrentLocale();
        // This must be an ASSERT, since the next check reads the first character and an empty
        // separator would have none.
        ASSERT_EQ(conv.timeSeparator.size(), 1u) << locale << ": [" << conv.timeSeparator << "]";
        EXPECT_FALSE(IsAsciiLetter(conv.timeSeparator[0]) ||
                     std::isdigit(static_cast<unsigned char>(conv.timeSeparator[0])))
            << locale;
        // Quarter past twelve in the day shows hour 12 on both clocks, so one expected text serves
        // all the locales.
        EXPECT_EQ(FormatDateTime(times[0], "Short Time"), "12" + conv.timeSeparator + "15") << locale;
        for (const SystemTime& t : times) {
            for (const char* pattern : {"", "Long Time", "General Date", "Medium Time"}) {
                // An empty pattern goes through FormatTime, which takes it as the locale's long
                // time; the others are named formats.
                const std::string text = pattern[0] ? FormatDateTime(t, pattern) : FormatTime(t, "");
                const std::string where = std::string(locale) + " \"" + pattern + "\": [" + text + "]";
                // These are the traces a removed zone or day-period field would leave: empty
                // brackets, doubled spaces and stray commas.
                for (const char* bad : {"()", "[]", "\xEF\xBC\x88\xEF\xBC\x89", "  ", " ,", ",,"})
                    EXPECT_EQ(text.find(bad), std::string::npos) << where;
                ASSERT_FALSE(text.empty()) << where;
                EXPECT_NE(text.front(), ' ') << where;
                EXPECT_NE(text.back(), ' ') << where;
                EXPECT_NE(text.back(), ',') << where;
                std::string rest = text;
                // Day markers may hold Latin letters, so they are cut out before letters are
                // counted. The check for an empty marker is needed because find would report it at
                // position 0 for ever and erase would remove nothing, leaving the loop without an
                // end.
                for (const std::string& marker : {conv.amText, conv.pmText, std::string("AM"), std::string("PM")})
                    for (std::size_t at; !marker.empty() && (at = rest.find(marker)) != std::string::npos;)
                        rest.erase(at, marker.size());
                // Any Latin letter left now would be a piece of the pattern itself that was copied
                // into the text.
                EXPECT_EQ(std::count_if(rest.begin(), rest.end(), IsAsciiLetter), 0) << where;
            }
        }
    }
    // The Chinese literal is split before its digits because a hex escape takes in all the hex
    // digits that follow it.
    const struct {
        const char* locale;
        const char* pattern;
        const char* expected;
    } exact[] = {
        {"es_ES", "Long Time", "12:15:00"},
        {"be_BY", "Long Time", "12:15:00"},
        {"zh_TW", "Long Time",
         "\xE4\xB8\x8B\xE5\x8D\x88"
         "12:15:00"}, // the afternoon marker
        {"zh_CN", "General Date", "2024/3/7 12:15:00"},
        {"ja_JP", "Short Time", "12:15"},
        {"fi_FI", "Short Time", "12.15"},
    };
    for (const auto& e : exact) {
        platform::SetLocaleOverride(e.locale);
        EXPECT_EQ(FormatDateTime(At(2024, 3, 7, 12, 15, 0), e.pattern), e.expected) << e.locale;
    }
}

// Group sizes follow the locale (India groups by two above the thousands); Qt's minimum of
// digits before a first separator (Spanish "1234") is not taken over.
TEST_F(LocaleFixture, NumbersGroupTheirDigitsAsTheLocaleDoes)
{
    // In the Indian grouping the last three digits form one group and the rest go in pairs:
    // 12345678 splits into 678, 45, 23 and 1, giving 1,23,45,678. The Swiss separator takes
    // several bytes, so a separator can't be treated as a single char.
    const struct {
        const char* locale;
        std::int64_t value;
        const char* expected;
    } cases[] = {
        {"en_IN", 10000000000LL, "10,00,00,00,000"},
        {"en_IN", 100000, "1,00,000"},
        {"en_IN", 1000, "1,000"},
        {"en_IN", 999, "999"},
        {"en_IN", -12345678, "-1,23,45,678"},
        {"hi_IN", 1234567, "12,34,567"},
        {"en_US", 10000000000LL, "10,000,000,000"},
        {"es_ES", 1000, "1.000"},
        {"es_ES", 1234567890, "1.234.567.890"},
        {"de_CH", 1234567,
         "1\xE2\x80\x99"
         "234\xE2\x80\x99"
         "567"},
    };
    for (const auto& c : cases) {
        platform::SetLocaleOverride(c.locale);
        EXPECT_EQ(platform::FormatInteger(c.value), c.expected) << c.locale << " " << c.value;
    }
    platform::SetLocaleOverride("en_IN");
    // Grouping applies only to the whole part; the decimals are rounded to .89 and stay ungrouped.
    EXPECT_EQ(FormatNumber(1234567.891, 2), "12,34,567.89");
    EXPECT_EQ(platform::FormatUnsigned(18446744073709551615ULL), "1,84,46,74,40,73,70,95,51,615");
}

TEST_F(LocaleFixture, EnvironmentChoosesTheLocaleByPosixPrecedence)
{
    // An empty LC_ALL counts as not set, so LC_NUMERIC and LC_TIME each decide for their own kind
    // of text and LANG is passed over. That is why numbers are German and dates American at the
    // same time.
    testsupport::ScopedEnv all("LC_ALL", "");
    testsupport::ScopedEnv numeric("LC_NUMERIC", "de_DE.UTF-8");
    testsupport::ScopedEnv time("LC_TIME", "en_US.UTF-8");
    testsupport::ScopedEnv lang("LANG", "fr_FR.UTF-8");
    platform::ReloadLocale();
    EXPECT_EQ(FormatNumber(1234.5, 2), "1.234,50");
    EXPECT_EQ(FormatDate(kNewYearsEve, ""), "12/31/99");
    {
        // A filled LC_ALL beats LC_TIME, so the date turns German. The change shows only after the
        // reload.
        testsupport::ScopedEnv all2("LC_ALL", "de_DE.UTF-8");
        platform::ReloadLocale();
        EXPECT_EQ(FormatDate(kNewYearsEve, ""), "31.12.99");
    }
    {
        testsupport::ScopedEnv all2("LC_ALL", "C.UTF-8");
        platform::ReloadLocale();
        EXPECT_EQ(FormatNumber(1234.5, 2), "1,234.50"); // C counts as the United States
    }
    platform::ReloadLocale();
}

// The C library's own number locale, as Qt sets it from the environment when the program
// starts: with a decimal comma there, the texts must still follow the conventions read above.
// A German locale comes from the system or is compiled into the test's folder; without either
// the test is skipped.
class CLibraryDecimalComma : public LocaleFixture {
protected:
    void SetUp() override
    {
        // setlocale returns null for a name it doesn't know, and the first one that works stays in
        // force for the test.
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE"})
            if (std::setlocale(LC_NUMERIC, name))
                return;
        // A result other than 0 covers both a failed compilation and a localedef that couldn't be
        // started.
        if (QProcess::execute(QStringLiteral("localedef"),
                              {QStringLiteral("-i"), QStringLiteral("de_DE"), QStringLiteral("-f"),
                               QStringLiteral("UTF-8"), QString::fromStdString(m_dir.host("de_DE.UTF-8"))}) != 0)
            GTEST_SKIP() << "no German locale for the C library";
        // The C library looks for locales in LOCPATH, so it must point to the folder before
        // setlocale is tried again.
        m_locPath.emplace("LOCPATH", m_dir.path());
        if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8"))
            GTEST_SKIP() << "no German locale for the C library";
    }
    void TearDown() override
    {
        // The C library's locale is also process-wide; without this, later tests would print and
        // parse decimals with a comma.
        std::setlocale(LC_NUMERIC, "C");
        LocaleFixture::TearDown();
    }
    testsupport::TempDir m_dir;
    // It is optional because the variable is set only when a locale had to be compiled. Declared
    // after the folder, it is destroyed first, so LOCPATH is released while the folder still
    // exists.
    std::optional<testsupport::ScopedEnv> m_locPath;
};

TEST_F(CLibraryDecimalComma, NumbersKeepTheProgramsSeparators)
{
    // Without a decimal comma in the C library the checks below would prove nothing.
    ASSERT_EQ(*std::localeconv()->decimal_point, ',');
    platform::SetLocaleOverride("en_US");
    EXPECT_EQ(FormatNumber(1234567.891, 2), "1,234,567.89");
    EXPECT_EQ(FormatNumber(1.5, 2), "1.50");
    // A negative value that rounds to zero loses its sign as well.
    EXPECT_EQ(FormatNumber(-0.001, 2), "0.00");
    // 1536 / 1024 is 1.50, and the text ends with a space.
    EXPECT_EQ(listctl::FormatFileSize(1536, listctl::WholeKB::No, listctl::WithBytes::Yes), "1.50KB (1,536 bytes) ");
    EXPECT_EQ(listctl::PlainDecimal(0.5), "0.5");
    platform::SetLocaleOverride("de_DE");
    EXPECT_EQ(FormatNumber(1234567.891, 2), "1.234.567,89");
}

// File times are shown with the offset in force now, also for times of the other season: a
// summer time viewed in winter moves by the winter offset (the behaviour Windows users know).
TEST_F(LocaleFixture, FileTimesUseThePresentOffsetInSummerAndWinter)
{
    testsupport::ScopedEnv tz("TZ", "Europe/Berlin");
    platform::ReloadLocale();
    const int offset = platform::PresentUtcOffsetSeconds();
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // The C library's own offset for this moment serves as the reference, so the test holds in
    // either season.
    ASSERT_EQ(offset, local.tm_gmtoff);
    ASSERT_TRUE(offset == 3600 || offset == 7200);

    // Builds the file time from UTC fields, so the only shift seen later is the one made by the
    // conversion under test.
    auto fileTimeOf = [](int y, int mo, int d, int h, int mi) {
        std::tm tm{};
        tm.tm_year = y - 1900;
        tm.tm_mon = mo - 1;
        tm.tm_mday = d;
        tm.tm_hour = h;
        tm.tm_min = mi;
        return FromUnix(timegm(&tm));
    };
    SystemTime summer, winter;
    ASSERT_TRUE(platform::FileTimeToLocalCalendar(fileTimeOf(2023, 7, 1, 10, 0), summer));
    ASSERT_TRUE(platform::FileTimeToLocalCalendar(fileTimeOf(2023, 1, 15, 10, 0), winter));
    const int hours = offset / 3600;
    // Both hours move by the same offset: 11 and 11 when run in winter, 12 and 12 in summer. Using
    // each date's own offset would give 12 for July and 11 for January.
    EXPECT_EQ(summer.hour, 10 + hours);
    EXPECT_EQ(winter.hour, 10 + hours);
    EXPECT_EQ(summer.day, 1);
    EXPECT_EQ(winter.dayOfWeek, 0); // 2023-01-15 was a Sunday
    platform::ReloadLocale();
}

TEST_F(LocaleFixture, SplitFileTimeCoversTheCalendar)
{
    SystemTime t;
    // Zero is a valid time, the first moment of 1601, and not a sign for "no date".
    ASSERT_TRUE(platform::SplitFileTime(0, t));
    EXPECT_EQ(t.year, 1601);
    EXPECT_EQ(t.month, 1);
    EXPECT_EQ(t.day, 1);
    EXPECT_EQ(t.dayOfWeek, 1); // a Monday
    // 2000-02-29 12:34:56 UTC
    ASSERT_TRUE(platform::SplitFileTime(FromUnix(951827696), t));
    // 2000 is a leap year although it ends a century, because it divides by 400; a calendar
    // without that rule would give 1 March.
    EXPECT_EQ(t.year, 2000);
    EXPECT_EQ(t.month, 2);
    EXPECT_EQ(t.day, 29);
    EXPECT_EQ(t.hour, 12);
    EXPECT_EQ(t.minute, 34);
    EXPECT_EQ(t.second, 56);
    // A value too large for the calendar is refused through the return value, so callers must
    // check it before they use the fields.
    EXPECT_FALSE(platform::SplitFileTime(0xFFFFFFFFFFFFFFFFULL, t));
}

} // namespace
