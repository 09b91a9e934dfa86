#pragma once
// Texts from files (names, version items) in the engine tool's line-per-record output.
#include <string>
#include <string_view>

namespace cli {

// Backslash, tab, CR and LF written as \\, \t, \r, \n, so that a text stays within its cell and
// its line, and a reader can undo the escaping; every other byte as it is.
void AppendEscaped(std::string& out, std::string_view text);
std::string EscapedLine(std::string_view text);

} // namespace cli
