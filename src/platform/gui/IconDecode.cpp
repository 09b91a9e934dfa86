/*
 * Gets one icon image out of a file, chosen by index. A file in which DetectImage finds no known
 * kind is tried as an icon file, which has only index 0. Other files are searched through their
 * resources: the group at the index, the best entry in it, then the icon with that entry's id.
 * Both ways end in DecodeIconImage, which picks the PNG or DIB decoder by the first bytes, and
 * failures come back as a null image.
 */
#include "platform/gui/IconDecode.h"

#include "platform/detail/Resources.h"

#include <QByteArray>

#include <cstdlib>
#include <vector>

namespace platform::detail {
namespace {

// Icons larger than this are refused before any decoder allocates for them.
constexpr std::uint32_t kMaxIconBytes = 16u * 1024 * 1024;
constexpr int kMaxSide = 1024;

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
    // Width and height are big-endian and follow the 8-byte signature and the first chunk's 8-byte
    // length and type. Bytes 00 00 01 00 mean 256.
    std::uint8_t b[8];
    for (int i = 0; i < 8; ++i) {
        if (!image.u8(16 + i, b[i]))
            return false;
    }
    const std::uint32_t w = (std::uint32_t(b[0]) << 24) | (b[1] << 16) | (b[2] << 8) | b[3];
    const std::uint32_t h = (std::uint32_t(b[4]) << 24) | (b[5] << 16) | (b[6] << 8) | b[7];
    return w > 0 && h > 0 && w <= kMaxSide && h <= kMaxSide;
}

} // namespace

QImage DecodeIconImage(ByteView image, const IconDirEntry& entry)
{
    if (image.empty() || image.size() > kMaxIconBytes)
        return {};
    const QByteArray bytes(reinterpret_cast<const char*>(image.data()), qsizetype(image.size()));
    QImage result;
    if (IsPng(image)) {
        if (!PngSizeIsSane(image) || !result.loadFromData(bytes, "PNG"))
            return {};
        return result;
    }
    return DecodeDib(image);
}

QImage IconImageOfFile(ImageBytes& file, std::uint32_t index)
{
    if (DetectImage(file) == ImageKind::None) {
        const ByteView directory = index == 0 ? IcoDirectory(file) : ByteView();
        if (directory.empty())
            return {};
        // The flag picks the entry form: here entries carry a file offset, while those read from a
        // resource group below carry an icon id.
        const std::vector<IconDirEntry> entries = ReadIconDirectory(directory, false);
        const int best = BestIconEntry(entries.data(), entries.size());
        // The declared size is checked before the read, so an oversized claim costs nothing.
        if (best < 0 || entries[best].bytes > kMaxIconBytes)
            return {};
        return DecodeIconImage(file.read(entries[best].offset, entries[best].bytes), entries[best]);
    }
    const std::vector<ResourceItem> groups = ListResources(file, RT_GROUP_ICON);
    // The index counts distinct names, so a group present in several languages counts once.
    const std::vector<std::size_t> names = DistinctNames(groups);
    if (index >= names.size())
        return {};
    const std::uint16_t user = UserLanguageId();
    const ResourceItem* group = PickLanguage(groups, names[index], user);
    if (!group)
        return {};
    // Only the entries the directory reader looks at are read, whatever size the group claims.
    const std::uint64_t groupBytes = 6 + std::uint64_t(kMaxIconDirEntries) * 14;
    const std::vector<IconDirEntry> entries =
        ReadIconDirectory(file.read(group->offset, group->size < groupBytes ? group->size : groupBytes), true);
    const int best = BestIconEntry(entries.data(), entries.size());
    if (best < 0)
        return {};
    // A group only describes its images; the pixels lie in separate RT_ICON resources. The lookup
    // gets the same user language as the group's.
    const std::vector<ResourceItem> icons = ListResources(file, RT_ICON);
    const ResourceItem* icon = FindById(icons, entries[best].id, user);
    if (!icon || icon->size > kMaxIconBytes)
        return {};
    return DecodeIconImage(ResourceBytes(file, *icon), entries[best]);
}

QImage IconImageOfBytes(ByteView file, std::uint32_t index)
{
    // The wrapper is needed only during the call, as the returned image owns its pixels.
    ImageBytes image(file);
    return IconImageOfFile(image, index);
}

} // namespace platform::detail
