/*
 * Finds the NoDrives mask in the policy files and tests single drive letters against it.
 * ReadNoDrivesPolicy asks PolicyFiles for the candidate paths in order of precedence and returns
 * the first mask ReadFromFile can parse, reading the files anew on each call. PolicyHidesDrive
 * works on the mask it is given and keeps no state.
 */
#include "Policies.h"
#include "AsciiCase.h"

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace platform {
namespace {

std::string Trim(const std::string& text)
{
    std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return {};
    std::size_t last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// "0x0C" gives 12 and "010" is decimal 10. strtoull must consume the text to its end, so "4x" and
// a bare "0x" are refused.
std::optional<std::uint32_t> ParseMask(std::string value)
{
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        value = value.substr(1, value.size() - 2);
    if (value.empty())
        return std::nullopt;
    int base = 10;
    std::size_t start = 0;
    if (value.size() > 2 && value[0] == '0' && (value[1] == 'x' || value[1] == 'X')) {
        base = 16;
        start = 2;
    }
    const char* begin = value.c_str() + start;
    char* end = nullptr;
    unsigned long long number = std::strtoull(begin, &end, base);
    // strtoull accepts a minus sign and wraps the number round, hence the separate test.
    if (end == begin || *end != '\0' || value[start] == '-')
        return std::nullopt;
    return static_cast<std::uint32_t>(number);
}

// The NoDrives value of one policies file; nullopt when the file or the key is missing.
std::optional<std::uint32_t> ReadFromFile(const std::string& file)
{
    std::ifstream in(file);
    if (!in)
        return std::nullopt;
    bool inExplorer = false;
    std::string line;
    while (std::getline(in, line)) {
        line = Trim(line);
        if (line.empty() || line[0] == ';' || line[0] == '#')
            continue;
        if (line.front() == '[') {
            std::size_t close = line.find(']');
            // A header without a closing bracket ends the Explorer section too.
            inExplorer = close != std::string::npos && EqualsNoCaseAscii(Trim(line.substr(1, close - 1)), "Explorer");
            continue;
        }
        std::size_t eq = line.find('=');
        if (!inExplorer || eq == std::string::npos)
            continue;
        // The first NoDrives key decides for this file; if its value is no number,
        // ReadNoDrivesPolicy goes on to the next file.
        if (EqualsNoCaseAscii(Trim(line.substr(0, eq)), "NoDrives"))
            return ParseMask(Trim(line.substr(eq + 1)));
    }
    return std::nullopt;
}

std::vector<std::string> PolicyFiles()
{
    const char* const kRelative = "/VexlorV3/policies.ini";
    std::vector<std::string> files;
    const char* configHome = std::getenv("XDG_CONFIG_HOME");
    if (configHome && *configHome)
        files.push_back(std::string(configHome) + kRelative);
    else if (const char* home = std::getenv("HOME"); home && *home)
        files.push_back(std::string(home) + "/.config" + kRelative);

    const char* configDirs = std::getenv("XDG_CONFIG_DIRS");
    std::string dirs = (configDirs && *configDirs) ? configDirs : "/etc/xdg";
    std::size_t start = 0;
    // Empty entries are skipped: "/a::/b" gives the files under /a and /b.
    while (start <= dirs.size()) {
        std::size_t colon = dirs.find(':', start);
        std::string dir = dirs.substr(start, colon == std::string::npos ? std::string::npos : colon - start);
        if (!dir.empty())
            files.push_back(dir + kRelative);
        if (colon == std::string::npos)
            break;
        start = colon + 1;
    }
    return files;
}

} // namespace

std::uint32_t ReadNoDrivesPolicy()
{
    for (const std::string& file : PolicyFiles())
        if (std::optional<std::uint32_t> mask = ReadFromFile(file))
            return *mask;
    return 0;
}

bool PolicyHidesDrive(std::uint32_t noDrives, char letter)
{
    const char upper = AsciiUpper(letter);
    // Keeps the shift within 0 to 25; for 'C' it is 2, so a mask of 4 hides C:.
    if (upper < 'A' || upper > 'Z')
        return false;
    return (noDrives >> (upper - 'A')) & 1u;
}

} // namespace platform
