/*
 * Walks a version block as a tree of nodes that each start with their length. DetectLayout tells
 * which header form the block uses, and that layout goes into each later read. ReadNode decodes
 * one header and key and clips the node to its parent; FindNode starts at the root and goes down
 * one path component at a time, stepping from sibling to sibling. Offsets count from the start of
 * the block, and so does the 4-byte alignment.
 */
#include "platform/detail/VersionNodes.h"

#include "platform/detail/TextCodec.h"

#include <vector>

namespace platform::detail {
namespace {

// Far more children than any real table holds; a cap keeps a damaged block cheap.
constexpr int kMaxChildren = 8192;
constexpr int kMaxDepth = 8;

// Steps `wide` bytes per character and, for two-byte characters, wants a zero high byte. The NUL
// after the key is not compared, so a longer key with this beginning matches too.
bool KeyAt(ByteView block, std::uint32_t offset, std::uint32_t wide, std::uint32_t limit, const char* expect)
{
    for (std::uint32_t i = 0; expect[i]; ++i) {
        std::uint8_t b = 0;
        if (offset + i * wide >= limit || !block.u8(offset + i * wide, b) || b != std::uint8_t(expect[i]))
            return false;
        if (wide == 2 && (!block.u8(offset + i * 2 + 1, b) || b != 0))
            return false;
    }
    return true;
}

char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

bool EqualKeys(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (LowerAscii(a[i]) != LowerAscii(b[i]))
            return false;
    }
    return true;
}

} // namespace

VersionLayout DetectLayout(ByteView block)
{
    if (KeyAt(block, 4, 1, std::uint32_t(block.size()), "VS_VERSION_INFO"))
        return VersionLayout::Narrow;
    if (KeyAt(block, 6, 2, std::uint32_t(block.size()), "VS_VERSION_INFO"))
        return VersionLayout::Wide;
    return VersionLayout::Unknown;
}

bool ReadNode(ByteView block, VersionLayout layout, std::uint32_t offset, std::uint32_t limit, VersionNode& node)
{
    // From here limit lies within the block, so node.end, which is cut to limit, does too.
    if (limit > block.size())
        limit = std::uint32_t(block.size());
    std::uint16_t length = 0;
    if (layout == VersionLayout::Unknown || !block.u16(offset, length) || !block.u16(offset + 2, node.valueLength))
        return false;
    const bool wide = layout == VersionLayout::Wide;
    const std::uint32_t keyOffset = offset + (wide ? 6 : 4);
    if (length < (wide ? 6 : 4) || keyOffset > limit)
        return false;
    node.offset = offset;
    // The sum is taken in 64 bits so that it cannot wrap. A node at 0x5C with length 0x300 in a
    // parent ending at 0x200 ends at 0x200.
    node.end = std::uint64_t(offset) + length < limit ? offset + length : limit;

    // The key runs up to its NUL, which must lie inside the node.
    std::uint32_t keyEnd = keyOffset;
    const std::uint32_t unit = wide ? 2 : 1;
    for (;;) {
        // This bound also covers the direct data() read below, because node.end never passes the
        // block's end.
        if (keyEnd + unit > node.end)
            return false;
        const std::uint16_t c = wide ? block.u16or0(keyEnd) : block.data()[keyEnd];
        if (c == 0)
            break;
        keyEnd += unit;
    }
    const ByteView keyBytes = block.slice(keyOffset, keyEnd - keyOffset);
    node.key = wide ? Utf16LeToUtf8(keyBytes) : CodePageToUtf8(keyBytes, 1252);
    // Wide root at offset 0: the key starts at 6, its 15 characters end at 36, the NUL at 38, and
    // the value starts at 40.
    node.valueOffset = std::uint32_t(AlignUp4(keyEnd + unit));
    // A node may end right after its key, without the padding; its value is then empty and starts
    // at the end.
    if (node.valueOffset > node.end)
        node.valueOffset = node.end;
    return true;
}

bool FindNode(ByteView block, VersionLayout layout, std::string_view path, VersionNode& node, int& depth,
              std::string* tableKey)
{
    // When a component is not found, depth and node keep the last match, so only the return value
    // tells success.
    depth = 0;
    if (!ReadNode(block, layout, 0, std::uint32_t(block.size()), node))
        return false;
    std::vector<std::string_view> parts;
    for (std::size_t start = 0; start <= path.size();) {
        std::size_t slash = path.find('\\', start);
        if (slash == std::string_view::npos)
            slash = path.size();
        if (slash > start)
            parts.push_back(path.substr(start, slash - start));
        start = slash + 1;
    }
    if (parts.size() > std::size_t(kMaxDepth))
        return false;

    for (std::string_view part : parts) {
        // The children follow the value, whose declared length counts bytes in every node
        // that has children (the root's fixed record; containers declare 0).
        std::uint64_t child = AlignUp4(std::uint64_t(node.valueOffset) + node.valueLength);
        bool found = false;
        VersionNode candidate;
        for (int i = 0; i < kMaxChildren && child < node.end; ++i) {
            // One unreadable sibling ends the search, since its length is needed to find the next.
            // A node that was read holds at least its header and NUL, so each step moves forward.
            if (!ReadNode(block, layout, std::uint32_t(child), node.end, candidate))
                return false;
            if (EqualKeys(candidate.key, part)) {
                found = true;
                break;
            }
            child = AlignUp4(candidate.end);
        }
        if (!found)
            return false;
        // depth is raised only below, so 1 means the second component: "040904B0" in
        // "\StringFileInfo\040904B0\CompanyName". The caller gets the block's spelling, not the
        // path's.
        if (depth == 1 && tableKey)
            *tableKey = candidate.key;
        node = candidate;
        ++depth;
    }
    return true;
}

} // namespace platform::detail
