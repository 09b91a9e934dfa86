#pragma once
// The text of a private-profile file as lines, and the form its bytes had on disk (UTF-8 with
// or without a byte-order mark, UTF-16 with one, and its line end), so that a rewrite gives
// back a file of the same form.
#include <string>
#include <vector>

namespace platform::detail {

enum class ProfileLineKind { Other, Section, Key, Continuation };

struct ProfileLine {
    std::string raw; // the line without its line end, UTF-8
    ProfileLineKind kind = ProfileLineKind::Other;
    std::string folded; // section or key name, case-folded for comparison
};

enum class ProfileEncoding { Utf8, Utf8Bom, Utf16Le, Utf16Be };

struct ProfileText {
    std::vector<ProfileLine> lines;
    ProfileEncoding encoding = ProfileEncoding::Utf8;
    std::string lineEnd = "\r\n"; // the file's first line end; CR LF for a new file
};

// Blanks (space, tab) off both ends.
std::string TrimBlanks(const std::string& text);

// A section or key name as names are compared: Unicode case folding for UTF-8 names, ASCII
// letters only for bytes that are not UTF-8.
std::string FoldName(const std::string& name);

// Classifies one line; previous is the kind of the line before it (continuations only follow
// a key line or another continuation).
ProfileLine ParseProfileLine(std::string raw, ProfileLineKind previous);

// The file's bytes as lines. CR LF, LF and CR alone all end a line.
ProfileText ParseProfileText(const std::string& bytes);

// The bytes of the lines in the text's encoding, each line ended by its line end.
std::string SerialiseProfileText(const ProfileText& text);

} // namespace platform::detail
