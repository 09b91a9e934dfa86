#pragma once
// The pictures of icons from the bytes of an image (PE or NE: RT_GROUP_ICON and RT_ICON
// resources) or of an .ico file. Hostile bytes read as "no icon", never as a crash.
#include "platform/detail/IconDirectory.h"

#include <QImage>

#include <cstdint>

namespace platform::detail {

// Icon `index`: the entry nearest 32 × 32 (most colours on a tie) decoded; null when absent.
QImage IconImageOfFile(ImageBytes& file, std::uint32_t index);
QImage IconImageOfBytes(ByteView file, std::uint32_t index);
// Decodes one icon image (a DIB with its AND mask, or a PNG).
QImage DecodeIconImage(ByteView image, const IconDirEntry& entry);

// The DIB of an icon: BITMAPINFOHEADER, palette, colour rows, then the 1-bit AND mask (rows
// bottom-up, the header's height covering both). 1, 4, 8, 24 and 32 bits per pixel.
QImage DecodeDib(ByteView dib);

} // namespace platform::detail
