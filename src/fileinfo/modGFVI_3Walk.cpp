// The walks over a string table's bytes that collect the item names, which the version
// library cannot list. Positions are 32-bit and every read is checked against the block, so
// blocks beyond 32,767 bytes are walked like any other.
#include "modGFVI_3.h"

#include "modDFileInfo.h"
#include "platform/AsciiCase.h"

#include <algorithm>

namespace modGFVI_3 {
namespace {

// StringFileInfo header (36 bytes) + first StringTable header (24 bytes, 8-character key).
constexpr std::size_t kWideFirstString = 60;
// StringFileInfo header (20 bytes) + first StringTable header (16 bytes).
constexpr std::size_t kNarrowFirstString = 36;
// Behind a narrow root header (20 bytes) and its 52-byte fixed record.
constexpr std::size_t kNarrowDefaultTable = 72;
constexpr std::size_t kNarrowDefaultString = 112;
// More items than any real table holds; a damaged block cannot make the walk run on.
constexpr std::size_t kMaxItems = 16384;

std::size_t Align4(std::size_t x) { return (x + 3) & ~std::size_t(3); }

std::uint16_t Word(const std::string& block, std::size_t offset)
{
    if (offset + 1 >= block.size())
        return 0;
    return static_cast<std::uint16_t>(static_cast<unsigned char>(block[offset]) |
                                      (static_cast<unsigned char>(block[offset + 1]) << 8));
}

void AppendUtf8(std::string& out, std::uint32_t cp)
{
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

// The 16-bit key starting at k, up to its NUL character, as UTF-8. False when the block ends
// before the NUL.
bool WideKey(const std::string& block, std::size_t k, std::string& key)
{
    key.clear();
    for (std::size_t at = k; at + 1 < block.size(); at += 2) {
        const std::uint16_t c = Word(block, at);
        if (c == 0)
            return true;
        // Surrogates cannot be matched against anything; they stand in as U+FFFD.
        AppendUtf8(key, (c >= 0xD800 && c < 0xE000) ? 0xFFFD : c);
    }
    return false;
}

// The StringFileInfo node: the root's child with that key, whatever type word it carries
// (resource compilers differ: some write 1 for containers, others 0). npos when absent.
std::size_t FindStringFileInfo(const std::string& block)
{
    const std::size_t rootEnd = std::min<std::size_t>(Word(block, 0), block.size());
    std::string key;
    if (!WideKey(block, 6, key))
        return std::string::npos;
    const std::size_t value = Align4(6 + (key.size() + 1) * 2);
    std::size_t c = Align4(value + Word(block, 2));
    for (std::size_t i = 0; i < kMaxItems && c + 6 < rootEnd; ++i) {
        const std::uint16_t n = Word(block, c);
        if (n == 0 || !WideKey(block, c + 6, key))
            return std::string::npos;
        if (platform::EqualsNoCaseAscii(key, "StringFileInfo"))
            return c;
        c = Align4(c + n);
    }
    return std::string::npos;
}

void WalkFailed(const char* where, std::size_t offset)
{
    modDFileInfo::ShowError("The string table of the version resource is damaged at offset " + std::to_string(offset) +
                                ".",
                            where);
}

std::string NarrowName(const std::string& block, std::size_t k, std::size_t z)
{
    // Names are ASCII in practice; other bytes are taken as Latin-1.
    std::string text;
    for (std::size_t i = k; i < z; ++i)
        AppendUtf8(text, static_cast<unsigned char>(block[i]));
    return text;
}

} // namespace

bool VersionReader::ReadItemNamesWide(std::vector<std::string>& names) const
{
    const std::string& block = m_state.blockText;
    const std::size_t s = FindStringFileInfo(block);
    if (s == std::string::npos || s + kWideFirstString >= block.size())
        return false;
    // A StringFileInfo too short to hold a table with one String has no items; walking on would
    // read the node behind it (VarFileInfo) as one.
    if (Word(block, s) < kWideFirstString + 6)
        return false;
    // Not clipped to the block: a table that claims more than the block holds reaches the zero
    // words beyond its end and is reported as damaged.
    const std::size_t end = s + Word(block, s);
    std::size_t c = s + kWideFirstString;
    for (std::size_t i = 7; i < 7 + kMaxItems; ++i) {
        if (names.size() <= i)
            names.resize(i + 1);
        const std::uint16_t n = Word(block, c);
        std::string name;
        if (n == 0 || !WideKey(block, c + 6, name)) {
            WalkFailed("BinaryReadNTError", c);
            return false;
        }
        names[i] = name;
        c = Align4(c + n);
        if (c >= end)
            return true;
    }
    return true;
}

bool VersionReader::ReadItemNamesNarrow(std::vector<std::string>& names) const
{
    const std::string& block = m_state.blockText;
    static const std::string kMarker("\0\0StringFileInfo", 16);
    std::size_t s = kNarrowDefaultTable;
    std::size_t c = kNarrowDefaultString;
    const std::size_t found = block.size() > 2 ? block.find(kMarker, 2) : std::string::npos;
    if (found != std::string::npos) {
        s = found - 2;
        c = s + kNarrowFirstString;
    }
    if (c >= block.size() || (found != std::string::npos && Word(block, s) < kNarrowFirstString + 4))
        return false;
    const std::size_t end = s + Word(block, s);
    for (std::size_t i = 7; i < 7 + kMaxItems; ++i) {
        if (names.size() <= i)
            names.resize(i + 1);
        const std::uint16_t n = Word(block, c);
        if (n == 0) {
            WalkFailed("BinaryRead95Error", c);
            return false;
        }
        const std::size_t k = c + 4;
        const std::size_t z = k < block.size() ? block.find('\0', k) : std::string::npos;
        if (z == std::string::npos)
            return true;
        names[i] = NarrowName(block, k, z);
        c = Align4(c + n);
        if (c >= end)
            return true;
    }
    return true;
}

} // namespace modGFVI_3
