#include "platform/VersionLibrary.h"

#include "platform/AsciiCase.h"
#include "platform/WinTypes.h"
#include "platform/detail/ImageBytes.h"
#include "platform/detail/Resources.h"
#include "platform/detail/TextCodec.h"
#include "platform/detail/VersionNodes.h"

#include <cstdlib>

namespace platform {
namespace {

using namespace detail;

constexpr std::uint16_t kVsVersionInfo = 1;

// The code page a narrow text is in: the last four hex digits of its table's key.
std::uint16_t TableCodePage(const std::string& tableKey)
{
    if (tableKey.size() != 8)
        return 1252;
    char* end = nullptr;
    const unsigned long value = std::strtoul(tableKey.c_str() + 4, &end, 16);
    return (end && *end == '\0' && value != 0) ? static_cast<std::uint16_t>(value) : 1252;
}

std::string FirstComponent(const std::string& path)
{
    std::size_t start = path.find_first_not_of('\\');
    if (start == std::string::npos)
        return {};
    const std::size_t slash = path.find('\\', start);
    return path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
}

// The version block of an image, read as a whole into `block`.
bool ReadVersionBlock(ImageBytes& file, VersionBlockBytes& block)
{
    const std::vector<ResourceItem> items = ListResources(file, RT_VERSION);
    if (items.empty())
        return false;
    // VS_VERSION_INFO is resource 1; files that number it otherwise still have one.
    const ResourceItem* chosen = FindById(items, kVsVersionInfo, UserLanguageId());
    if (!chosen)
        chosen = PickLanguage(items, 0, UserLanguageId());
    if (!chosen)
        return false;
    ByteView bytes = ResourceBytes(file, *chosen);
    if (DetectLayout(bytes) == VersionLayout::Unknown)
        return false;
    if (DetectImage(file) == ImageKind::Ne) {
        // NE resources are padded to the alignment unit; the block itself says where it ends.
        const std::uint16_t length = bytes.u16or0(0);
        if (length >= 4 && length < bytes.size())
            bytes = bytes.slice(0, length);
    }
    block.assign(bytes.data(), bytes.data() + bytes.size());
    return true;
}

} // namespace

bool ReadVersionBlockFromImage(const std::uint8_t* data, std::size_t size, VersionBlockBytes& block)
{
    block.clear();
    ImageBytes file(ByteView(data, size));
    return ReadVersionBlock(file, block);
}

bool ReadVersionBlockFromHostFile(const std::string& hostPath, VersionBlockBytes& block)
{
    block.clear();
    ImageBytes file;
    return file.open(hostPath) && ReadVersionBlock(file, block);
}

bool VerQueryValue(const VersionBlockBytes& block, const std::string& subBlock, std::string& value,
                   std::uint32_t& length)
{
    value.clear();
    length = 0;
    const ByteView bytes(block.data(), block.size());
    const VersionLayout layout = DetectLayout(bytes);
    VersionNode node;
    int depth = 0;
    std::string tableKey;
    if (!FindNode(bytes, layout, subBlock, node, depth, &tableKey))
        return false;

    const bool text = depth == 3 && EqualsNoCaseAscii(FirstComponent(subBlock), "StringFileInfo");
    if (node.valueOffset >= node.end)
        return true;
    if (!text) {
        std::uint32_t n = node.valueLength;
        if (n > node.end - node.valueOffset)
            n = node.end - node.valueOffset;
        value.assign(reinterpret_cast<const char*>(bytes.data()) + node.valueOffset, n);
        length = n;
        return true;
    }
    // A text runs to its first NUL inside its own node: declared lengths are often wrong.
    std::uint32_t end = node.valueOffset;
    if (layout == VersionLayout::Wide) {
        while (end + 2 <= node.end && bytes.u16or0(end) != 0)
            end += 2;
        value = Utf16LeToUtf8(bytes.slice(node.valueOffset, end - node.valueOffset));
    } else {
        while (end < node.end && bytes.data()[end] != 0)
            ++end;
        value = CodePageToUtf8(bytes.slice(node.valueOffset, end - node.valueOffset), TableCodePage(tableKey));
    }
    length = static_cast<std::uint32_t>(value.size() + 1);
    value.push_back('\0');
    return true;
}

} // namespace platform
