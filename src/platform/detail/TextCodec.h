#pragma once
// Texts of version resources and resource names, turned into UTF-8.
#include "platform/detail/ByteView.h"

#include <cstdint>
#include <string>

namespace platform::detail {

// UTF-16LE code units to UTF-8; a lone surrogate becomes U+FFFD. An odd last byte is ignored.
std::string Utf16LeToUtf8(ByteView bytes);
// 8-bit text of a Windows code page to UTF-8. Code pages the host cannot decode are read as
// Windows-1252, as are 0 and 1200 (which no 8-bit text really uses).
std::string CodePageToUtf8(ByteView bytes, std::uint16_t codePage);

} // namespace platform::detail
