#pragma once
// Icon extraction (what ExtractIconA and DrawIcon give): the icons stored in an executable,
// a library (PE or NE: its RT_GROUP_ICON resources) or an .ico file.
#include <QImage>

#include <cstdint>
#include <string>

namespace platform {

// ExtractIconA with index -1: the number of icons; 1 for an .ico file; 0 for anything else
// (no icons, not an image, unreadable, damaged).
std::uint32_t ExtractIconCount(const std::string& windowsPath);
// Icon `index` decoded (the group's entry nearest 32 × 32); a null image when there is none.
QImage ExtractIconImage(const std::string& windowsPath, std::uint32_t index);

// The same for a host path (tools and tests).
std::uint32_t ExtractIconCountFromHostFile(const std::string& hostPath);
QImage ExtractIconImageFromHostFile(const std::string& hostPath, std::uint32_t index);

} // namespace platform
