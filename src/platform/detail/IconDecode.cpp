/*
 * Picks one icon from an .ico file or from the icon resources of an executable image and decodes
 * it to a QImage. Both routes read a directory into IconEntry records, let BestIconEntry choose
 * one and hand its bytes to DecodeIconImage. An .ico entry gives a file offset, while a group
 * entry gives an id that is looked up among the RT_ICON resources. A failure at any step comes
 * back as a null QImage.
 */
#include "platform/detail/IconDecode.h"

#include "platform/detail/Resources.h"

#include <QByteArray>

#include <cstdlib>
#include <vector>

namespace platform::detail {
namespace {

constexpr std::uint16_t kMaxEntries = 256;
// Icons larger than this are refused before any decoder allocates for them.
constexpr std::uint32_t kMaxIconBytes = 16u * 1024 * 1024;
constexpr int kMaxSide = 1024;

// The directory of an .ico file (header and entries); empty when the file is not one.
ByteView IcoDirectory(ImageBytes& file)
{
    // A file under 6 bytes gives an empty view here, so the first field read fails and the file
    // counts as no .ico.
    const ByteView header = file.read(0, 6);
    std::uint16_t reserved = 1, type = 0, count = 0;
    if (!header.u16(0, reserved) || reserved != 0 || !header.u16(2, type) || type != 1 || !header.u16(4, count) ||
        count == 0)
        return {};
    // Three entries need 6 + 3 * 16 = 54 bytes. The read is all or nothing, so a count that runs
    // past the end of the file makes the whole directory empty.
    return file.read(0, 6 + std::uint64_t(count) * 16);
}

// Entries of an .ico file (16 bytes each) or of an RT_GROUP_ICON resource (14 bytes each).
std::vector<IconEntry> ReadDirectory(ByteView dir, bool group)
{
    std::vector<IconEntry> entries;
    std::uint16_t count = 0;
    if (!dir.u16(4, count))
        return entries;
    if (count > kMaxEntries)
        count = kMaxEntries;
    const std::uint32_t stride = group ? 14 : 16;
    for (std::uint16_t i = 0; i < count; ++i) {
        const std::uint64_t at = 6 + std::uint64_t(i) * stride;
        std::uint8_t w = 0, h = 0;
        std::uint16_t bits = 0;
        IconEntry e;
        // A directory cut off in the middle of an entry keeps the complete entries before it.
        if (!dir.u8(at, w) || !dir.u8(at + 1, h) || !dir.u16(at + 6, bits) || !dir.u32(at + 8, e.bytes))
            break;
        e.width = w ? w : 256;
        e.height = h ? h : 256;
        e.bitCount = bits;
        // The two layouts agree up to byte 12. There a group holds a 16-bit id and an .ico a
        // 32-bit offset, so one of e.id and e.offset is filled and the other stays 0.
        if (group ? !dir.u16(at + 12, e.id) : !dir.u32(at + 12, e.offset))
            break;
        entries.push_back(e);
    }
    return entries;
}

bool IsPng(ByteView image)
{
    static const std::uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (!image.contains(0, 8))
        return false;
    for (int i = 0; i < 8; ++i) {
        if (image.data()[i] != signature[i])
            return false;
    }
    return true;
}

// Rejects PNG icons whose header claims an absurd size, before the decoder allocates.
bool PngSizeIsSane(ByteView image)
{
    // Bytes 16 to 23 of a PNG hold the width and height, high byte first: 00 00 01 00 is 256.
    std::uint8_t b[8];
    for (int i = 0; i < 8; ++i) {
        if (!image.u8(16 + i, b[i]))
            return false;
    }
    // The top byte is widened to unsigned first, since as an int a value of 0x80 or more would be
    // shifted into the sign bit.
    const std::uint32_t w = (std::uint32_t(b[0]) << 24) | (b[1] << 16) | (b[2] << 8) | b[3];
    const std::uint32_t h = (std::uint32_t(b[4]) << 24) | (b[5] << 16) | (b[6] << 8) | b[7];
    return w > 0 && h > 0 && w <= kMaxSide && h <= kMaxSide;
}

} // namespace

int BestIconEntry(const IconEntry* entries, std::size_t count)
{
    int best = -1;
    long bestDistance = 0;
    for (std::size_t i = 0; i < count; ++i) {
        // 16 × 16 and 48 × 48 both score 16 + 16 = 32, so bitCount decides between them. On a full
        // tie the earlier entry stays, as both comparisons are strict.
        const long distance = std::labs(long(entries[i].width) - 32) + std::labs(long(entries[i].height) - 32);
        if (best < 0 || distance < bestDistance ||
            (distance == bestDistance && entries[i].bitCount > entries[best].bitCount)) {
            best = int(i);
            bestDistance = distance;
        }
    }
    return best;
}

QImage DecodeIconImage(ByteView image, const IconEntry& entry)
{
    // The size is checked before the QByteArray below copies the whole image.
    if (image.empty() || image.size() > kMaxIconBytes)
        return {};
    const QByteArray bytes(reinterpret_cast<const char*>(image.data()), qsizetype(image.size()));
    QImage result;
    if (IsPng(image)) {
        // A PNG that fails here ends as a null image and is not tried as a DIB.
        if (!PngSizeIsSane(image) || !result.loadFromData(bytes, "PNG"))
            return {};
        return result;
    }
    return DecodeDib(image);
}

std::uint32_t IconCountOfFile(ImageBytes& file)
{
    // Counts the same distinct names that IconImageOfFile indexes, so the two agree on which
    // indices exist.
    if (DetectImage(file) != ImageKind::None)
        return static_cast<std::uint32_t>(DistinctNames(ListResources(file, RT_GROUP_ICON)).size());
    return IcoDirectory(file).empty() ? 0 : 1;
}

std::uint32_t IconCountOfBytes(ByteView file)
{
    ImageBytes image(file);
    return IconCountOfFile(image);
}

QImage IconImageOfFile(ImageBytes& file, std::uint32_t index)
{
    if (DetectImage(file) == ImageKind::None) {
        const ByteView directory = index == 0 ? IcoDirectory(file) : ByteView();
        if (directory.empty())
            return {};
        const std::vector<IconEntry> entries = ReadDirectory(directory, false);
        const int best = BestIconEntry(entries.data(), entries.size());
        // The limit is tested before the read, because ImageBytes::read itself would accept up to
        // 64 MB.
        if (best < 0 || entries[best].bytes > kMaxIconBytes)
            return {};
        return DecodeIconImage(file.read(entries[best].offset, entries[best].bytes), entries[best]);
    }
    const std::vector<ResourceItem> groups = ListResources(file, RT_GROUP_ICON);
    const std::vector<std::size_t> names = DistinctNames(groups);
    if (index >= names.size())
        return {};
    const std::uint16_t user = UserLanguageId();
    const ResourceItem* group = PickLanguage(groups, names[index], user);
    if (!group)
        return {};
    // Only the entries the directory reader looks at are read, whatever size the group claims.
    const std::uint64_t groupBytes = 6 + std::uint64_t(kMaxEntries) * 14;
    // The cap is 6 + 256 * 14 = 3590 bytes; a smaller group is read at its own size.
    const std::vector<IconEntry> entries = ReadDirectory(file.read(group->offset,
                                                                   group->size < groupBytes ? group->size : groupBytes),
                                                         true);
    const int best = BestIconEntry(entries.data(), entries.size());
    if (best < 0)
        return {};
    const std::vector<ResourceItem> icons = ListResources(file, RT_ICON);
    const ResourceItem* icon = FindById(icons, entries[best].id, user);
    // The limit applies to the size of the RT_ICON resource found, not to the size stated in the
    // group entry.
    if (!icon || icon->size > kMaxIconBytes)
        return {};
    return DecodeIconImage(ResourceBytes(file, *icon), entries[best]);
}

QImage IconImageOfBytes(ByteView file, std::uint32_t index)
{
    ImageBytes image(file);
    return IconImageOfFile(image, index);
}

} // namespace platform::detail
