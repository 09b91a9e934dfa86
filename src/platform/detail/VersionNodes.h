#pragma once
// The nodes of a version block (VS_VERSIONINFO and its children), in the wide layout of PE
// files (16-bit characters and a type word) and the narrow layout of NE files.
#include "platform/detail/ByteView.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace platform::detail {

enum class VersionLayout { Unknown, Narrow, Wide };

// Told by where the root's key "VS_VERSION_INFO" starts: offset 4 narrow, offset 6 wide.
VersionLayout DetectLayout(ByteView block);

struct VersionNode {
    std::uint32_t offset = 0;      // from the block's start
    std::uint32_t end = 0;         // one past the node, clipped to the parent and the block
    std::uint16_t valueLength = 0; // as declared (characters for wide text, else bytes)
    std::string key;               // UTF-8
    std::uint32_t valueOffset = 0;
};

// Reads the node at `offset` whose parent ends at `limit`. False when the node's header or
// key does not fit, or its length is too small to hold them.
bool ReadNode(ByteView block, VersionLayout layout, std::uint32_t offset, std::uint32_t limit, VersionNode& node);

// The node a sub-block path names: components separated by "\", empty components skipped
// (so "", "\" and a trailing "\" name what they would without them), keys compared without
// regard to ASCII case. `depth` gets the number of components matched.
bool FindNode(ByteView block, VersionLayout layout, std::string_view path, VersionNode& node, int& depth,
              std::string* tableKey);

} // namespace platform::detail
