// Samba's "user.DOSATTRIB" blobs are written by whoever owns the file (and arrive with copies
// and archives), so the decoder reads hostile bytes. Whatever it accepts must survive our own
// encoding unchanged, because a later attribute change writes the blob back.
#include "platform/detail/DosAttrib.h"

#include "FuzzCheck.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

using platform::detail::DecodeDosAttrib;
using platform::detail::DosInfo;
using platform::detail::EncodeDosAttrib;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view blob(reinterpret_cast<const char*>(data), size);
    DosInfo info;
    if (!DecodeDosAttrib(blob, info)) {
        // A refused blob leaves nothing behind that a caller could take for attributes.
        FUZZ_CHECK(info.attributes == 0 && info.creationTime == 0);
        return 0;
    }
    const std::string encoded = EncodeDosAttrib(info);
    DosInfo back;
    FUZZ_CHECK(DecodeDosAttrib(encoded, back));
    FUZZ_CHECK(back.attributes == info.attributes && back.creationTime == info.creationTime);
    FUZZ_CHECK(EncodeDosAttrib(back) == encoded);
    return 0;
}
