// What the PE and NE readers share: telling the image kind, choosing among names and languages.
#include "platform/detail/Resources.h"

#include "platform/VersionLibrary.h"

#include <cstdlib>
#include <string>

namespace platform::detail {

ImageKind DetectImage(ImageBytes& file)
{
    const ByteView dos = file.read(0, 0x40);
    std::uint16_t mz = 0;
    std::uint32_t header = 0;
    std::uint16_t signature = 0;
    // The order of the tests matters: header is used as an offset only after its own read
    // succeeded. 0x5A4D is "MZ" read as little-endian.
    if (!dos.u16(0, mz) || mz != 0x5A4D || !dos.u32(0x3C, header) || !file.read(header, 2).u16(0, signature))
        return ImageKind::None;
    if (signature == 0x4550) // "PE"
        return ImageKind::Pe;
    if (signature == 0x454E) // "NE"
        return ImageKind::Ne;
    return ImageKind::None;
}

std::vector<ResourceItem> ListResources(ByteView file, std::uint16_t type)
{
    // The items hold file offsets and no pointers, so they may outlive this local image.
    ImageBytes image(file);
    return ListResources(image, type);
}

std::vector<ResourceItem> ListResources(ImageBytes& file, std::uint16_t type)
{
    switch (DetectImage(file)) {
    case ImageKind::Pe: return ListPeResources(file, type);
    case ImageKind::Ne: return ListNeResources(file, type);
    case ImageKind::None: break;
    }
    return {};
}

namespace {

bool SameName(const ResourceItem& a, const ResourceItem& b)
{
    // The flag is compared first, so a named item, whose id stays 0, never equals the numeric id
    // 0.
    return a.named == b.named && (a.named ? a.name == b.name : a.id == b.id);
}

} // namespace

std::vector<std::size_t> DistinctNames(const std::vector<ResourceItem>& items)
{
    // Items named A, A, B give the indices 0 and 2.
    std::vector<std::size_t> firsts;
    for (std::size_t i = 0; i < items.size(); ++i) {
        // The items of one name are adjacent (the directory lists them together).
        if (i == 0 || !SameName(items[i], items[i - 1]))
            firsts.push_back(i);
    }
    return firsts;
}

const ResourceItem* PickLanguage(const std::vector<ResourceItem>& items, std::size_t first, std::uint16_t userLanguage)
{
    if (first >= items.size())
        return nullptr;
    // The search covers only the run from first onwards, so first should be an index from
    // DistinctNames; from the middle of a run, earlier languages would be missed.
    std::size_t end = first;
    while (end < items.size() && SameName(items[end], items[first]))
        ++end;
    // With languages 1031 and 1033 and the user's 1036, the first two passes find nothing and the
    // third returns 1033. A user language of 0 was already covered by the first pass.
    const std::uint16_t order[] = {0, userLanguage, 1033};
    for (std::size_t k = 0; k < 3; ++k) {
        if (k == 1 && userLanguage == 0)
            continue;
        for (std::size_t i = first; i < end; ++i) {
            if (items[i].language == order[k])
                return &items[i];
        }
    }
    return &items[first];
}

const ResourceItem* FindById(const std::vector<ResourceItem>& items, std::uint16_t id, std::uint16_t userLanguage)
{
    for (std::size_t first : DistinctNames(items)) {
        // The pointer returned leads into items, so it lasts only as long as that vector is
        // unchanged.
        if (!items[first].named && items[first].id == id)
            return PickLanguage(items, first, userLanguage);
    }
    return nullptr;
}

std::uint16_t UserLanguageId()
{
    // Computed on the first call and kept, so later changes to the environment have no effect.
    static const std::uint16_t language = [] {
        for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
            const char* value = std::getenv(variable);
            // An empty variable counts as unset. The first one with a value decides, even when its
            // locale yields 0.
            if (value && *value)
                return LanguageIdForLocale(value);
        }
        return std::uint16_t(0);
    }();
    return language;
}

} // namespace platform::detail
