// VerQueryValue on a hostile block: the input is split into a sub-block path (up to the first
// NUL byte of the first 64) and the block; the fixed paths the reader uses are queried too.
#include "platform/VersionLibrary.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::size_t split = 0;
    while (split < size && split < 64 && data[split] != 0)
        ++split;
    const std::string path(reinterpret_cast<const char*>(data), split);
    const std::size_t start = split < size ? split + 1 : size;
    const platform::VersionBlockBytes block(data + start, data + size);
    std::string value;
    std::uint32_t length = 0;
    for (const char* fixed : {"", "\\", "\\VarFileInfo\\Translation", "\\StringFileInfo\\040904B0\\",
                              "\\StringFileInfo\\040904B0\\FileVersion", "\\StringFileInfo\\040904E4\\CompanyName"}) {
        if (platform::VerQueryValue(block, fixed, value, length) && length > value.size())
            __builtin_trap();
    }
    if (platform::VerQueryValue(block, path, value, length) && length > value.size())
        __builtin_trap();
    return 0;
}
