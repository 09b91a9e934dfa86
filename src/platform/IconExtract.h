#pragma once
// Icon extraction (what ExtractIconA gives with index -1): the number of icons stored in an
// executable, a library (PE or NE: its RT_GROUP_ICON resources) or an .ico file. The pictures
// themselves are platform/gui/IconImages.h.
#include <cstdint>
#include <string>

namespace platform {

// ExtractIconA with index -1: the number of icons; 1 for an .ico file; 0 for anything else
// (no icons, not an image, unreadable, damaged).
std::uint32_t ExtractIconCount(const std::string& windowsPath);
// The same for a host path (tools and tests).
std::uint32_t ExtractIconCountFromHostFile(const std::string& hostPath);

} // namespace platform
