/*
 * Turns the numeric fields of a file's fixed version information into display texts. Each public
 * function depends on its arguments alone and keeps no state. Codes are looked up by exact value,
 * and one without a text of its own goes through Numbered, so the number still shows.
 */
#include "modFixedInfo.h"

namespace modFixedInfo {
namespace {

// A label and a number: the 32-bit value read as signed, after a blank, or after the minus
// sign alone when negative ("Type 6", "Type-1").
std::string Numbered(const char* label, std::uint32_t value)
{
    const auto n = static_cast<std::int32_t>(value);
    return std::string(label) + (n < 0 ? "" : " ") + std::to_string(n);
}

// The subtype is the index into the table, so the order of the entries matters. Its twelve texts
// cover 0 to 11; 12 gives "Driver of type 12".
std::string DriverText(std::uint32_t subtype)
{
    static const char* const kDrivers[] = {
        "Unknown driver",     "Printer driver", "Keyboard driver", "Language driver",
        "Display driver",     "Mouse driver",   "Network driver",  "System driver",
        "Installable driver", "Sound driver",   "Comm driver",     "Input method driver",
    };
    if (subtype < sizeof kDrivers / sizeof kDrivers[0])
        return kDrivers[subtype];
    return Numbered("Driver of type", subtype);
}

std::string FontText(std::uint32_t subtype)
{
    switch (subtype) {
    case 1: return "Raster Font";
    case 2: return "Vector Font";
    case 3: return "TrueType Font";
    default: return Numbered("Font of type", subtype);
    }
}

std::string FourParts(std::uint32_t high, std::uint32_t low)
{
    // Each 32-bit half holds two 16-bit parts, the upper one first: high 0x000A0001 and low
    // 0x4A610002 give "10.1.19041.2".
    return std::to_string(high >> 16) + "." + std::to_string(high & 0xFFFF) + "." + std::to_string(low >> 16) + "." +
           std::to_string(low & 0xFFFF);
}

} // namespace

std::string FileTypeText(std::uint32_t fileType, std::uint32_t fileSubtype)
{
    // The subtype counts only for types 3 and 4; for the others it is ignored.
    switch (fileType) {
    case 0: return "Unknown File Type";
    case 1: return "Application";
    case 2: return "Dynamic link library";
    case 3: return DriverText(fileSubtype);
    case 4: return FontText(fileSubtype);
    case 5: return "Virtual device driver";
    case 7: return "Static link library";
    default: return Numbered("Type", fileType);
    }
}

std::string FileVersionText(std::uint32_t high, std::uint32_t low) { return FourParts(high, low); }

std::string ProductVersionText(std::uint32_t high, std::uint32_t low) { return FourParts(high, low); }

std::string FileFlagsText(std::uint32_t flags, std::uint32_t mask)
{
    static const char* const kFlags[] = {
        "Contains debug information. ",     "PreRelease. ",   "Patched. ", "Private build. ",
        "Resource dynamically allocated. ", "Special build.",
    };
    std::string text;
    for (unsigned bit = 0; bit < 6; ++bit) {
        // A flag counts only when the mask has its bit too: flags 3 with mask 1 name debug
        // information alone. Bits above the sixth are skipped, and the texts bring their own
        // separating blanks.
        if (flags & mask & (1u << bit))
            text += kFlags[bit];
    }
    return text.empty() ? "(none)" : text;
}

std::string FileOSText(std::uint32_t os)
{
    // The whole value is compared, not its halves: 0x10002 matches no case and gives "OS type
    // 65538".
    switch (os) {
    case 0x0: return "Undefinded or unknown";
    case 0x1: return "16-bit Windows";
    case 0x2: return "16-bit Presentation Manager";
    case 0x3: return "32-bit Presentation Manager";
    case 0x4: return "32-bit Windows";
    case 0x10000: return "MS-DOS";
    case 0x10001: return "DOS-Win16";
    case 0x10004: return "DOS-Win32";
    case 0x20000: return "OS/2-16";
    case 0x20002: return "OS/2-16 PM-16";
    case 0x30000: return "OS/2-32";
    case 0x30003: return "OS/2-32 PM-32";
    case 0x40000: return "Windows NT";
    case 0x40004: return "Win32-API on Windows NT";
    default: return Numbered("OS type", os);
    }
}

} // namespace modFixedInfo
