#pragma once
#include <cstdint>
#include <string>

namespace platform::detail {

// The volume serial a file system's UUID stands for ("ABCD-1234" -> 0xABCD1234, NTFS's 16 hex
// digits -> their low 32 bits, other UUIDs -> their first 32 bits). False for other text.
bool SerialFromUuid(const std::string& uuid, std::uint32_t& serial);

} // namespace platform::detail
