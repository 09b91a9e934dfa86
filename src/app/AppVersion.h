#pragma once
// The program's version numbers. They come from the project VERSION in the top CMakeLists.txt
// (major.minor.patch), the one place where the version is set: major and minor are the version
// resource's major and minor, patch is its revision.
#include <string>

namespace app {

struct ProgramVersion {
    int major = 0;
    int minor = 0;
    int revision = 0;
};

ProgramVersion BuildVersion();

// major as "0", minor as "00", revision as "0000": 3, 1, 6 gives "3.01.0006". Numbers wider than
// their field keep every digit.
std::string VersionText(const ProgramVersion& version);

} // namespace app
