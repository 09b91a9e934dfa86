#pragma once
// A Windows file pattern prepared once and matched against many names.
#include <string>
#include <string_view>

namespace platform::detail {

// '*' any run, '?' one character (a UTF-8 character, not a byte), everything else compared
// without regard to case (Unicode case folding; bytes that are not UTF-8 only match
// themselves). Windows' special forms: "*" and "*.*" match every name; a trailing ".*" also
// matches the name without the dot ("read.*" finds "read"); a trailing "." asks for names
// without any dot ("*." finds "Makefile", not "a.txt").
class WildcardPattern {
public:
    explicit WildcardPattern(std::string_view pattern);
    bool matches(std::string_view name) const;
    bool matchesEverything() const { return m_everything; }

private:
    bool matchFolded(const std::u32string& pattern, const std::u32string& name) const;

    std::u32string m_pattern;
    std::u32string m_withoutDotStar; // set when the pattern ends in ".*"
    bool m_hasDotStar = false;
    bool m_noDotWanted = false;
    bool m_everything = false;
};

bool HasWildcards(std::string_view text);

} // namespace platform::detail
