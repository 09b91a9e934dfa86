// The icon decoder: the input as an image file or .ico (count, then each icon up to four),
// and as a bare icon DIB.
#include "platform/gui/IconDecode.h"

#include <QImage>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace platform::detail;
    const ByteView bytes(data, size);
    const std::uint32_t count = IconCountOfBytes(bytes);
    for (std::uint32_t i = 0; i < count && i < 4; ++i)
        IconImageOfBytes(bytes, i);
    IconImageOfBytes(bytes, 0);
    DecodeDib(bytes);
    return 0;
}
