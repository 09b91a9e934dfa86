#pragma once
// The Find Files tab's fields as plain values, and what the "F&ind Now" command does with them
// before the search runs: the validation with its three messages, the look-in history, the
// criteria handed to the engine, and the find specification text. The window's tab copies its
// controls into a FindForm and back; the engine tool fills one from its options. No widgets.
#include "platform/FileSystem.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace findform {

enum SizeUnit : int { UnitBytes = 0, UnitKB = 1, UnitMB = 2 };
enum DateKind : int { DateCreated = 0, DateModified = 1, DateAccessed = 2 };
enum Watch : int { WatchSize = 0, WatchDate = 1, WatchAttributes = 2, WatchText = 3 };

struct FindForm {
    // Name & Location
    std::string named = "*.*";
    std::string lookIn;
    bool includeSubfolders = true;
    bool excludeOn = false;
    std::vector<std::string> excluded; // the exclusion list's entries, sorted without regard to case
    // Size
    std::array<std::string, 2> sizeText{}; // "At &least", "At &most"
    int sizeUnit = UnitKB;
    // Date
    int dateKind = DateCreated;
    std::array<std::string, 2> dateText{};
    bool rangeNot = false;
    // Attributes: bits 1, 2, 4, 16, 32 by index
    std::array<bool, 5> attrFind{};
    std::array<bool, 5> attrFindNot{};
    // Containing Text
    std::string text;
    // "Mind Name and:"
    std::array<bool, 4> watch{};
};

// Captions the form and its texts share.
extern const char* const kSizeUnitCaptions[3];  // "bytes", "KB", "MB"
extern const char* const kDateKindCaptions[3];  // "&created", "&modified", "&accessed"
extern const char* const kAttributeCaptions[5]; // "Read-only", "Hidden", ...
extern const std::uint32_t kAttributeBits[5];   // 1, 2, 4, 16, 32
extern const char* const kUnknownDate;          // "(unknown)"
extern const char* const kInvalidDatesMessage;
extern const char* const kTooLargeMessage;

// The number a size box starts with, read like a numeric literal: blanks skipped anywhere,
// "." as the decimal point whatever the locale, an optional sign and exponent; reading stops at
// the first other character, and a text without a leading number gives 0.
double LeadingNumber(const std::string& text);

// The byte bounds of the size page. An empty (or blank) lower box is 0; an empty upper box
// has no limit (kNoSizeLimit, compared on the whole 64-bit size). A typed bound times the unit,
// rounded half to even, must fit a signed 32-bit integer; false when one does not.
bool SizeBounds(const FindForm& form, std::int64_t& minimum, std::int64_t& maximum);

// The exclusion list as the engine takes it: NUL, then each entry followed by NUL.
std::string JoinExcludeList(const std::vector<std::string>& entries);

// Six lines, each ended by CR LF: name, location, subfolders, size, date, attributes.
std::string FindSpecsText(const FindForm& form);

// A date in the system's standard date-and-time format.
std::string StandardDateText(const platform::SystemTime& local);

// The "Time Range" menu's entry index (0 ... 8) applied to the form at the local time now.
void ApplyTimeRange(FindForm& form, int index, const platform::SystemTime& now);
extern const char* const kTimeRangeCaptions[9];
// "Like": the chosen time of the current file (a date text) widened by 0.005 day each way;
// false, with nothing changed, when the text is not a date.
bool ApplyLike(FindForm& form, const std::string& timeText);

// Adds a folder to the exclusion list unless it is there in any case; the index of the entry
// that is then selected (the new one), or -1 when nothing changed.
int AddExclusion(FindForm& form, const std::string& folder);

enum class FindRefusal { None, NotFound, InvalidDate, TooLarge };

// What a validated request searches.
struct FindStart {
    std::string lookIn;
    std::string pattern;
    bool allDrives = false;
    std::string findSpecs; // FindSpecsText at the start
};

// Validation and set-up of one search, kept across searches for the attribute masks of the
// last search that had attributes on.
class FindCommand {
public:
    // Validates the form, shows the message of a refusal (message boxes through the platform
    // layer), rewrites what the command rewrites in the form (the pattern "." becomes "*.*",
    // readable dates their standard text), updates the look-in history (at most 8 entries, the
    // look-in first) and hands the criteria to the engine's setters in their order.
    FindRefusal Prepare(FindForm& form, std::vector<std::string>& lookInHistory, FindStart& start);

private:
    std::uint32_t m_required = 0;
    std::uint32_t m_excluded = 0;
};

} // namespace findform
