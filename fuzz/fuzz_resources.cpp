// The PE and NE resource walk: image bytes in, the version block and icon groups out.
#include "platform/VersionLibrary.h"
#include "platform/detail/Resources.h"

#include <cstddef>
#include <cstdint>

// Results are thrown away: the target states no property of its own and finds only crashes, hangs
// and sanitizer reports.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace platform::detail;
    const ByteView file(data, size);
    for (std::uint16_t type : {RT_VERSION, RT_GROUP_ICON, RT_ICON}) {
        const auto items = ListResources(file, type);
        // The values from DistinctNames serve as start positions into the same item list, so both
        // calls must be given the same one.
        for (std::size_t first : DistinctNames(items))
            PickLanguage(items, first, 1031);
        FindById(items, 1, 0);
    }
    platform::VersionBlockBytes block;
    // The queries need a block, so they run only for images from which one could be read.
    if (platform::ReadVersionBlockFromImage(data, size, block)) {
        std::string value;
        std::uint32_t length = 0;
        platform::VerQueryValue(block, "\\", value, length);
        platform::VerQueryValue(block, "\\VarFileInfo\\Translation", value, length);
    }
    return 0;
}
