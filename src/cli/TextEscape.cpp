#include "TextEscape.h"

#include <cstdint>
#include <cstring>

namespace cli {

namespace {

constexpr std::uint64_t kOnes = 0x0101010101010101u;
constexpr std::uint64_t kHighs = 0x8080808080808080u;

// Whether a byte of the word is below limit (at most 128): exact for the word as a whole.
constexpr bool AnyByteBelow(std::uint64_t word, std::uint64_t limit)
{
    return ((word - kOnes * limit) & ~word & kHighs) != 0;
}

// False only when text holds none of the characters escaped: tab, line feed, carriage return
// (all below 14) and the backslash. A listing asks it of every cell, eight bytes at a time.
bool MayNeedEscape(std::string_view text)
{
    std::size_t i = 0;
    for (; i + 8 <= text.size(); i += 8) {
        std::uint64_t word;
        std::memcpy(&word, text.data() + i, 8);
        if (AnyByteBelow(word, 14) || AnyByteBelow(word ^ (kOnes * '\\'), 1))
            return true;
    }
    for (; i < text.size(); ++i)
        if (static_cast<unsigned char>(text[i]) < 14 || text[i] == '\\')
            return true;
    return false;
}

} // namespace

void AppendEscaped(std::string& out, std::string_view text)
{
    // Nearly every name has nothing to escape; a listing appends it in one go.
    if (!MayNeedEscape(text)) {
        out.append(text);
        return;
    }
    for (char c : text) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\t': out += "\\t"; break;
        case '\r': out += "\\r"; break;
        case '\n': out += "\\n"; break;
        default: out += c;
        }
    }
}

std::string EscapedLine(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    AppendEscaped(out, text);
    return out;
}

} // namespace cli
