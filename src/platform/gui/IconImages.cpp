/*
 * Finds an icon picture by path: a Windows path is first mapped to a host path, then the file is
 * opened and decoded. Failure at either step gives a null image.
 */
#include "platform/gui/IconImages.h"

#include "platform/Drives.h"
#include "platform/detail/ImageBytes.h"
#include "platform/gui/IconDecode.h"

namespace platform {

QImage ExtractIconImage(const std::string& windowsPath, std::uint32_t index)
{
    std::string hostPath;
    return ToHostPath(windowsPath, hostPath) ? ExtractIconImageFromHostFile(hostPath, index) : QImage();
}

QImage ExtractIconImageFromHostFile(const std::string& hostPath, std::uint32_t index)
{
    detail::ImageBytes file;
    return file.open(hostPath) ? detail::IconImageOfFile(file, index) : QImage();
}

} // namespace platform
