#pragma once
// The search engine's criteria: what a found entry must satisfy besides its name. The Find tab
// fills them through the setters of modBrowseList before every search, in the order the
// setters are declared below; the walk reads a copy taken when the search starts.
#include "platform/WinTypes.h"

#include <cstdint>
#include <limits>
#include <string>

namespace modBrowseList {

// The size bounds of a search with no upper limit: every 64-bit size passes.
constexpr std::int64_t kNoSizeLimit = std::numeric_limits<std::int64_t>::max();
// What SetDateCriteria adds to the upper bound: 0.999 s in 100-ns units, so a bound typed in
// whole seconds still takes a file stamped within that second.
constexpr platform::FileTime kDateToWidening = 9990000;

struct FindCriteria {
    bool sizeOn = false;
    // Inclusive bounds on the whole 64-bit size. The form's typed bounds are 32-bit; an empty
    // upper box gives kNoSizeLimit.
    std::int64_t sizeMinimum = 0;
    std::int64_t sizeMaximum = 0;

    bool attributesOn = false;
    std::uint32_t attributesRequired = 0; // every bit must be set
    std::uint32_t attributesExcluded = 0; // no bit may be set

    bool dateOn = false;
    std::string dateKind;            // "c" creation, "m" last write, "a" last access; else nothing passes
    platform::FileTime dateFrom = 0; // inclusive, UTC
    platform::FileTime dateTo = 0;   // inclusive, UTC, already widened by kDateToWidening
    bool dateNot = false;            // the time must lie outside the range instead

    bool textOn = false;
    std::string text; // compared with the file's bytes, case matters

    bool recurse = false;
    bool exclusionOn = false;
    // NUL, then each excluded folder (with its trailing backslash) followed by NUL.
    std::string exclusionList = std::string(1, '\0');
};

// Setters, in the order the host calls them.
void SetSizeCriteria(std::int64_t minimum, std::int64_t maximum);
void SetDateCriteria(platform::FileTime from, platform::FileTime to, const std::string& kind);
void SetAttrCriteria(std::uint32_t required, std::uint32_t excluded);
void SetContainsText(const std::string& text);
void SetSizeTest(bool on);
void SetDateTest(bool on);
void SetAttrTest(bool on);
void SetTextTest(bool on);
void SetRecurse(bool on);
void SetDateNot(bool on);
void SetExcludeOn(bool on);
void SetExcludeList(const std::string& list);

// The criteria the next search takes.
const FindCriteria& CurrentFindCriteria();

} // namespace modBrowseList
