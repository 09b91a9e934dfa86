#include "TextEscape.h"

namespace cli {

void AppendEscaped(std::string& out, std::string_view text)
{
    // Nearly every name has nothing to escape; a listing appends it in one go.
    if (text.find_first_of("\\\t\r\n") == std::string_view::npos) {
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
