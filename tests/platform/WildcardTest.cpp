#include "platform/FileSystem.h"

#include <gtest/gtest.h>

using platform::MatchPattern;

TEST(Wildcard, WindowsPatternRules)
{
    const struct {
        const char* pattern;
        const char* name;
        bool matches;
    } cases[] = {
        {"*.*", "readme.txt", true},   {"*.*", "Makefile", true},                                  // "*.*" needs no dot
        {"*.*", ".hidden", true},      {"*", "a.b.c", true},       {"*.txt", "a.TXT", true},       // case is ignored
        {"*.txt", "a.txt.bak", false}, {"*.txt", "txt", false},    {"*.tar.gz", "x.TAR.gz", true}, // several dots
        {"a.*.z", "a.b.c.z", true},    {"*.b", "a.b.b", true}, // the star must back up
        {"?.txt", "a.txt", true},      {"?.txt", "ab.txt", false}, {"???", "ab", false},
        {"a?c", "abc", true},          {"read.*", "read", true},   // a trailing ".*" also finds the bare name
        {"read.*", "readme", false},   {"*.", "Makefile", true},   // a trailing "." asks for names without a dot
        {"*.", "a.txt", false},        {"ÄB.txt", "äb.TXT", true}, // non-ASCII letters fold too
        {"äb.*", "ÄB", true},          {"?b.txt", "Äb.txt", true}, // "?" is one character, not one byte
        {"??b.txt", "Äb.txt", false},  {"*ß*", "Straße", true},    {"name", "NAME", true},
        {"name", "name2", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MatchPattern(c.pattern, c.name), c.matches) << c.pattern << " vs " << c.name;
}

TEST(Wildcard, BytesThatAreNotUtf8MatchOnlyThemselves)
{
    const std::string latin1 = "caf\xE9.txt"; // "café" in Latin-1
    EXPECT_TRUE(MatchPattern("*.txt", latin1));
    EXPECT_TRUE(MatchPattern("caf?.txt", latin1));
    EXPECT_TRUE(MatchPattern(latin1, latin1));
    EXPECT_FALSE(MatchPattern("caf\xC9.txt", latin1)); // no case folding for a lone byte
    EXPECT_FALSE(MatchPattern("café.txt", latin1));
}
