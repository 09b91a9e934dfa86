// Icon extraction on host paths: a memory map of the file and the in-memory decoder.
#include "platform/IconExtract.h"

#include "platform/detail/IconDecode.h"
#include "platform/detail/MappedFile.h"

namespace platform {

std::uint32_t ExtractIconCountFromHostFile(const std::string& hostPath)
{
    detail::MappedFile file;
    return file.open(hostPath) ? detail::IconCountOfBytes(file.bytes()) : 0;
}

QImage ExtractIconImageFromHostFile(const std::string& hostPath, std::uint32_t index)
{
    detail::MappedFile file;
    return file.open(hostPath) ? detail::IconImageOfBytes(file.bytes(), index) : QImage();
}

} // namespace platform
