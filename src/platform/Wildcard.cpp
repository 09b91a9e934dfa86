/*
 * Matches file names against Windows wildcard patterns without regard to case. The constructor
 * compiles a pattern once into folded code points, with values outside Unicode standing for the
 * wildcards and for bytes that are not UTF-8. matches decodes the name the same way and compares
 * element by element, so a question mark takes one character, not one byte. MatchPattern compiles
 * its pattern on every call; to test many names, keep one WildcardPattern.
 */
#include "detail/Wildcard.h"
#include "FileSystem.h"

#include <QChar>

namespace platform {

namespace detail {

namespace {

// Unicode ends at 0x10FFFF, so these markers cannot collide with a decoded character, nor with the
// raw bytes, which land at 0x110180 to 0x1101FF.
constexpr char32_t kStar = 0x110000;
constexpr char32_t kAnyOne = 0x110001;
constexpr char32_t kRawByte = 0x110100; // + the byte: a byte that is not part of UTF-8

char32_t Fold(char32_t c)
{
    if (c < 0x80)
        return (c >= 'A' && c <= 'Z') ? c + 32 : c;
    if (c > 0x10FFFF)
        return c;
    return QChar::toCaseFolded(c);
}

// Decodes UTF-8 into folded code points; a byte that does not start a valid sequence stands
// for itself, so such names still match exactly.
void DecodeFolded(std::string_view text, std::u32string& out)
{
    out.clear();
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            out += Fold(c);
            ++i;
            continue;
        }
        int extra = (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : -1;
        char32_t cp = extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
        // The last continuation byte must lie inside the text; a sequence cut off at the end is
        // treated as raw bytes.
        bool ok = extra > 0 && i + static_cast<std::size_t>(extra) < text.size();
        for (int k = 1; ok && k <= extra; ++k) {
            const auto d = static_cast<unsigned char>(text[i + k]);
            ok = (d & 0xC0) == 0x80;
            cp = (cp << 6) | (d & 0x3F);
        }
        static const char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
        // Refuses overlong forms, surrogates and values beyond Unicode. The bytes C0 AF would
        // decode to 0x2F, below the minimum of 0x80 for two bytes, so they do not pass for a
        // slash.
        ok = ok && cp >= kMin[extra > 0 ? extra : 0] && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF);
        if (!ok) {
            out += kRawByte + c;
            // Advances by one byte only, so a valid character right after a broken lead byte is
            // still recognised.
            ++i;
            continue;
        }
        out += Fold(cp);
        i += static_cast<std::size_t>(extra) + 1;
    }
}

// Wildcards are replaced only here, never in names, so a literal star in a name remains an
// ordinary character.
void CompilePattern(std::string_view pattern, std::u32string& out)
{
    DecodeFolded(pattern, out);
    for (char32_t& c : out) {
        if (c == U'*')
            c = kStar;
        else if (c == U'?')
            c = kAnyOne;
    }
}

} // namespace

bool HasWildcards(std::string_view text) { return text.find_first_of("*?") != std::string_view::npos; }

WildcardPattern::WildcardPattern(std::string_view pattern)
{
    if (pattern == "*" || pattern == "*.*") {
        m_everything = true;
        return;
    }
    // A trailing dot asks for names without any dot: "*." becomes "*" plus that condition, and so
    // takes "README" but not "a.txt".
    if (pattern.size() > 1 && pattern.back() == '.') {
        while (!pattern.empty() && pattern.back() == '.')
            pattern.remove_suffix(1);
        m_noDotWanted = true;
    }
    CompilePattern(pattern, m_pattern);
    // "abc.*" must also match plain "abc", so a second pattern without the ending is kept.
    if (pattern.size() > 2 && pattern.substr(pattern.size() - 2) == ".*") {
        m_hasDotStar = true;
        CompilePattern(pattern.substr(0, pattern.size() - 2), m_withoutDotStar);
    }
}

bool WildcardPattern::matches(std::string_view name) const
{
    if (m_everything)
        return true;
    if (m_noDotWanted && name.find('.') != std::string_view::npos)
        return false;
    // The buffer keeps its capacity between calls, which saves an allocation per name; being per
    // thread, it lets threads share one pattern.
    thread_local std::u32string folded;
    DecodeFolded(name, folded);
    return matchFolded(m_pattern, folded) || (m_hasDotStar && matchFolded(m_withoutDotStar, folded));
}

// Greedy match that returns to the last star on a mismatch: linear for patterns with one
// star, never worse than pattern length times name length.
bool WildcardPattern::matchFolded(const std::u32string& p, const std::u32string& n) const
{
    std::size_t pi = 0, ni = 0, starP = std::u32string::npos, starN = 0;
    while (ni < n.size()) {
        if (pi < p.size() && (p[pi] == kAnyOne || p[pi] == n[ni])) {
            ++pi;
            ++ni;
        } else if (pi < p.size() && p[pi] == kStar) {
            starP = pi++;
            starN = ni;
        } else if (starP != std::u32string::npos) {
            // The star takes one more character and matching resumes just behind it. With "a*bc"
            // and "abbc", the star first takes nothing, c fails against the second b, the star
            // then takes the first b, and "bc" fits.
            pi = starP + 1;
            ni = ++starN;
        } else {
            return false;
        }
    }
    // Stars left at the end match nothing, so "abc*" accepts "abc".
    while (pi < p.size() && p[pi] == kStar)
        ++pi;
    return pi == p.size();
}

} // namespace detail

bool MatchPattern(const std::string& pattern, const std::string& name)
{
    return detail::WildcardPattern(pattern).matches(name);
}

} // namespace platform
