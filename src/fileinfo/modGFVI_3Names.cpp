// The texts of languages, character sets and hexadecimal ids.
#include "modGFVI_3.h"

#include <cstdio>

namespace modGFVI_3 {

// The name is taken by the length the platform reports, not by searching for a NUL; a length of 0
// becomes "(unknown)".
std::string LanguageName(std::uint16_t language)
{
    char buffer[128];
    const std::uint32_t length = platform::VerLanguageName(language, buffer, sizeof buffer);
    return length == 0 ? "(unknown)" : std::string(buffer, length);
}

std::string CharsetName(std::uint16_t codePage)
{
    switch (codePage) {
    case 0: return "Seven-bit ASCII";
    case 932: return "Windows - Japan";
    case 949: return "Windows - Korea";
    case 950: return "Windows - Taiwan";
    case 1200: return "Unicode";
    case 1250: return "Windows - Latin (Eastern Europe)";
    case 1251: return "Windows - Cyrillic";
    case 1252: return "Windows - Multilingual (U.S. Standard)";
    case 1253: return "Windows - Greek";
    case 1254: return "Windows - Turkish";
    case 1255: return "Windows - Hebrew";
    case 1256: return "Windows - Arabic";
    default: {
        // Four hexadecimal digits and the NUL fit the buffer. A code page that is not listed, such
        // as 437, gives "(unknown: 1B5)".
        char hex[8];
        std::snprintf(hex, sizeof hex, "%X", unsigned(codePage));
        return std::string("(unknown: ") + hex + ")";
    }
    }
}

// Padded to four upper-case digits, so that two values make the eight-character key of a string
// table: 1033 gives "0409".
std::string Hex4(std::uint16_t value)
{
    char hex[8];
    std::snprintf(hex, sizeof hex, "%04X", unsigned(value));
    return hex;
}

} // namespace modGFVI_3
