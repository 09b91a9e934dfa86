#pragma once
// Icons from the bytes of an image (PE or NE: RT_GROUP_ICON and RT_ICON resources) or of an
// .ico file. Hostile bytes read as "no icon", never as a crash.
#include "platform/detail/ByteView.h"
#include "platform/detail/ImageBytes.h"

#include <QImage>

#include <cstdint>

namespace platform::detail {

// One entry of an icon directory (ICONDIRENTRY or GRPICONDIRENTRY).
struct IconEntry {
    int width = 0; // 0 in the file means 256
    int height = 0;
    int bitCount = 0;
    std::uint32_t bytes = 0;
    std::uint32_t offset = 0; // .ico files: offset of the image
    std::uint16_t id = 0;     // group entries: the RT_ICON id
};

// The number of icons: RT_GROUP_ICON resources of an image, 1 for an .ico file, else 0.
std::uint32_t IconCountOfFile(ImageBytes& file);
std::uint32_t IconCountOfBytes(ByteView file);
// Icon `index`: the entry nearest 32 × 32 (most colours on a tie) decoded; null when absent.
QImage IconImageOfFile(ImageBytes& file, std::uint32_t index);
QImage IconImageOfBytes(ByteView file, std::uint32_t index);
// Decodes one icon image (a DIB with its AND mask, or a PNG).
QImage DecodeIconImage(ByteView image, const IconEntry& entry);

// The DIB of an icon: BITMAPINFOHEADER, palette, colour rows, then the 1-bit AND mask (rows
// bottom-up, the header's height covering both). 1, 4, 8, 24 and 32 bits per pixel.
QImage DecodeDib(ByteView dib);

// The index of the preferred entry (nearest 32 × 32, then most colours); -1 for none.
int BestIconEntry(const IconEntry* entries, std::size_t count);

} // namespace platform::detail
