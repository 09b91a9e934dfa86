#pragma once
// The system's message texts for Windows error numbers (what FormatMessageA gives).
#include <cstdint>
#include <string>

namespace platform {

// The message for an error number, ending with CR LF as the system's texts do;
// empty when the system has no text for the number.
std::string FormatMessage(std::uint32_t code);

} // namespace platform
