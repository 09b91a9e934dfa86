#include "HostPath.h"

#include "platform/Drives.h"

#include <cstdlib>

namespace cli {

std::string WindowsPathOfFile(const std::string& file)
{
    if (char* resolved = ::realpath(file.c_str(), nullptr)) {
        const std::string windows = platform::ToWindowsPath(resolved);
        std::free(resolved);
        if (!windows.empty())
            return windows;
    }
    return file;
}

} // namespace cli
