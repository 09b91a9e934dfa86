#pragma once
// The icon directories of an image (PE or NE: RT_GROUP_ICON resources) or of an .ico file, and
// the number of icons they hold. Hostile bytes read as "no icon", never as a crash.
#include "platform/detail/ByteView.h"
#include "platform/detail/ImageBytes.h"

#include <cstdint>
#include <vector>

namespace platform::detail {

// One entry of an icon directory (ICONDIRENTRY or GRPICONDIRENTRY).
struct IconDirEntry {
    int width = 0; // 0 in the file means 256
    int height = 0;
    int bitCount = 0;
    std::uint32_t bytes = 0;
    std::uint32_t offset = 0; // .ico files: offset of the image
    std::uint16_t id = 0;     // group entries: the RT_ICON id
};

// At most this many entries of a directory are read, whatever its header claims.
inline constexpr std::uint16_t kMaxIconDirEntries = 256;

// The number of icons: RT_GROUP_ICON resources of an image, 1 for an .ico file, else 0.
std::uint32_t IconCountOfFile(ImageBytes& file);
std::uint32_t IconCountOfBytes(ByteView file);

// The directory of an .ico file (header and entries); empty when the file is not one.
ByteView IcoDirectory(ImageBytes& file);
// Entries of an .ico file's directory (16 bytes each) or of an RT_GROUP_ICON resource (14 each).
std::vector<IconDirEntry> ReadIconDirectory(ByteView dir, bool group);

// The index of the preferred entry (nearest 32 × 32, then most colours); -1 for none.
int BestIconEntry(const IconDirEntry* entries, std::size_t count);

} // namespace platform::detail
