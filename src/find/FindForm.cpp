/*
 * Turns the search form's typed fields into criteria for modBrowseList, and provides the helpers
 * that fill the form's dates and exclusions. Prepare is the central path: it checks the location,
 * dates and sizes in that order, stops with a message at the first refusal, and hands over the
 * criteria after all checks have passed. The form is both input and output, since accepted dates
 * are written back in standard form. The caption, unit and attribute tables are matched by index
 * with the form's arrays and selections, so their order must not change on one side alone.
 */
#include "find/FindForm.h"

#include "fileinfo/Globals.h"
#include "fileinfo/modDFileInfo.h"
#include "listing/FindCriteria.h"
#include "listing/GeneralFileInfo.h"
#include "platform/Locale.h"
#include "platform/MessageBox.h"

#include <QString>

#include <cmath>
#include <cstdlib>
#include <limits>

namespace findform {

const char* const kSizeUnitCaptions[3] = {"bytes", "KB", "MB"};
// The "&" marks the keyboard shortcut of a control; FindSpecsText strips it before using the
// caption in text.
const char* const kDateKindCaptions[3] = {"&created", "&modified", "&accessed"};
const char* const kAttributeCaptions[5] = {"Read-only", "Hidden", "System", "Directory", "Archive"};
// Same order as kAttributeCaptions and the form's attrFind and attrFindNot: index i means one
// attribute in all four.
const std::uint32_t kAttributeBits[5] = {platform::FILE_ATTRIBUTE_READONLY, platform::FILE_ATTRIBUTE_HIDDEN,
                                         platform::FILE_ATTRIBUTE_SYSTEM, platform::FILE_ATTRIBUTE_DIRECTORY,
                                         platform::FILE_ATTRIBUTE_ARCHIVE};
// Also a marker: Prepare skips reading the dates when either box holds exactly this text.
const char* const kUnknownDate = "(unknown)";
const char* const kInvalidDatesMessage = "Invalid date(s)";
const char* const kTooLargeMessage = "No more than 2GB (= 2,024MB = 2,097,152KB = 2,147,483,648 bytes) minus 1 allowed";

namespace {

constexpr const char* kTitle = "VexlorV3";
constexpr std::int64_t kUnitBytes[3] = {1, 1024, 1048576};

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// True for "" and for text made up of blanks, so a box with stray spaces sets no bound.
bool IsEmptyBox(const std::string& text)
{
    for (char c : text)
        if (!IsBlank(c))
            return false;
    return true;
}

// A typed bound in bytes; false when it does not fit a signed 32-bit integer.
bool TypedBound(const std::string& text, int unit, std::int64_t& bytes)
{
    // Rounded to whole bytes: 1.5 with KB gives 1536, while 2048 with MB gives 2147483648, one
    // more than the limit.
    const double product = std::nearbyint(LeadingNumber(text) * static_cast<double>(kUnitBytes[unit]));
    // Written as a negated range test so that a NaN would be refused too; the infinity from a huge
    // exponent fails it as well.
    if (!(product >= std::numeric_limits<std::int32_t>::min() && product <= std::numeric_limits<std::int32_t>::max()))
        return false;
    bytes = static_cast<std::int64_t>(product);
    return true;
}

std::string WithoutAmpersand(const char* caption)
{
    std::string text;
    for (const char* p = caption; *p; ++p)
        if (*p != '&')
            text.push_back(*p);
    return text;
}

// A date box's text read as a local date and time: its UTC file time and its standard text.
bool ReadDate(const std::string& text, platform::FileTime& utc, std::string& standard)
{
    platform::SystemTime local;
    // Going to UTC and back normalises what was typed. The standard text is written when both
    // conversions succeed.
    if (!modDFileInfo::LocalDateToFileTime(text, utc) || !platform::FileTimeToLocalCalendar(utc, local))
        return false;
    standard = StandardDateText(local);
    return true;
}

// Local calendar time shifted by a number of seconds (no zone involved).
bool ShiftLocal(const platform::SystemTime& time, std::int64_t seconds, platform::SystemTime& shifted)
{
    // The calendar time is converted as it stands, without a zone, so the span subtracted is exact
    // on the local clock even across a clock change.
    platform::FileTime t = 0;
    if (!platform::SystemTimeToFileTime(time, t))
        return false;
    // File times count 100-nanosecond ticks, 10,000,000 to the second.
    const std::int64_t ticks = static_cast<std::int64_t>(t) + seconds * 10000000;
    return ticks >= 0 && platform::SplitFileTime(static_cast<platform::FileTime>(ticks), shifted);
}

} // namespace

// Reads the number at the start of a text and ignores what follows it. Blanks are skipped even
// between digits, so "1 024 KB" gives 1024. Text without a leading number gives 0.
double LeadingNumber(const std::string& text)
{
    std::string literal;
    bool digits = false, point = false, exponent = false, exponentDigits = false;
    for (char c : text) {
        if (IsBlank(c))
            continue;
        // A sign is accepted as the first character or directly behind the exponent letter;
        // anywhere else it ends the number.
        const bool atStart = literal.empty();
        const char last = literal.empty() ? 0 : literal.back();
        if (c >= '0' && c <= '9') {
            (exponent ? exponentDigits : digits) = true;
        } else if ((c == '+' || c == '-') && (atStart || last == 'e')) {
        } else if (c == '.' && !point && !exponent) {
            point = true;
        } else if ((c == 'e' || c == 'E' || c == 'd' || c == 'D') && digits && !exponent) {
            exponent = true;
            // The exponent letters "d" and "D" become "e", the one strtod understands: "1d3" gives
            // 1000.
            c = 'e';
        } else {
            break;
        }
        literal.push_back(c);
    }
    // A lone sign or point, as in "-.", has no digits and counts as 0.
    if (!digits)
        return 0;
    // An exponent without digits ("5e") is not part of the number.
    if (exponent && !exponentDigits)
        literal.erase(literal.find('e'));
    return std::strtod(literal.c_str(), nullptr);
}

// A blank box keeps its default, 0 or kNoSizeLimit, and an unknown unit counts as KB. False means
// that a typed bound does not fit; the outputs are then not to be used.
bool SizeBounds(const FindForm& form, std::int64_t& minimum, std::int64_t& maximum)
{
    const int unit = form.sizeUnit >= UnitBytes && form.sizeUnit <= UnitMB ? form.sizeUnit : UnitKB;
    minimum = 0;
    maximum = modBrowseList::kNoSizeLimit;
    if (!IsEmptyBox(form.sizeText[0]) && !TypedBound(form.sizeText[0], unit, minimum))
        return false;
    if (!IsEmptyBox(form.sizeText[1]) && !TypedBound(form.sizeText[1], unit, maximum))
        return false;
    return true;
}

// Each entry stands between two NULs, so a whole entry can be found by searching for it with its
// NULs. An empty list gives a single NUL.
std::string JoinExcludeList(const std::vector<std::string>& entries)
{
    std::string joined(1, '\0');
    for (const std::string& e : entries)
        joined.append(e).push_back('\0');
    return joined;
}

// Describes the search as the form shows it, with sizes as typed rather than converted to bytes.
std::string FindSpecsText(const FindForm& form)
{
    const char* const crlf = "\r\n";
    std::string text = "Name: " + form.named + crlf;
    text += "Location: " + form.lookIn + crlf;
    text += std::string("Subfolders incl.: ") + (form.includeSubfolders ? "True" : "False") + crlf;
    // Falls back to KB, as SizeBounds does, so text and criteria name the same unit.
    const std::string unit = kSizeUnitCaptions[form.sizeUnit >= 0 && form.sizeUnit <= 2 ? form.sizeUnit : 1];
    text += "Size: ";
    text += form.watch[WatchSize]
                ? "at least " + form.sizeText[0] + " " + unit + ", at most " + form.sizeText[1] + " " + unit
                : std::string("ignored");
    text += crlf;
    text += "Date: ";
    if (form.watch[WatchDate]) {
        text += WithoutAmpersand(kDateKindCaptions[form.dateKind >= 0 && form.dateKind <= 2 ? form.dateKind : 0]);
        text += " between " + form.dateText[0] + " and " + form.dateText[1];
        if (form.rangeNot)
            text += " NOT";
    } else {
        text += "ignored";
    }
    text += crlf;
    text += "Attributes: ";
    if (form.watch[WatchAttributes]) {
        std::string parts;
        for (int i = 0; i < 5; ++i) {
            if (!form.attrFind[i])
                continue;
            if (!parts.empty())
                parts += ", ";
            // Attributes that are ticked are listed, the negated ones with "Not ": "Read-only, Not
            // Hidden".
            parts += std::string(form.attrFindNot[i] ? "Not " : "") + kAttributeCaptions[i];
        }
        text += parts;
    } else {
        text += "ignored";
    }
    text += crlf;
    return text;
}

std::string StandardDateText(const platform::SystemTime& local)
{
    return platform::FormatDateTime(local, "General Date");
}

// In the order of the index that ApplyTimeRange takes.
const char* const kTimeRangeCaptions[9] = {"Previous &5 Minutes", "Previous &15 Minutes",  "Previous &Hour",
                                           "Previous &Day",       "Previous &Week",        "Previous &Month",
                                           "Previous &Year",      "More than a Year &Ago", "&Unknown"};

// Sets both date boxes from a menu index; an index outside 0 to 8 changes nothing.
void ApplyTimeRange(FindForm& form, int index, const platform::SystemTime& now)
{
    // A month counts as 28 days and a year as 365. Index 8 has no span and must be dealt with
    // before the table is read.
    static constexpr std::int64_t kSpanSeconds[8] = {300,       900,        3600,        86400,
                                                     7 * 86400, 28 * 86400, 365 * 86400, 365 * 86400};
    if (index < 0 || index > 8)
        return;
    // Index 7 uses the same span as "Previous Year" but negates it, which selects what lies
    // outside the last 365 days.
    form.rangeNot = index == 7;
    if (index == 8) {
        form.dateText = {kUnknownDate, kUnknownDate};
        return;
    }
    platform::SystemTime from;
    if (!ShiftLocal(now, -kSpanSeconds[index], from))
        return;
    form.dateText = {StandardDateText(from), StandardDateText(now)};
}

// Sets the dates to a window around the given time: 12:00:00 gives 11:52:48 to 12:07:12. The form
// is unchanged when the text cannot be read or an edge cannot be converted.
bool ApplyLike(FindForm& form, const std::string& timeText)
{
    platform::FileTime utc = 0;
    if (!modDFileInfo::LocalDateToFileTime(timeText, utc))
        return false;
    constexpr std::int64_t kHalfWidth = 432 * 10000000LL; // 0.005 day
    platform::SystemTime from, to;
    // Tested before the subtraction, which would otherwise go below tick zero.
    if (static_cast<std::int64_t>(utc) < kHalfWidth || !platform::FileTimeToLocalCalendar(utc - kHalfWidth, from) ||
        !platform::FileTimeToLocalCalendar(utc + kHalfWidth, to))
        return false;
    form.dateText = {StandardDateText(from), StandardDateText(to)};
    return true;
}

// Returns the index of the new entry, or -1 when the folder is already listed in any case.
int AddExclusion(FindForm& form, const std::string& folder)
{
    for (const std::string& e : form.excluded)
        if (modDFileInfo::EqualsNoCase(e, folder))
            return -1;
    // The drop-down list is sorted; the new entry goes to its place.
    auto at = form.excluded.begin();
    // Stops at the first entry that does not sort before the folder: "c:\work" goes to index 1
    // between "C:\Temp" and "D:\Data".
    while (at != form.excluded.end() &&
           QString::fromStdString(*at).compare(QString::fromStdString(folder), Qt::CaseInsensitive) < 0)
        ++at;
    // Taken before the insertion, which may invalidate the iterator.
    const auto index = at - form.excluded.begin();
    form.excluded.insert(at, folder);
    return static_cast<int>(index);
}

// A refusal leaves the criteria of the previous search in place, because the setters run at the
// very end. The form and the history may have changed by then.
FindRefusal FindCommand::Prepare(FindForm& form, std::vector<std::string>& lookInHistory, FindStart& start)
{
    start = FindStart{};
    start.lookIn = form.lookIn;
    if (!modDFileInfo::IsFolder(form.lookIn)) {
        // The drives entry is not a folder, so it is recognised by its name and searches all
        // drives; other names are refused.
        if (form.lookIn != DrivesFolderName) {
            platform::MessageBox(fileinfo::NotFoundText(form.lookIn), kTitle, platform::MB_OK);
            return FindRefusal::NotFound;
        }
        start.allDrives = true;
    }
    if (form.named == ".")
        form.named = "*.*";
    start.pattern = form.named;

    platform::FileTime dateFrom = 0, dateTo = 0;
    // With an unknown date in either box both bounds stay 0 and no message appears.
    if (form.watch[WatchDate] && form.dateText[0] != kUnknownDate && form.dateText[1] != kUnknownDate) {
        bool readable = true;
        platform::FileTime times[2] = {0, 0};
        // Both boxes are read even if the first fails, so a readable date is still put into
        // standard form.
        for (int i = 0; i < 2; ++i) {
            std::string standard;
            if (ReadDate(form.dateText[i], times[i], standard))
                form.dateText[i] = standard;
            else
                readable = false;
        }
        if (!readable) {
            platform::MessageBox(kInvalidDatesMessage, kTitle, platform::MB_OK | platform::MB_ICONINFORMATION);
            return FindRefusal::InvalidDate;
        }
        dateFrom = times[0];
        dateTo = times[1];
    }

    // Reached once location and dates are accepted, so a location that was not found does not
    // enter the history.
    modDFileInfo::PushRecent(lookInHistory, form.lookIn, modDFileInfo::kRecentLookIn, true);

    if (form.watch[WatchAttributes]) {
        // The masks are members and are rebuilt only when attributes are watched; otherwise the
        // earlier ones are passed on with the attribute test switched off.
        m_required = m_excluded = 0;
        for (int i = 0; i < 5; ++i)
            if (form.attrFind[i])
                (form.attrFindNot[i] ? m_excluded : m_required) |= kAttributeBits[i];
    }
    std::int64_t sizeMin = 0, sizeMax = 0;
    if (form.watch[WatchSize] && !SizeBounds(form, sizeMin, sizeMax)) {
        platform::MessageBox(kTooLargeMessage, kTitle, platform::MB_OK | platform::MB_ICONINFORMATION);
        return FindRefusal::TooLarge;
    }
    // Built after the dates were rewritten, so the description shows their standard form.
    start.findSpecs = FindSpecsText(form);

    static const char* const kKinds[3] = {"c", "m", "a"};
    const std::string kind = form.watch[WatchDate]
                                 ? kKinds[form.dateKind >= 0 && form.dateKind <= 2 ? form.dateKind : 0]
                                 : "";
    using namespace modBrowseList;
    // Values and switches are handed over together, including those of unwatched tests, so that no
    // setting of an earlier search remains in effect.
    SetSizeCriteria(sizeMin, sizeMax);
    SetDateCriteria(dateFrom, dateTo, kind);
    SetAttrCriteria(m_required, m_excluded);
    SetContainsText(form.text);
    SetSizeTest(form.watch[WatchSize]);
    SetDateTest(form.watch[WatchDate]);
    SetAttrTest(form.watch[WatchAttributes]);
    SetTextTest(form.watch[WatchText]);
    SetRecurse(form.includeSubfolders);
    SetDateNot(form.rangeNot);
    SetExcludeOn(form.excludeOn);
    SetExcludeList(JoinExcludeList(form.excluded));
    return FindRefusal::None;
}

} // namespace findform
