/*
 * Supplies the version numbers set at compile time and formats such numbers as dotted, zero-padded
 * text.
 */
#include "AppVersion.h"

#include <cstdio>

namespace app {

ProgramVersion BuildVersion() { return {VEXLOR_VERSION_MAJOR, VEXLOR_VERSION_MINOR, VEXLOR_VERSION_REVISION}; }

std::string VersionText(const ProgramVersion& version)
{
    // Three ints of up to 11 characters, two dots and the NUL need 36 bytes.
    char text[48];
    std::snprintf(text, sizeof text, "%d.%02d.%04d", version.major, version.minor, version.revision);
    return text;
}

} // namespace app
