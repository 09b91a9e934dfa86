// The VEXLOR_DRIVES map: the bytes up to the first NUL are the variable's text, the rest a
// mountinfo table the drives' types come from. Whatever the text says, the map that comes out
// is one drive per letter, in letter order, each on an absolute, normalised host folder.
#include "platform/detail/MountTable.h"

#include "FuzzCheck.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);
    const auto nul = input.find('\0');
    const std::string mapText = input.substr(0, nul);
    const std::string table = nul == std::string::npos ? std::string() : input.substr(nul + 1);
    const auto drives = platform::detail::DrivesFromMapText(mapText, platform::detail::ParseMountInfo(table));
    for (std::size_t i = 0; i < drives.size(); ++i) {
        const auto& d = drives[i];
        FUZZ_CHECK(d.letter >= 'A' && d.letter <= 'Z' && (i == 0 || d.letter > drives[i - 1].letter));
        const std::string& root = d.hostRoot;
        FUZZ_CHECK(!root.empty() && root[0] == '/' && root.find("//") == std::string::npos &&
                   (root.size() == 1 || root.back() != '/'));
    }
    return 0;
}
