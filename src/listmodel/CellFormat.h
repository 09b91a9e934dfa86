#pragma once
// The list's display texts that need no list: sizes in the eight size formats with their unit
// texts, the flexible size text, the time text of a date cell and the status wordings. ListModel
// applies them to its cells; the General File Info tab uses FormatFileSize too.
#include "platform/WinTypes.h"

#include <cstdint>
#include <string>

namespace listctl {

// The size formats of the View menu, in menu order.
enum SizeFormat : int {
    SizeBytes = 0,
    SizeKBRounded = 1,
    SizeKB = 2,
    SizeMB = 3,
    SizeGB = 4,
    SizeFlexible = 5,
    SizeFlexibleRounded = 6,
    SizeClusters = 7,
};
constexpr int kSizeFormatCount = 8;

enum class WholeKB { No, Yes };
enum class WithBytes { No, Yes };
enum class DateOnly { No, Yes };

// The unit text a number column of that format appends to its non-empty cells: " bytes", "KB",
// "MB", "GB", " clusters", or empty for the flexible formats (their number text has its unit).
// A format outside 0..7 has no unit.
const char* SizeUnitText(int format);

// The number text of a size cell, without the unit. n is the text read as a number (leading
// blanks skipped, reading stops at the first character that is not part of a number); formats
// 1 and 7 count a started kilobyte or cluster as a whole one. clusterSize 0 counts as 1. A format
// outside 0..7 gives the bytes.
std::string FormatSize(const std::string& text, int format, std::uint32_t clusterSize);
// The same for an exact 64-bit byte count (sizes past 2^53 keep every digit in formats 0, 1, 7).
std::string FormatSizeValue(std::uint64_t bytes, int format, std::uint32_t clusterSize);

// The flexible size text with its unit: "512 bytes", "1.50KB", "2KB" (whole kilobytes), "3.20MB";
// with WithBytes and at least 1,024 bytes followed by " (1,536 bytes) " (ending with a blank).
std::string FormatFileSize(double bytes, WholeKB wholeKB, WithBytes withBytes);

// The time text of a date cell: "(unknown)" when the upper half of the file time is 0, else the
// time converted to local time with the offset in force now, formatted with the date pattern and,
// unless date-only, a blank and the time pattern.
void AppendTimeText(std::string& out, platform::FileTime utc, const std::string& dateFormat,
                    const std::string& timeFormat, DateOnly dateOnly);
std::string FormatTimeText(platform::FileTime utc, const std::string& dateFormat, const std::string& timeFormat,
                           DateOnly dateOnly);

// A number text as the list reads it: leading blanks skipped, then an optional sign, digits, an
// optional fraction and exponent; 0 when nothing numeric follows.
double ReadNumber(const std::string& text);

// A number in plain decimal without separators, as the status texts write small byte counts.
std::string PlainDecimal(double value);

// "#,0 object(s)" or "#,0 file(s) found".
enum class CountWording { Objects, FilesFound };
std::string ObjectCountText(std::int64_t count, CountWording wording);

} // namespace listctl
