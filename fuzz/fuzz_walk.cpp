// The version reader's own walks over a hostile block: translations, the wide and narrow
// string-table walks, and a query per collected name.
#include "fileinfo/modDFileInfo.h"
#include "fileinfo/modGFVI_3.h"

#include <cstddef>
#include <cstdint>

// The error box of a failed walk is not what is fuzzed here; the walk's own reads are. The
// file reads are never reached (the block is set directly), so the drive map stays out.
void modDFileInfo::ShowError(const std::string&, const std::string&) {}
std::uint32_t platform::GetFileVersionInfoSize(const std::string&) { return 0; }
bool platform::GetFileVersionInfo(const std::string&, std::uint32_t, platform::VersionBlockBytes&) { return false; }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    modGFVI_3::VersionReader reader;
    reader.SetVersionBlock(platform::VersionBlockBytes(data, data + size));
    int count = 0;
    reader.ReadTranslations(count);
    std::vector<std::string> values(7);
    reader.ReadFixedInfo(values);
    for (int layout = 0; layout < 2; ++layout) {
        std::vector<std::string> names(7);
        if (layout == 0)
            reader.ReadItemNamesWide(names);
        else
            reader.ReadItemNamesNarrow(names);
        std::string value;
        for (std::size_t i = 7; i < names.size() && i < 64; ++i)
            reader.QueryStringItem(0, names[i], value);
    }
    return 0;
}
