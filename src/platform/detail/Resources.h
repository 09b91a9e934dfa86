#pragma once
// The resources of a Windows executable image (PE32, PE32+ or 16-bit NE), read from its bytes.
// The bytes are hostile: every offset is checked, counts are capped, the directory is walked
// without recursion, and anything damaged reads as "no such resource".
#include "platform/detail/ByteView.h"
#include "platform/detail/ImageBytes.h"

#include <cstdint>
#include <string>
#include <vector>

namespace platform::detail {

enum class ImageKind { None, Pe, Ne };

// Resource types by their numeric id.
enum ResourceType : std::uint16_t {
    RT_ICON = 3,
    RT_GROUP_ICON = 14,
    RT_VERSION = 16,
};

// One (name, language) leaf of a resource type.
struct ResourceItem {
    bool named = false;         // a name string rather than a numeric id
    std::uint16_t id = 0;       // numeric id when !named
    std::string name;           // UTF-8 name when named
    std::uint16_t language = 0; // 0 for NE files, which have no languages
    std::uint64_t offset = 0;   // the resource's bytes in the file: inside its size, not yet read
    std::uint64_t size = 0;
};

// At most this many leaves of one type are read; the largest icon libraries hold a few thousand.
// (The PE walk also stops after 16,384 directory entries of one type, leaves or not.)
constexpr std::size_t kMaxResourceItems = 8192;

ImageKind DetectImage(ImageBytes& file);

// Every leaf of the type, in directory order (names, then languages within each name).
// Empty for files that are not images or whose directory is damaged.
std::vector<ResourceItem> ListResources(ImageBytes& file, std::uint16_t type);
std::vector<ResourceItem> ListResources(ByteView file, std::uint16_t type);
std::vector<ResourceItem> ListPeResources(ImageBytes& file, std::uint16_t type);
std::vector<ResourceItem> ListNeResources(ImageBytes& file, std::uint16_t type);

// The bytes of an item; empty when the file no longer holds them.
inline ByteView ResourceBytes(ImageBytes& file, const ResourceItem& item) { return file.read(item.offset, item.size); }

// The distinct names of the items, in order; each entry is the index of the name's first item.
std::vector<std::size_t> DistinctNames(const std::vector<ResourceItem>& items);

// Of the items that share the name of items[first], the language the Windows loader would
// pick: neutral (0), then the user's language, then US English (1033), then the first.
const ResourceItem* PickLanguage(const std::vector<ResourceItem>& items, std::size_t first, std::uint16_t userLanguage);

// The item with numeric id `id` (any language by the same rule); null when absent.
const ResourceItem* FindById(const std::vector<ResourceItem>& items, std::uint16_t id, std::uint16_t userLanguage);

// The user's language id from the locale (LC_ALL, LC_MESSAGES, LANG), 0 when unknown.
std::uint16_t UserLanguageId();

} // namespace platform::detail
