#pragma once
// The five texts of a fixed version record (VS_FIXEDFILEINFO): pure functions of its numbers.
#include <cstdint>
#include <string>

namespace modFixedInfo {

// "Application", "Dynamic link library", a driver or font kind by subtype, "Type 6", ...
std::string FileTypeText(std::uint32_t fileType, std::uint32_t fileSubtype);
// The four unsigned 16-bit parts joined by "." (4.0.1500.1).
std::string FileVersionText(std::uint32_t high, std::uint32_t low);
std::string ProductVersionText(std::uint32_t high, std::uint32_t low);
// The texts of the flags that the mask also holds, in table order; "(none)" when none is set.
std::string FileFlagsText(std::uint32_t flags, std::uint32_t mask);
// The target system of an exact value; "OS type" and the decimal value for any other.
std::string FileOSText(std::uint32_t os);

} // namespace modFixedInfo
