#pragma once
// The MIME database's name patterns that are not plain "*.suffix" globs (literal names such
// as "Makefile", prefixes such as "README*", "*.[1-9]", "*~"). Only names matching one of these
// need a database query of their own; every other name is typed by its suffix alone.
#include "../AsciiCase.h"

#include <algorithm>
#include <bitset>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace platform::detail {

// Hashes a key by its text, so a set or map of strings is searched with a string_view and no
// copy of the key is made per lookup.
struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};
using TextSet = std::unordered_set<std::string, TextHash, std::equal_to<>>;

// A name lower-cased into a buffer of the caller's; names longer than the buffer go to the heap.
class FoldedName {
public:
    explicit FoldedName(std::string_view name)
    {
        char* out = m_local;
        if (name.size() > sizeof m_local) {
            m_heap.resize(name.size());
            out = m_heap.data();
        }
        for (std::size_t i = 0; i < name.size(); ++i)
            out[i] = AsciiLower(name[i]);
        m_text = std::string_view(out, name.size());
    }
    FoldedName(const FoldedName&) = delete;
    FoldedName& operator=(const FoldedName&) = delete;
    std::string_view view() const { return m_text; }

private:
    char m_local[256];
    std::string m_heap;
    std::string_view m_text;
};

struct MimeGlobs {
    TextSet literalsFolded; // lower-cased, matched without case
    TextSet literalsExact;  // case-sensitive literals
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
    // What every match of patterns[i] has, kept apart in a small array that is run through for
    // every name: the first and last character, or 0 when the glob starts or ends with a
    // wildcard or a set, and the first character of anchoredTail (".[1-9]": '.'). Most names
    // are turned away on these alone.
    struct Fixed {
        char first = 0;
        char last = 0;
        char tailFirst = 0;
        bool caseSensitive = false;
        std::uint32_t tailLength = 0;
    };
    std::vector<Fixed> fixed;
    // The most dots in any "*.suffix" glob ("*.tar.gz" has two); a name's type depends on
    // no more than this many of its last dots.
    int maxSuffixDots = 3;
    // The "*.suffix" globs with more than one dot, lower-cased and without the '*'
    // (".tar.gz"). A name's type depends on more than its last dot only when it ends with one.
    TextSet multiDotSuffixes;
    std::size_t longestLiteral = 0;
    // The length and lower-cased first character of every literal: a name of no such shape is
    // no literal, without a hash of it.
    static std::size_t Shape(std::string_view text)
    {
        return text.empty()
                   ? 0
                   : (std::min<std::size_t>(text.size(), 255) << 8) | static_cast<unsigned char>(AsciiLower(text[0]));
    }
    std::bitset<256 * 256> literalShapes;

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
