// Icon extraction on host paths: bounded reads of the file and the decoder.
#include "platform/IconExtract.h"

#include "platform/detail/IconDecode.h"
#include "platform/detail/ImageBytes.h"

namespace platform {

std::uint32_t ExtractIconCountFromHostFile(const std::string& hostPath)
{
    detail::ImageBytes file;
    return file.open(hostPath) ? detail::IconCountOfFile(file) : 0;
}

QImage ExtractIconImageFromHostFile(const std::string& hostPath, std::uint32_t index)
{
    detail::ImageBytes file;
    return file.open(hostPath) ? detail::IconImageOfFile(file, index) : QImage();
}

} // namespace platform
