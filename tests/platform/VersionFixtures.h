#pragma once
// Builders of version blocks (wide and narrow layouts) and of small PE32, PE32+ and NE images
// carrying resources, so tests can state the untidy cases real files contain.
#include <cstdint>
#include <string>
#include <vector>

namespace vfix {

enum class Value { None, Binary, Text };

struct Node {
    std::string key;
    Value kind = Value::None;
    std::string value; // bytes for Binary; UTF-8 for Text
    std::vector<Node> children;
    int typeWord = -1;            // wide only: -1 gives 0 for binary values, 1 otherwise
    int declaredValueLength = -1; // -1: what the value really holds
};

// A VS_FIXEDFILEINFO of 52 bytes.
struct Fixed {
    std::uint32_t fileMs = 0x00010002, fileLs = 0x00030004;
    std::uint32_t productMs = 0x00050006, productLs = 0x00070008;
    std::uint32_t flagsMask = 0x3F, flags = 0;
    std::uint32_t os = 0x40004, type = 1, subtype = 0;
};
std::string FixedBytes(const Fixed& fixed);

Node String(const std::string& key, const std::string& value);
Node Table(const std::string& key, std::vector<Node> strings);
Node StringFileInfo(std::vector<Node> tables);
// "VarFileInfo" with a "Translation" of (language, code page) pairs.
Node VarFileInfo(const std::vector<std::pair<std::uint16_t, std::uint16_t>>& translations);
Node Root(const Fixed& fixed, std::vector<Node> children);
// The common case: translation 0409 04B0 and one table 040904B0 with these items.
Node SimpleRoot(const std::vector<std::pair<std::string, std::string>>& items);

std::string BuildWide(const Node& root);
std::string BuildNarrow(const Node& root);

struct Resource {
    std::uint16_t type = 16;
    std::uint16_t id = 1;
    std::string name; // a named resource when not empty (PE only)
    std::uint16_t language = 0;
    std::string data;
};

enum class PeKind { Pe32, Pe32Plus };
std::string BuildPe(const std::vector<Resource>& resources, PeKind kind = PeKind::Pe32);
// `shift` is the alignment shift of the resource table; `firstOffset` the file offset of the
// first resource's data (a multiple of 1 << shift).
std::string BuildNe(const std::vector<Resource>& resources, unsigned shift = 4, std::uint32_t firstOffset = 0x200);

// An icon DIB: 32-bit BGRA pixels with an AND mask, or 1-bit with the given mask pattern.
std::string Dib32(int width, int height, std::uint32_t argb);
std::string Dib1(int width, int height, bool whitePixels, bool transparentLeftHalf);
// A group directory (RT_GROUP_ICON) of (width, height, bit count, icon id) entries.
struct GroupEntry {
    int width;
    int height;
    int bits;
    std::uint16_t id;
    std::uint32_t bytes;
};
std::string GroupIcon(const std::vector<GroupEntry>& entries);
// An .ico file holding the images.
std::string IcoFile(const std::vector<std::pair<GroupEntry, std::string>>& images);

void PutU16(std::string& s, std::size_t at, std::uint16_t v);
void PutU32(std::string& s, std::size_t at, std::uint32_t v);

} // namespace vfix
