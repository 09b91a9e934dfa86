// The number of icons of a file: bounded reads of its directories.
#include "platform/IconExtract.h"

#include "platform/Drives.h"
#include "platform/detail/IconDirectory.h"
#include "platform/detail/ImageBytes.h"

namespace platform {

std::uint32_t ExtractIconCount(const std::string& windowsPath)
{
    std::string hostPath;
    return ToHostPath(windowsPath, hostPath) ? ExtractIconCountFromHostFile(hostPath) : 0;
}

std::uint32_t ExtractIconCountFromHostFile(const std::string& hostPath)
{
    detail::ImageBytes file;
    return file.open(hostPath) ? detail::IconCountOfFile(file) : 0;
}

} // namespace platform
