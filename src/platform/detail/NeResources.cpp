// The resource table of 16-bit NE images: an alignment shift, then type records each followed
// by its name records; offsets and lengths count in units of 1 << shift.
#include "platform/detail/Resources.h"
#include "platform/detail/TextCodec.h"

namespace platform::detail {
namespace {

constexpr std::uint16_t kIntegerBit = 0x8000;
constexpr std::uint16_t kMaxShift = 16;
constexpr std::size_t kMaxTypes = 1024;

// A name string of the resource table: a length byte, then that many 8-bit characters.
std::string ReadPascalName(ByteView table, std::uint64_t offset)
{
    std::uint8_t length = 0;
    if (!table.u8(offset, length))
        return {};
    return CodePageToUtf8(table.slice(offset + 1, length), 1252);
}

} // namespace

std::vector<ResourceItem> ListNeResources(ImageBytes& file, std::uint16_t type)
{
    std::vector<ResourceItem> items;
    std::uint32_t neOffset = 0;
    std::uint16_t signature = 0, tableOffset = 0, residentNames = 0;
    if (!file.read(0, 0x40).u32(0x3C, neOffset))
        return items;
    const ByteView header = file.read(neOffset, 0x28);
    if (!header.u16(0, signature) || signature != 0x454E)
        return items;
    if (!header.u16(0x24, tableOffset) || !header.u16(0x26, residentNames))
        return items;
    const std::uint64_t tableStart = std::uint64_t(neOffset) + tableOffset;
    // The resident-name table follows the resource table; when it is in order it bounds it.
    const std::uint64_t tableEnd = residentNames > tableOffset ? std::uint64_t(neOffset) + residentNames : file.size();
    if (tableStart >= file.size() || residentNames == tableOffset)
        return items;
    const ByteView table = file.readUpTo(tableStart, tableEnd - tableStart);
    std::uint16_t shift = 0;
    if (!table.u16(0, shift) || shift >= kMaxShift)
        return items;

    std::uint64_t at = 2;
    for (std::size_t t = 0; t < kMaxTypes; ++t) {
        std::uint16_t typeId = 0, count = 0;
        if (!table.u16(at, typeId) || typeId == 0 || !table.u16(at + 2, count))
            break;
        at += 8;
        const bool wanted = typeId == (kIntegerBit | type);
        for (std::uint16_t i = 0; i < count; ++i, at += 12) {
            if (!wanted)
                continue;
            std::uint16_t offset = 0, length = 0, id = 0;
            if (!table.u16(at, offset) || !table.u16(at + 2, length) || !table.u16(at + 6, id))
                return items;
            ResourceItem item;
            item.named = !(id & kIntegerBit);
            if (item.named)
                item.name = ReadPascalName(table, id);
            else
                item.id = id & ~kIntegerBit;
            const std::uint64_t start = std::uint64_t(offset) << shift;
            std::uint64_t size = std::uint64_t(length) << shift;
            // The last resource's padding may run past the end of the file.
            if (start < file.size() && size > file.size() - start)
                size = file.size() - start;
            if (size == 0 || !file.containsRange(start, size))
                continue;
            item.offset = start;
            item.size = size;
            items.push_back(std::move(item));
            if (items.size() >= kMaxResourceItems)
                return items;
        }
        if (wanted)
            break;
        if (at > table.size())
            break;
    }
    return items;
}

} // namespace platform::detail
