#pragma once
// The MIME database's name patterns that are not plain "*.suffix" globs (literal names such
// as "Makefile", prefixes such as "README*", "*.[1-9]", "*~"). Only names matching one of these
// need a database query of their own; every other name is typed by its suffix alone.
#include "../AsciiCase.h"

#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace platform::detail {

struct MimeGlobs {
    std::unordered_set<std::string> literalsFolded; // lower-cased, matched without case
    std::unordered_set<std::string> literalsExact;  // case-sensitive literals
    struct Pattern {
        std::string glob; // lower-cased unless caseSensitive
        bool caseSensitive = false;
        std::string literalPrefix; // what every matching name starts with
        // For "*tail" with no further '*': the tail and how many characters it matches, so
        // the test looks at the end of the name only.
        std::string anchoredTail;
        std::size_t tailLength = 0;
        std::string requiredLiteral; // the longest plain run; a match contains it
    };
    std::vector<Pattern> patterns;
    // The most dots in any "*.suffix" glob ("*.tar.gz" has two); a name's type depends on
    // no more than this many of its last dots.
    int maxSuffixDots = 3;
    // The "*.suffix" globs with more than one dot, lower-cased and without the '*'
    // (".tar.gz"). A name's type depends on more than its last dot only when it ends with one.
    std::unordered_set<std::string> multiDotSuffixes;
    std::size_t longestLiteral = 0;

    void AddPattern(std::string glob, bool caseSensitive);
    bool NeedsOwnQuery(std::string_view name) const;
    // The same test; on a match, signature names what matched: the whole name for a literal,
    // else the list of patterns. Names with the same signature and the same suffix get the
    // same type from the database, which weighs only the globs that match.
    bool SpecialMatches(std::string_view name, std::string* signature) const;
};

// Reads mime/globs2 from the XDG data folders (user first). With no file found the result
// holds no special patterns.
MimeGlobs LoadMimeGlobs();

// Shell-style match of '*', '?' and '[...]' (with ranges and '!' negation), byte-wise.
bool GlobMatch(std::string_view glob, std::string_view name);

} // namespace platform::detail
