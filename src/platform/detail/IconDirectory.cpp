/*
 * Counts the icons of a file and turns icon directories into IconDirEntry records, without
 * decoding a picture. For an .ico file, IcoDirectory supplies the bytes that ReadIconDirectory
 * takes with group false; the bytes of an RT_GROUP_ICON resource go in with group true.
 * BestIconEntry then returns an index into the records passed to it, or -1 when there are none.
 */
#include "platform/detail/IconDirectory.h"

#include "platform/detail/Resources.h"

#include <cstdlib>

namespace platform::detail {

ByteView IcoDirectory(ImageBytes& file)
{
    const ByteView header = file.read(0, 6);
    std::uint16_t reserved = 1, type = 0, count = 0;
    if (!header.u16(0, reserved) || reserved != 0 || !header.u16(2, type) || type != 1 || !header.u16(4, count) ||
        count == 0)
        return {};
    return file.read(0, 6 + std::uint64_t(count) * 16);
}

std::vector<IconDirEntry> ReadIconDirectory(ByteView dir, bool group)
{
    std::vector<IconDirEntry> entries;
    std::uint16_t count = 0;
    if (!dir.u16(4, count))
        return entries;
    if (count > kMaxIconDirEntries)
        count = kMaxIconDirEntries;
    const std::uint32_t stride = group ? 14 : 16;
    for (std::uint16_t i = 0; i < count; ++i) {
        // Entry 2 starts at 6 + 2 * 14 = 34 in a group and at 6 + 2 * 16 = 38 in an .ico file.
        const std::uint64_t at = 6 + std::uint64_t(i) * stride;
        std::uint8_t w = 0, h = 0;
        std::uint16_t bits = 0;
        IconDirEntry e;
        if (!dir.u8(at, w) || !dir.u8(at + 1, h) || !dir.u16(at + 6, bits) || !dir.u32(at + 8, e.bytes))
            break;
        e.width = w ? w : 256;
        e.height = h ? h : 256;
        e.bitCount = bits;
        if (group ? !dir.u16(at + 12, e.id) : !dir.u32(at + 12, e.offset))
            break;
        entries.push_back(e);
    }
    return entries;
}

int BestIconEntry(const IconDirEntry* entries, std::size_t count)
{
    int best = -1;
    long bestDistance = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const long distance = std::labs(long(entries[i].width) - 32) + std::labs(long(entries[i].height) - 32);
        // The test for best < 0 comes first, so the first entry is taken at any distance and
        // entries[best] is not read with -1.
        if (best < 0 || distance < bestDistance ||
            (distance == bestDistance && entries[i].bitCount > entries[best].bitCount)) {
            best = int(i);
            bestDistance = distance;
        }
    }
    return best;
}

std::uint32_t IconCountOfFile(ImageBytes& file)
{
    if (DetectImage(file) != ImageKind::None)
        return static_cast<std::uint32_t>(DistinctNames(ListResources(file, RT_GROUP_ICON)).size());
    // An .ico file counts as one icon however many sizes its directory lists.
    return IcoDirectory(file).empty() ? 0 : 1;
}

std::uint32_t IconCountOfBytes(ByteView file)
{
    ImageBytes image(file);
    return IconCountOfFile(image);
}

} // namespace platform::detail
