#pragma once
// The user's conventions for dates, times and numbers, in the terms the program formats with:
// the short and long date, the long (general) and short time, the date and time separators,
// the thousands and decimal separators, month and day names and the AM/PM texts.
//
// Where they come from: the locale named by the environment in the POSIX order of precedence
// (LC_ALL, then LC_TIME for dates and times or LC_NUMERIC for numbers, then LANG), looked up in
// Qt's own locale tables (QLocale). Qt's tables are used rather than nl_langinfo because they
// work whether or not the host has generated the glibc locale, and Qt reads the same variables.
// "C", "POSIX" and an unset environment give the United States conventions, the default a
// Windows desktop starts with.
#include "FileSystem.h"

#include <cstdint>
#include <string>

namespace platform {

struct LocaleConventions {
    std::string name;      // locale name such as "de_DE"
    std::string shortDate; // date patterns in the program's notation (d, dd, mm, mmm, yy, ...)
    std::string longDate;
    std::string longTime;      // the general time: hours, minutes, seconds
    std::string shortTime;     // the locale's own short time (hours and minutes)
    std::string dateSeparator; // what "/" stands for in a date pattern
    std::string timeSeparator; // what ":" stands for
    std::string qtShortDate;   // the same patterns in Qt's notation, for reading typed dates
    std::string qtLongTime;
    std::string qtShortTime;
    std::string thousandsSeparator;
    int groupFirst = 3; // digits in the group next to the decimal point
    int groupOther = 3; // digits in each group before it (2 in India: 10,00,00,000)
    std::string decimalSeparator;
    std::string amText, pmText;
    std::string monthAbbrev[12]; // without a trailing dot: "Jan", "Mär"
    std::string monthFull[12];
    std::string dayAbbrev[7]; // indexed by day of week, 0 = Sunday
    std::string dayFull[7];
};

enum class LocaleCategory { Time, Numeric };

// Forces one locale for every category (tests, "de_DE", "en_US"); an empty name returns to the
// environment. Takes effect at once.
void SetLocaleOverride(const std::string& name);
// Reads the environment (and the time zone) again; the values are cached otherwise.
void ReloadLocale();

// The conventions of one category. The reference stays valid until the next override or reload.
// Built on first use: code that formats on several threads asks for both categories on its own
// thread first, after which the formatting functions may run on any number of threads at once.
const LocaleConventions& CurrentLocale(LocaleCategory category = LocaleCategory::Time);

// "#,0" (decimals 0) and "#,0.00" (decimals 2): thousands separators, at least one integer digit,
// exactly that many decimals, rounded to nearest.
std::string FormatNumber(double value, int decimals);
// "#,0" of an exact integer, for sizes beyond the 53 bits a double holds.
std::string FormatInteger(std::int64_t value);
std::string FormatUnsigned(std::uint64_t value);

// Formats a calendar time with a pattern: the named formats "General Date", "Long Date",
// "Medium Date", "Short Date", "Long Time", "Medium Time", "Short Time" (any case), or an explicit
// pattern of d, dd, ddd, dddd, m, mm, mmm, mmmm, yy, yyyy, h, hh, n, nn, s, ss, am/pm, AM/PM, a/p,
// AMPM; "m" and "mm" right after an hour (or right before seconds) are minutes, as in "hh:mm";
// "/" and ":" stand for the locale's separators; text in double quotes and a character after "\"
// are copied as they are.
std::string FormatDateTime(const SystemTime& time, const std::string& pattern);
// A date format of the View menu: "" is the locale's short date.
std::string FormatDate(const SystemTime& time, const std::string& pattern);
// A time format of the View menu: "" is the locale's general (long) time.
std::string FormatTime(const SystemTime& time, const std::string& pattern);
// The same texts appended to out: a list formats three of them for every row.
void AppendDate(std::string& out, const SystemTime& time, const std::string& pattern);
void AppendTime(std::string& out, const SystemTime& time, const std::string& pattern);

// Seconds east of UTC in force now (cached for a second; ReloadLocale refreshes it). Any thread.
int PresentUtcOffsetSeconds();
// UTC file time -> local calendar time shifted by the offset in force NOW, not the one of the
// time itself, as Windows' FileTimeToLocalFileTime does: a summer time seen in winter shows one
// hour earlier than the clock read then. Times before 1601 or past 30827 fail.
bool FileTimeToLocalCalendar(FileTime utc, SystemTime& local);
// Calendar split of a file time without any zone conversion.
bool SplitFileTime(FileTime t, SystemTime& st);

// The present local date and time.
SystemTime LocalNow();

} // namespace platform
