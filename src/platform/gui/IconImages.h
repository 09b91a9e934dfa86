#pragma once
// The icons stored in an executable, a library or an .ico file as pictures (what ExtractIconA
// and DrawIcon give); their number is platform/IconExtract.h.
#include <QImage>

#include <cstdint>
#include <string>

namespace platform {

// Icon `index` decoded (the group's entry nearest 32 × 32); a null image when there is none.
QImage ExtractIconImage(const std::string& windowsPath, std::uint32_t index);
// The same for a host path (tools and tests).
QImage ExtractIconImageFromHostFile(const std::string& hostPath, std::uint32_t index);

} // namespace platform
