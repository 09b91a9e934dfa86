// Icon extraction on Windows paths.
#include "platform/IconExtract.h"

#include "platform/Drives.h"

namespace platform {

std::uint32_t ExtractIconCount(const std::string& windowsPath)
{
    std::string hostPath;
    return ToHostPath(windowsPath, hostPath) ? ExtractIconCountFromHostFile(hostPath) : 0;
}

QImage ExtractIconImage(const std::string& windowsPath, std::uint32_t index)
{
    std::string hostPath;
    return ToHostPath(windowsPath, hostPath) ? ExtractIconImageFromHostFile(hostPath, index) : QImage();
}

} // namespace platform
