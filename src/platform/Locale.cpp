// The locale's conventions from Qt's locale tables, number formatting, and file times in local
// calendar terms with the present offset from UTC.
#include "Locale.h"
#include "detail/QtPatterns.h"

#include <QLocale>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <optional>

namespace platform {

namespace {

std::string g_override;
std::optional<LocaleConventions> g_time;
std::optional<LocaleConventions> g_numeric;

std::string Utf8(const QString& s) { return s.toStdString(); }

// POSIX precedence: LC_ALL over the category's own variable over LANG. Empty values count as
// unset, as the C library treats them.
std::string EnvironmentLocaleName(LocaleCategory category)
{
    const char* categoryVar = category == LocaleCategory::Time ? "LC_TIME" : "LC_NUMERIC";
    for (const char* var : {"LC_ALL", categoryVar, "LANG"}) {
        const char* value = std::getenv(var);
        if (value && *value)
            return value;
    }
    return {};
}

// "de_DE.UTF-8@euro" -> "de_DE"; the C locale and its aliases -> "en_US".
std::string NormaliseLocaleName(const std::string& raw)
{
    const std::string name = raw.substr(0, raw.find_first_of(".@"));
    if (name.empty() || name == "C" || name == "POSIX")
        return std::string("en_US");
    return name;
}

// The group sizes, read off a long number as Qt writes it: the last group and the one before
// it. Qt's own minimum before the first separator (some locales leave "1234" whole) is not
// taken over, since the Windows number format has none.
void GroupSizes(const QLocale& loc, int& first, int& other)
{
    const QString separator = loc.groupSeparator();
    if (separator.isEmpty())
        return;
    const QStringList groups = loc.toString(Q_INT64_C(1234567890123456789)).split(separator);
    if (groups.size() < 3)
        return;
    const auto size = [](const QString& g) { return static_cast<int>(g.size()); };
    const int last = size(groups[groups.size() - 1]);
    const int before = size(groups[groups.size() - 2]);
    if (last >= 1 && last <= 9 && before >= 1 && before <= 9) {
        first = last;
        other = before;
    }
}

std::string StripTrailingDot(std::string s)
{
    if (!s.empty() && s.back() == '.')
        s.pop_back();
    return s;
}

LocaleConventions Build(const std::string& rawName)
{
    const std::string name = NormaliseLocaleName(rawName);
    const QLocale loc(QString::fromStdString(name));
    LocaleConventions c;
    c.name = Utf8(loc.name());
    c.qtShortDate = Utf8(detail::CleanQtPattern(loc.dateFormat(QLocale::ShortFormat)));
    c.qtLongTime = Utf8(detail::CleanQtPattern(loc.timeFormat(QLocale::LongFormat)));
    c.qtShortTime = Utf8(detail::CleanQtPattern(loc.timeFormat(QLocale::ShortFormat)));
    c.shortDate = detail::FromQtPattern(loc.dateFormat(QLocale::ShortFormat));
    c.longDate = detail::FromQtPattern(loc.dateFormat(QLocale::LongFormat));
    c.longTime = detail::FromQtPattern(loc.timeFormat(QLocale::LongFormat));
    c.shortTime = detail::FromQtPattern(loc.timeFormat(QLocale::ShortFormat));
    c.dateSeparator = detail::DateSeparatorOf(loc.dateFormat(QLocale::ShortFormat), "/");
    c.timeSeparator = detail::TimeSeparatorOf(loc.timeFormat(QLocale::ShortFormat), ":");
    c.thousandsSeparator = Utf8(loc.groupSeparator());
    GroupSizes(loc, c.groupFirst, c.groupOther);
    c.decimalSeparator = Utf8(loc.decimalPoint());
    c.amText = Utf8(loc.amText());
    c.pmText = Utf8(loc.pmText());
    for (int m = 0; m < 12; ++m) {
        c.monthAbbrev[m] = StripTrailingDot(Utf8(loc.standaloneMonthName(m + 1, QLocale::ShortFormat)));
        c.monthFull[m] = Utf8(loc.monthName(m + 1, QLocale::LongFormat));
    }
    for (int d = 0; d < 7; ++d) {
        const int qtDay = d == 0 ? 7 : d; // Qt counts Monday 1 .. Sunday 7
        c.dayAbbrev[d] = StripTrailingDot(Utf8(loc.standaloneDayName(qtDay, QLocale::ShortFormat)));
        c.dayFull[d] = Utf8(loc.dayName(qtDay, QLocale::LongFormat));
    }
    return c;
}

// Digits of a non-negative integer text with the separator between groups: the last group
// has `first` digits, every group before it `other`.
std::string Group(const std::string& digits, const LocaleConventions& c)
{
    const std::size_t first = static_cast<std::size_t>(c.groupFirst);
    const std::size_t other = static_cast<std::size_t>(c.groupOther);
    std::string out;
    out.reserve(digits.size() + digits.size() / other * c.thousandsSeparator.size());
    const std::size_t n = digits.size();
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t after = n - i; // digits from here to the end
        if (i != 0 && after >= first && (after - first) % other == 0)
            out += c.thousandsSeparator;
        out += digits[i];
    }
    return out;
}

// The offset and when it was read (steady clock, nanoseconds; 0: never), each atomic so that
// threads formatting times at once may refresh it: a reader that sees one refresh's offset with
// the other's time still holds an offset in force during that second.
std::atomic<int> g_offsetSeconds{0};
std::atomic<std::int64_t> g_offsetTaken{0};

} // namespace

void SetLocaleOverride(const std::string& name)
{
    g_override = name;
    ReloadLocale();
}

void ReloadLocale()
{
    g_time.reset();
    g_numeric.reset();
    g_offsetTaken.store(0);
}

const LocaleConventions& CurrentLocale(LocaleCategory category)
{
    auto& slot = category == LocaleCategory::Time ? g_time : g_numeric;
    if (!slot)
        slot = Build(g_override.empty() ? EnvironmentLocaleName(category) : g_override);
    return *slot;
}

std::string FormatUnsigned(std::uint64_t value)
{
    return Group(std::to_string(value), CurrentLocale(LocaleCategory::Numeric));
}

std::string FormatInteger(std::int64_t value)
{
    if (value >= 0)
        return FormatUnsigned(static_cast<std::uint64_t>(value));
    std::string out(1, '-');
    out += FormatUnsigned(0 - static_cast<std::uint64_t>(value));
    return out;
}

std::string FormatNumber(double value, int decimals)
{
    if (!std::isfinite(value))
        return std::to_string(value);
    // to_chars, not printf: Qt sets the C library's locale from the environment at start, and
    // printf would then write the decimal point of LC_NUMERIC (a "," in German) where the
    // digits are split below.
    char buffer[400];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed,
                                       std::clamp(decimals, 0, 20));
    const bool negative = buffer[0] == '-';
    const std::string text(buffer + (negative ? 1 : 0), written.ptr);
    const auto& conv = CurrentLocale(LocaleCategory::Numeric);
    const auto dot = text.find('.');
    std::string out;
    // -0.00 is printed as 0.00: a rounded-away sign carries no meaning
    if (negative && text.find_first_not_of("0.") != std::string::npos)
        out += '-';
    out += Group(text.substr(0, dot), conv);
    if (dot != std::string::npos)
        out += conv.decimalSeparator + text.substr(dot + 1);
    return out;
}

int PresentUtcOffsetSeconds()
{
    // Never 0, so that 0 can mean "not read yet".
    using std::chrono::duration_cast;
    using std::chrono::nanoseconds;
    const std::int64_t now = duration_cast<nanoseconds>(std::chrono::steady_clock::now().time_since_epoch()).count() |
                             1;
    const std::int64_t taken = g_offsetTaken.load(std::memory_order_acquire);
    if (taken != 0 && now - taken < duration_cast<nanoseconds>(std::chrono::seconds(1)).count())
        return g_offsetSeconds.load(std::memory_order_relaxed);
    tzset();
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    const int seconds = static_cast<int>(local.tm_gmtoff);
    g_offsetSeconds.store(seconds, std::memory_order_relaxed);
    g_offsetTaken.store(now, std::memory_order_release);
    return seconds;
}

bool SplitFileTime(FileTime t, SystemTime& st)
{
    using namespace std::chrono;
    // 1601-01-01 to 1970-01-01 in seconds
    constexpr std::int64_t kEpochDelta = 11644473600LL;
    if (t >= 0x8000000000000000ULL)
        return false;
    const std::int64_t ticks = static_cast<std::int64_t>(t);
    const std::int64_t totalSeconds = ticks / 10000000 - kEpochDelta;
    std::int64_t daysSinceEpoch = totalSeconds / 86400;
    std::int64_t secondOfDay = totalSeconds % 86400;
    if (secondOfDay < 0) {
        secondOfDay += 86400;
        --daysSinceEpoch;
    }
    const sys_days day{days{daysSinceEpoch}};
    const year_month_day ymd{day};
    st.year = static_cast<int>(ymd.year());
    st.month = static_cast<int>(static_cast<unsigned>(ymd.month()));
    st.day = static_cast<int>(static_cast<unsigned>(ymd.day()));
    st.dayOfWeek = static_cast<int>(weekday{day}.c_encoding());
    st.hour = static_cast<int>(secondOfDay / 3600);
    st.minute = static_cast<int>(secondOfDay / 60 % 60);
    st.second = static_cast<int>(secondOfDay % 60);
    st.milliseconds = static_cast<int>(ticks / 10000 % 1000);
    return st.year <= 30827;
}

bool FileTimeToLocalCalendar(FileTime utc, SystemTime& local)
{
    const std::int64_t shift = static_cast<std::int64_t>(PresentUtcOffsetSeconds()) * 10000000;
    if (shift < 0 && utc < static_cast<FileTime>(-shift))
        return false;
    return SplitFileTime(static_cast<FileTime>(static_cast<std::int64_t>(utc) + shift), local);
}

SystemTime LocalNow()
{
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    SystemTime st;
    st.year = tm.tm_year + 1900;
    st.month = tm.tm_mon + 1;
    st.day = tm.tm_mday;
    st.dayOfWeek = tm.tm_wday;
    st.hour = tm.tm_hour;
    st.minute = tm.tm_min;
    st.second = tm.tm_sec;
    return st;
}

} // namespace platform
