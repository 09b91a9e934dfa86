// Size, time and count texts of the list's cells and status reports.
#include "listmodel/CellFormat.h"

#include "platform/Locale.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace listctl {

namespace {

constexpr double kKB = 1024.0;
constexpr double kMB = 1048576.0;
constexpr double kGB = 1073741824.0;

// n integer-divided by unit, plus 1 when the remainder is above 0 and minus 1 when it is below:
// a started unit counts as a whole one, in either direction.
std::int64_t WholeUnits(std::int64_t n, std::int64_t unit)
{
    // Division truncates toward zero, so the remainder has the sign of n: 1025 by 1024 is 1 rest 1
    // and gives 2, -1 is 0 rest -1 and gives -1, 2048 stays 2.
    const std::int64_t q = n / unit;
    const std::int64_t r = n % unit;
    return q + (r > 0 ? 1 : r < 0 ? -1 : 0);
}

// The remainder is tested apart, because adding unit - 1 before dividing would wrap for counts
// near the 64-bit maximum.
std::uint64_t WholeUnits(std::uint64_t n, std::uint64_t unit) { return n / unit + (n % unit > 0 ? 1 : 0); }

// The 64-bit integer a size text stands for; the number is rounded like an integer conversion.
std::int64_t ToInt64(double n)
{
    // Both limits lie just inside the 64-bit range, so llround cannot overflow. The negated
    // comparison is also true for NaN, which ends up as INT64_MIN.
    if (!(n > -9.2e18))
        return INT64_MIN;
    if (!(n < 9.2e18))
        return INT64_MAX;
    return static_cast<std::int64_t>(std::llround(n));
}

bool AllDigits(const std::string& s, std::size_t from)
{
    if (from >= s.size())
        return false;
    for (std::size_t i = from; i < s.size(); ++i) {
        if (s[i] < '0' || s[i] > '9')
            return false;
    }
    // The largest 64-bit value has 20 digits; a longer text is read as a double instead, even if
    // its extra digits are leading zeros.
    return s.size() - from <= 20; // strtoull reports anything larger
}

} // namespace

const char* SizeUnitText(int format)
{
    switch (format) {
    case SizeBytes: return " bytes";
    case SizeKBRounded:
    case SizeKB: return "KB";
    case SizeMB: return "MB";
    case SizeGB: return "GB";
    case SizeClusters: return " clusters";
    default: return "";
    }
}

double ReadNumber(const std::string& text)
{
    // from_chars reads independently of the C library's locale, whose decimal point may be ","
    std::size_t i = text.find_first_not_of(' ');
    if (i == std::string::npos)
        return 0;
    bool negative = false;
    // from_chars accepts no leading plus, so the sign is taken off here and applied at the end.
    if (text[i] == '-' || text[i] == '+') {
        negative = text[i] == '-';
        ++i;
    }
    // Stops a second sign, and also "inf" and "nan", which from_chars would read as numbers.
    if (i >= text.size() || !((text[i] >= '0' && text[i] <= '9') || text[i] == '.'))
        return 0;
    double n = 0;
    const auto result = std::from_chars(text.data() + i, text.data() + text.size(), n);
    // A number out of range, such as "1e999", counts as 0 like a text without a number.
    if (result.ec != std::errc() || !std::isfinite(n))
        return 0;
    return negative ? -n : n;
}

std::string PlainDecimal(double value)
{
    // to_chars: the C library's LC_NUMERIC would turn the decimal point of a fraction into ",".
    char buffer[64];
    std::to_chars_result written{};
    // Whole values go through an integer to keep all their digits and get no exponent: 1e17 would
    // come out of the general format as "1e+17". The bound keeps the cast within range, and NaN
    // fails the comparison and takes the other branch.
    if (std::nearbyint(value) == value && std::fabs(value) < 1e18)
        written = std::to_chars(buffer, buffer + sizeof buffer, static_cast<long long>(value));
    else
        written = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
    return std::string(buffer, written.ptr);
}

// The rounded kilobytes, the clusters and the plain bytes stay in integer arithmetic; the other
// formats divide as doubles, which is close enough for two decimals. 1536 bytes count as 2 in
// SizeKBRounded and as 1.5 in SizeKB.
std::string FormatSizeValue(std::uint64_t bytes, int format, std::uint32_t clusterSize)
{
    switch (format) {
    case SizeKBRounded: return platform::FormatUnsigned(WholeUnits(bytes, std::uint64_t{1024}));
    case SizeKB: return platform::FormatNumber(static_cast<double>(bytes) / kKB, 2);
    case SizeMB: return platform::FormatNumber(static_cast<double>(bytes) / kMB, 2);
    case SizeGB: return platform::FormatNumber(static_cast<double>(bytes) / kGB, 2);
    case SizeFlexible: return FormatFileSize(static_cast<double>(bytes), WholeKB::No, WithBytes::No);
    case SizeFlexibleRounded: return FormatFileSize(static_cast<double>(bytes), WholeKB::Yes, WithBytes::No);
    case SizeClusters:
        // A cluster size of 0 would divide by zero, so it becomes 1. With clusters of 4096, 10000
        // bytes are 2 rest 1808 and count as 3.
        return platform::FormatUnsigned(WholeUnits(bytes, std::uint64_t{clusterSize == 0 ? 1u : clusterSize}));
    default: return platform::FormatUnsigned(bytes);
    }
}

std::string FormatSize(const std::string& text, int format, std::uint32_t clusterSize)
{
    // Plain digit texts (every size the listing writes) keep all 64 bits.
    const std::size_t first = text.find_first_not_of(' ');
    // A sign, a fraction or anything after the digits sends the text to the double path below.
    if (first != std::string::npos && AllDigits(text, first)) {
        // strtoull reports overflow through errno but never clears it, so an old error would
        // otherwise reject a good number. A 20-digit text above 18446744073709551615 sets it and
        // goes on as a double.
        errno = 0;
        const unsigned long long v = std::strtoull(text.c_str() + first, nullptr, 10);
        if (errno == 0)
            return FormatSizeValue(v, format, clusterSize);
    }
    const double n = ReadNumber(text);
    switch (format) {
    // ToInt64 rounds to whole bytes before the units are counted: "1024.4" becomes 1024 and gives
    // 1, "1024.5" becomes 1025 and gives 2.
    case SizeKBRounded: return platform::FormatInteger(WholeUnits(ToInt64(n), std::int64_t{1024}));
    case SizeKB: return platform::FormatNumber(n / kKB, 2);
    case SizeMB: return platform::FormatNumber(n / kMB, 2);
    case SizeGB: return platform::FormatNumber(n / kGB, 2);
    case SizeFlexible: return FormatFileSize(n, WholeKB::No, WithBytes::No);
    case SizeFlexibleRounded: return FormatFileSize(n, WholeKB::Yes, WithBytes::No);
    case SizeClusters:
        return platform::FormatInteger(
            WholeUnits(ToInt64(n), std::int64_t{clusterSize == 0 ? 1 : static_cast<std::int64_t>(clusterSize)}));
    default: return platform::FormatNumber(n, 0);
    }
}

std::string FormatFileSize(double bytes, WholeKB wholeKB, WithBytes withBytes)
{
    std::string text;
    // The unit is chosen from the unrounded value, so 1048575 bytes still count as kilobytes
    // although two decimals round them to 1024. Negative values land in this first branch and are
    // written as bytes.
    if (bytes < kKB) {
        text = PlainDecimal(bytes) + " bytes";
    } else if (bytes < kMB) {
        // Only this range knows whole kilobytes; megabytes and gigabytes keep two decimals either
        // way. Trunc drops a fraction of a byte first, so 1024.9 gives 1KB and does not start a
        // second one.
        if (wholeKB == WholeKB::Yes)
            text = platform::FormatInteger(WholeUnits(ToInt64(std::trunc(bytes)), std::int64_t{1024})) + "KB";
        else
            text = platform::FormatNumber(bytes / kKB, 2) + "KB";
    } else if (bytes < kGB) {
        text = platform::FormatNumber(bytes / kMB, 2) + "MB";
    } else {
        text = platform::FormatNumber(bytes / kGB, 2) + "GB";
    }
    // Below one kilobyte the text already states the bytes.
    if (withBytes == WithBytes::Yes && bytes >= kKB)
        text += " (" + platform::FormatNumber(bytes, 0) + " bytes) ";
    return text;
}

void AppendTimeText(std::string& out, platform::FileTime utc, const std::string& dateFormat,
                    const std::string& timeFormat, DateOnly dateOnly)
{
    platform::SystemTime local;
    // The upper half is tested first, so an unset time of 0 is never converted to a date. The
    // calendar fields are used only after a successful conversion.
    if (platform::HighPart(utc) == 0 || !platform::FileTimeToLocalCalendar(utc, local)) {
        out += "(unknown)";
        return;
    }
    // The text is appended to what out already holds; nothing is cleared here.
    platform::AppendDate(out, local, dateFormat);
    if (dateOnly == DateOnly::No) {
        out += ' ';
        platform::AppendTime(out, local, timeFormat);
    }
}

std::string FormatTimeText(platform::FileTime utc, const std::string& dateFormat, const std::string& timeFormat,
                           DateOnly dateOnly)
{
    std::string text;
    AppendTimeText(text, utc, dateFormat, timeFormat, dateOnly);
    return text;
}

std::string ObjectCountText(std::int64_t count, CountWording wording)
{
    return platform::FormatInteger(count) + (wording == CountWording::FilesFound ? " file(s) found" : " object(s)");
}

} // namespace listctl
