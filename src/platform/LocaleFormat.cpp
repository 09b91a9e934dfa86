// Date and time patterns: the named formats and the explicit notation (d, mm, yyyy, hh, nn, ...).
// A pattern is compiled once into fields and literals; the list formats the same few patterns
// for every row, so compiled patterns are kept until the locale changes.
#include "AsciiCase.h"
#include "Locale.h"

#include <unordered_map>
#include <vector>

namespace platform {

namespace {

// Turns a SystemTime into text in two stages. The public functions all end in AppendDateTime,
// which takes the current time locale, gets the token list for the pattern from CompiledFor and
// lets Render append the text to the caller's string. On a cache miss Compile resolves a named
// format first, then Append and CompileInto call each other to expand locale patterns inside
// patterns. Separators, day and month names stay symbolic in the tokens and are read from the
// locale only while rendering. The order of these values matters: IsAmPm takes everything from
// AmPmLower on as a marker.
enum class Field {
    Literal,
    DateSeparator,
    TimeSeparator,
    Day,
    Day2,
    DayAbbrev,
    DayFull,
    Month,
    Month2,
    MonthAbbrev,
    MonthFull,
    DayOfYear,
    Year2,
    Year4,
    Hour,
    Hour2,
    Minute,
    Minute2,
    Second,
    Second2,
    AmPmLower,
    AmPmUpper,
    APLower,
    APUpper,
    AmPmLocale,
};

// One step of the output; literal stays empty unless field is Literal.
struct Token {
    Field field;
    std::string literal;
};

struct Compiled {
    std::vector<Token> tokens;
    // Kept for the whole pattern because in "hh:nn AMPM" the hour is written before the marker is
    // reached.
    bool twelveHour = false;
};

bool IsHour(Field f) { return f == Field::Hour || f == Field::Hour2; }
// Relies on the markers being the last values of Field; a new field that is not one must go above
// AmPmLower.
bool IsAmPm(Field f) { return f >= Field::AmPmLower; }

// Only s is lowered, so word must be given in lower case. Text that ends before word does is no
// match.
bool StartsWithNoCase(const std::string& s, std::size_t at, const char* word)
{
    for (std::size_t k = 0; word[k]; ++k) {
        if (at + k >= s.size() || AsciiLower(s[at + k]) != word[k])
            return false;
    }
    return true;
}

// The length test comes first, since StartsWithNoCase alone would also accept a longer text such
// as "long dates".
bool EqualsNoCase(const std::string& a, const char* b)
{
    std::size_t n = 0;
    while (b[n])
        ++n;
    return a.size() == n && StartsWithNoCase(a, 0, b);
}

// The named formats, resolved to the locale's patterns.
const std::string* NamedPattern(const std::string& name, const LocaleConventions& c, std::string& scratch)
{
    if (EqualsNoCase(name, "general date")) {
        scratch = c.shortDate + " " + c.longTime;
        return &scratch;
    }
    if (EqualsNoCase(name, "long date"))
        return &c.longDate;
    if (EqualsNoCase(name, "short date"))
        return &c.shortDate;
    if (EqualsNoCase(name, "long time"))
        return &c.longTime;
    if (EqualsNoCase(name, "medium date")) {
        // The backslashes make the hyphens literals, so this format does not take the locale's
        // date separator.
        scratch = "dd\\-mmm\\-yy";
        return &scratch;
    }
    if (EqualsNoCase(name, "medium time")) {
        scratch = "hh:nn AMPM";
        return &scratch;
    }
    if (EqualsNoCase(name, "short time")) {
        scratch = "hh:nn";
        return &scratch;
    }
    return nullptr;
}

// Joins neighbouring literals, so " - " becomes one token instead of three. It may therefore leave
// the token count unchanged, which is why CompileInto sizes its flags from the list and not from
// the calls.
void AddLiteral(std::vector<Token>& tokens, const std::string& text)
{
    if (!tokens.empty() && tokens.back().field == Field::Literal)
        tokens.back().literal += text;
    else
        tokens.push_back({Field::Literal, text});
}

// Needs i inside p. The result is at least 1, so the parser moves on, and case is ignored: "Mm"
// counts as 2.
std::size_t RunLength(const std::string& p, std::size_t i)
{
    const char c = AsciiLower(p[i]);
    std::size_t n = 0;
    while (i + n < p.size() && AsciiLower(p[i + n]) == c)
        ++n;
    return n;
}

// Month fields that sit right after an hour or right before seconds are minutes ("hh:mm").
void ResolveMinutes(std::vector<Token>& tokens, const std::vector<bool>& ambiguous)
{
    for (std::size_t k = 0; k < tokens.size(); ++k) {
        if (!ambiguous[k])
            continue;
        bool minute = false;
        // Literals and time separators are skipped; the nearest other token decides. In "hh:mm"
        // that is the hour, so mm is the minute, while in "h/m" the date separator ends the search
        // and m stays the month.
        for (std::size_t j = k; j-- > 0;) {
            if (tokens[j].field == Field::Literal || tokens[j].field == Field::TimeSeparator)
                continue;
            minute = IsHour(tokens[j].field);
            break;
        }
        // Runs only when the look back found no hour, and makes "mm:ss" minutes and seconds.
        for (std::size_t j = k + 1; !minute && j < tokens.size(); ++j) {
            const Field f = tokens[j].field;
            if (f == Field::Literal || f == Field::TimeSeparator)
                continue;
            minute = f == Field::Second || f == Field::Second2;
            break;
        }
        if (minute)
            tokens[k].field = tokens[k].field == Field::Month ? Field::Minute : Field::Minute2;
    }
}

void Append(Compiled& out, const std::string& pattern, const LocaleConventions& c, int depth);

void CompileInto(Compiled& out, const std::string& p, const LocaleConventions& c, int depth)
{
    std::vector<Token>& t = out.tokens;
    // Parallel to t: true where the token came from "m" or "mm". Longer runs are month names and
    // never become minutes.
    std::vector<bool> ambiguous;
    // The resize also fills in false for literals added since the last push, so the flag set here
    // lands on the new token.
    auto push = [&](Field f, bool isAmbiguous = false) {
        t.push_back({f, {}});
        ambiguous.resize(t.size(), false);
        ambiguous.back() = isAmbiguous;
    };
    std::size_t i = 0;
    while (i < p.size()) {
        const char raw = p[i];
        const char ch = AsciiLower(raw);
        if (raw == '"') {
            std::size_t end = p.find('"', i + 1);
            // Without a closing quote the rest of the pattern is literal, and i then lands past
            // the end, which stops the loop.
            if (end == std::string::npos)
                end = p.size();
            AddLiteral(t, p.substr(i + 1, end - i - 1));
            // A backslash that ends the pattern fails this test and falls through to the last
            // branch, which writes it out.
            i = end + 1;
        } else if (raw == '\\' && i + 1 < p.size()) {
            AddLiteral(t, p.substr(i + 1, 1));
            i += 2;
        } else if (raw == '/') {
            push(Field::DateSeparator);
            ++i;
        } else if (raw == ':') {
            push(Field::TimeSeparator);
            ++i;
        } else if (StartsWithNoCase(p, i, "am/pm")) {
            push(raw == 'a' ? Field::AmPmLower : Field::AmPmUpper);
            i += 5;
        } else if (StartsWithNoCase(p, i, "a/p")) {
            push(raw == 'a' ? Field::APLower : Field::APUpper);
            i += 3;
        } else if (StartsWithNoCase(p, i, "ampm")) {
            push(Field::AmPmLocale);
            i += 4;
        } else if (ch == 'd' || ch == 'm' || ch == 'y' || ch == 'h' || ch == 'n' || ch == 's' || ch == 't' ||
                   ch == 'c') {
            const std::size_t n = RunLength(p, i);
            // Advances before the switch, so the start of the run is i - n from here on.
            i += n;
            switch (ch) {
            case 'd':
                if (n >= 6)
                    Append(out, c.longDate, c, depth);
                else if (n == 5)
                    Append(out, c.shortDate, c, depth);
                else
                    push(n == 1 ? Field::Day : n == 2 ? Field::Day2 : n == 3 ? Field::DayAbbrev : Field::DayFull);
                break;
            case 'm':
                if (n <= 2)
                    push(n == 1 ? Field::Month : Field::Month2, true);
                else
                    push(n == 3 ? Field::MonthAbbrev : Field::MonthFull);
                break;
            case 'y': push(n == 1 ? Field::DayOfYear : n == 2 ? Field::Year2 : Field::Year4); break;
            case 'h': push(n == 1 ? Field::Hour : Field::Hour2); break;
            case 'n': push(n == 1 ? Field::Minute : Field::Minute2); break;
            case 's': push(n == 1 ? Field::Second : Field::Second2); break;
            case 't':
                // Fewer than five t's have no meaning as a field and are copied as they stand.
                if (n >= 5)
                    Append(out, c.longTime, c, depth);
                else
                    AddLiteral(t, p.substr(i - n, n));
                break;
            case 'c': {
                std::string scratch;
                // The length of the run is ignored: "cc" gives one general date, like "c".
                Append(out, *NamedPattern("general date", c, scratch), c, depth);
                break;
            }
            }
            // Covers tokens brought in by Append, whose minutes are already resolved and must not
            // be judged again here.
            ambiguous.resize(t.size(), false);
        } else {
            AddLiteral(t, std::string(1, raw));
            ++i;
        }
    }
    ambiguous.resize(t.size(), false);
    ResolveMinutes(t, ambiguous);
}

// Embedded locale patterns ("ddddd", "ttttt", "c") are compiled separately so that their own
// minute rule cannot reach into the outer pattern; depth stops a pattern that names itself.
void Append(Compiled& out, const std::string& pattern, const LocaleConventions& c, int depth)
{
    // Depths 0, 1 and 2 are compiled; anything nested deeper adds nothing.
    if (depth > 2)
        return;
    Compiled inner;
    CompileInto(inner, pattern, c, depth + 1);
    for (auto& tok : inner.tokens) {
        // Goes through AddLiteral so that text at the seam joins the outer literal before it.
        if (tok.field == Field::Literal)
            AddLiteral(out.tokens, tok.literal);
        else
            out.tokens.push_back(std::move(tok));
    }
}

Compiled Compile(const std::string& pattern, const LocaleConventions& c)
{
    Compiled out;
    std::string scratch;
    const std::string* named = NamedPattern(pattern, c, scratch);
    Append(out, named ? *named : pattern, c, 0);
    // Looks at the expanded tokens, so a marker inside an embedded locale time also switches the
    // outer hours to twelve-hour form.
    for (const auto& tok : out.tokens)
        out.twelveHour = out.twelveHour || IsAmPm(tok.field);
    return out;
}

// Decimal digits, zero-padded to width; called for every field of every date cell, so no printf.
void AppendNumber(std::string& out, int value, int width)
{
    if (value < 0) {
        out += '-';
        value = -value;
    }
    // Filled from the right, zeros first, and appended in one piece.
    char digits[16];
    int first = 16;
    // The body runs at least once, so 0 gives "0". For 7 with width 2 the loop leaves first at 15
    // and the padding moves it to 14, giving "07".
    do {
        digits[--first] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value > 0 && first > 4);
    while (16 - first < width && first > 0)
        digits[--first] = '0';
    out.append(digits + first, static_cast<std::size_t>(16 - first));
}

int DayOfYear(const SystemTime& t)
{
    static const int before[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    const bool leap = (t.year % 4 == 0 && t.year % 100 != 0) || t.year % 400 == 0;
    const int m = t.month >= 1 && t.month <= 12 ? t.month : 1;
    // 1 March is 59 + 1 = 60, or 61 in a leap year; the extra day counts only after February. A
    // month out of range is taken as January.
    return before[m - 1] + t.day + (leap && m > 2 ? 1 : 0);
}

void Render(std::string& out, const Compiled& pattern, const SystemTime& t, const LocaleConventions& c)
{
    // Month and weekday index the locale's name tables, so values out of range fall back to the
    // first entry. Numeric months use the same value and print 1 then.
    const int month = (t.month >= 1 && t.month <= 12 ? t.month : 1) - 1;
    const int weekday = t.dayOfWeek >= 0 && t.dayOfWeek <= 6 ? t.dayOfWeek : 0;
    int hour = t.hour;
    if (pattern.twelveHour)
        hour = t.hour % 12 == 0 ? 12 : t.hour % 12;
    // Taken from t.hour, since hour may already have been reduced to twelve-hour form.
    const bool pm = t.hour >= 12;
    for (const Token& tok : pattern.tokens) {
        switch (tok.field) {
        case Field::Literal: out += tok.literal; break;
        case Field::DateSeparator: out += c.dateSeparator; break;
        case Field::TimeSeparator: out += c.timeSeparator; break;
        case Field::Day: AppendNumber(out, t.day, 1); break;
        case Field::Day2: AppendNumber(out, t.day, 2); break;
        case Field::DayAbbrev: out += c.dayAbbrev[weekday]; break;
        case Field::DayFull: out += c.dayFull[weekday]; break;
        case Field::Month: AppendNumber(out, month + 1, 1); break;
        case Field::Month2: AppendNumber(out, month + 1, 2); break;
        case Field::MonthAbbrev: out += c.monthAbbrev[month]; break;
        case Field::MonthFull: out += c.monthFull[month]; break;
        case Field::DayOfYear: AppendNumber(out, DayOfYear(t), 1); break;
        // 2005 gives 5, padded to "05".
        case Field::Year2: AppendNumber(out, t.year % 100, 2); break;
        case Field::Year4: AppendNumber(out, t.year, 4); break;
        case Field::Hour: AppendNumber(out, hour, 1); break;
        case Field::Hour2: AppendNumber(out, hour, 2); break;
        case Field::Minute: AppendNumber(out, t.minute, 1); break;
        case Field::Minute2: AppendNumber(out, t.minute, 2); break;
        case Field::Second: AppendNumber(out, t.second, 1); break;
        case Field::Second2: AppendNumber(out, t.second, 2); break;
        case Field::AmPmLower: out += pm ? "pm" : "am"; break;
        case Field::AmPmUpper: out += pm ? "PM" : "AM"; break;
        case Field::APLower: out += pm ? "p" : "a"; break;
        case Field::APUpper: out += pm ? "P" : "A"; break;
        case Field::AmPmLocale: out += pm ? c.pmText : c.amText; break;
        }
    }
}

// Compiled patterns of the current locale; dropped when the locale object changes. One per
// thread, so that threads formatting at once never share it.
struct PatternCache {
    // Only compared, never read through. The name is compared as well, to notice another locale
    // placed at the same address.
    const LocaleConventions* owner = nullptr;
    std::string ownerName;
    std::unordered_map<std::string, Compiled> patterns;
};
thread_local PatternCache g_cache;

// The reference lasts until a later call on this thread clears the map, so use it before asking
// for another pattern.
const Compiled& CompiledFor(const std::string& pattern, const LocaleConventions& c)
{
    if (g_cache.owner != &c || g_cache.ownerName != c.name) {
        g_cache.patterns.clear();
        g_cache.owner = &c;
        g_cache.ownerName = c.name;
    }
    auto it = g_cache.patterns.find(pattern);
    if (it == g_cache.patterns.end()) {
        // Bounds the cache at 65 patterns. Clearing comes before the insert, so the entry returned
        // below survives.
        if (g_cache.patterns.size() > 64)
            g_cache.patterns.clear();
        it = g_cache.patterns.emplace(pattern, Compile(pattern, c)).first;
    }
    return it->second;
}

} // namespace

namespace {

void AppendDateTime(std::string& out, const SystemTime& time, const std::string& pattern)
{
    // Fetched once, so that the tokens and the names and separators put into them come from the
    // same locale.
    const LocaleConventions& c = CurrentLocale(LocaleCategory::Time);
    Render(out, CompiledFor(pattern, c), time, c);
}

} // namespace

// An empty pattern gives an empty string here; only the date and time variants below replace it
// with a default.
std::string FormatDateTime(const SystemTime& time, const std::string& pattern)
{
    std::string out;
    AppendDateTime(out, time, pattern);
    return out;
}

// Adds to what out already holds. The static default spares building a string per call, and the
// choice below copies neither string.
void AppendDate(std::string& out, const SystemTime& time, const std::string& pattern)
{
    static const std::string shortDate = "short date";
    AppendDateTime(out, time, pattern.empty() ? shortDate : pattern);
}

void AppendTime(std::string& out, const SystemTime& time, const std::string& pattern)
{
    static const std::string longTime = "long time";
    AppendDateTime(out, time, pattern.empty() ? longTime : pattern);
}

std::string FormatDate(const SystemTime& time, const std::string& pattern)
{
    std::string out;
    AppendDate(out, time, pattern);
    return out;
}

std::string FormatTime(const SystemTime& time, const std::string& pattern)
{
    std::string out;
    AppendTime(out, time, pattern);
    return out;
}

} // namespace platform
