/*
 * Builds, byte by byte, the version resources, icons and small executable files that tests feed to
 * parsers. A tree of nodes is put together first, BuildWide or BuildNarrow turns it into a version
 * block, and such bytes can then be the data of a resource in BuildPe or BuildNe. Numbers are
 * written low byte first on any host. Lengths and offsets that are not known yet are written as
 * zeros and patched once the bytes after them exist, so the order of the appends matters.
 */
#include "VersionFixtures.h"

#include <QString>

#include <stdexcept>

namespace vfix {
namespace {

void AddU16(std::string& s, std::uint16_t v)
{
    s += char(v & 0xFF);
    s += char(v >> 8);
}
void AddU32(std::string& s, std::uint32_t v)
{
    AddU16(s, std::uint16_t(v & 0xFFFF));
    AddU16(s, std::uint16_t(v >> 16));
}
// Alignment counts from the start of the string, not of the current node, so the finished block
// must itself be placed on a multiple of four.
void Pad4(std::string& s)
{
    while (s.size() % 4)
        s += '\0';
}
// The size of the result is in UTF-16 units, so a character outside the basic plane counts as two.
std::u16string Utf16(const std::string& utf8) { return QString::fromStdString(utf8).toStdU16String(); }
void AddWide(std::string& s, const std::string& utf8)
{
    for (char16_t c : Utf16(utf8))
        AddU16(s, c);
    AddU16(s, 0);
}
// Narrow texts are written in Windows-1252 (Latin-1 for the characters the tests use).
void AddNarrow(std::string& s, const std::string& utf8)
{
    s += QString::fromStdString(utf8).toLatin1().toStdString();
    s += '\0';
}

// A node is three 16-bit words (total length, value length, type), the key, padding, the value,
// then the children written the same way by recursion.
void WriteWide(std::string& out, const Node& n)
{
    // Both length words are patched at the end through this position, since neither is known
    // before the value and children are written.
    const std::size_t start = out.size();
    AddU16(out, 0);
    AddU16(out, 0);
    // As the common resource compiler writes them: 1 for texts and containers, 0 for binary values.
    AddU16(out, std::uint16_t(n.typeWord >= 0 ? n.typeWord : (n.kind == Value::Binary ? 0 : 1)));
    AddWide(out, n.key);
    Pad4(out);
    std::uint16_t valueLength = 0;
    if (n.kind == Value::Text) {
        AddWide(out, n.value);
        // A text's length is in UTF-16 units with the terminator, so "1.0" gives 4 although it
        // takes 8 bytes. A binary value's length is in bytes.
        valueLength = std::uint16_t(Utf16(n.value).size() + 1);
    } else if (n.kind == Value::Binary) {
        out += n.value;
        valueLength = std::uint16_t(n.value.size());
    }
    // Padding goes before each child and not after the last one, so a node's length does not
    // include the gap to its next sibling.
    for (const Node& child : n.children) {
        Pad4(out);
        WriteWide(out, child);
    }
    PutU16(out, start, std::uint16_t(out.size() - start));
    // A node can declare a false value length for tests of malformed data; the bytes of the value
    // stay as they are.
    PutU16(out, start + 2, n.declaredValueLength >= 0 ? std::uint16_t(n.declaredValueLength) : valueLength);
}

// The 16-bit form has no type word, so its header is four bytes, and its text lengths are in bytes
// with the terminator.
void WriteNarrow(std::string& out, const Node& n)
{
    const std::size_t start = out.size();
    AddU16(out, 0);
    AddU16(out, 0);
    AddNarrow(out, n.key);
    Pad4(out);
    std::uint16_t valueLength = 0;
    if (n.kind == Value::Text) {
        const std::size_t before = out.size();
        AddNarrow(out, n.value);
        valueLength = std::uint16_t(out.size() - before);
    } else if (n.kind == Value::Binary) {
        out += n.value;
        valueLength = std::uint16_t(n.value.size());
    }
    for (const Node& child : n.children) {
        Pad4(out);
        WriteNarrow(out, child);
    }
    PutU16(out, start, std::uint16_t(out.size() - start));
    PutU16(out, start + 2, n.declaredValueLength >= 0 ? std::uint16_t(n.declaredValueLength) : valueLength);
}

} // namespace

// Overwrites bytes that are already there. The string does not grow, so both positions must be
// within it.
void PutU16(std::string& s, std::size_t at, std::uint16_t v)
{
    s[at] = char(v & 0xFF);
    s[at + 1] = char(v >> 8);
}
void PutU32(std::string& s, std::size_t at, std::uint32_t v)
{
    PutU16(s, at, std::uint16_t(v & 0xFFFF));
    PutU16(s, at + 2, std::uint16_t(v >> 16));
}

// Thirteen 32-bit values make the 52 bytes of the fixed version information, starting with its
// signature and structure version.
std::string FixedBytes(const Fixed& f)
{
    std::string s;
    for (std::uint32_t v : {0xFEEF04BDu, 0x00010000u, f.fileMs, f.fileLs, f.productMs, f.productLs, f.flagsMask,
                            f.flags, f.os, f.type, f.subtype, 0u, 0u})
        AddU32(s, v);
    return s;
}

Node String(const std::string& key, const std::string& value) { return Node{key, Value::Text, value, {}}; }
// Containers hold no value, so the writers give them a value length of 0 unless the node declares
// another.
Node Table(const std::string& key, std::vector<Node> strings) { return Node{key, Value::None, {}, std::move(strings)}; }
Node StringFileInfo(std::vector<Node> tables) { return Node{"StringFileInfo", Value::None, {}, std::move(tables)}; }

// Each translation takes four bytes, language first: 0x0409 with 0x04B0 is stored as 09 04 B0 04.
// The value is binary, so two translations give a length of 8.
Node VarFileInfo(const std::vector<std::pair<std::uint16_t, std::uint16_t>>& translations)
{
    std::string table;
    for (const auto& [language, codePage] : translations) {
        AddU16(table, language);
        AddU16(table, codePage);
    }
    Node var{"Translation", Value::Binary, table, {}};
    return Node{"VarFileInfo", Value::None, {}, {var}};
}

Node Root(const Fixed& fixed, std::vector<Node> children)
{
    return Node{"VS_VERSION_INFO", Value::Binary, FixedBytes(fixed), std::move(children)};
}

Node SimpleRoot(const std::vector<std::pair<std::string, std::string>>& items)
{
    std::vector<Node> strings;
    for (const auto& [key, value] : items)
        strings.push_back(String(key, value));
    // The table's key is the translation in hex, language then code page. The two must agree,
    // because readers build the key from the translation.
    return Root(Fixed{}, {StringFileInfo({Table("040904B0", strings)}), VarFileInfo({{0x0409, 0x04B0}})});
}

std::string BuildWide(const Node& root)
{
    std::string out;
    WriteWide(out, root);
    return out;
}

std::string BuildNarrow(const Node& root)
{
    std::string out;
    WriteNarrow(out, root);
    return out;
}

// The result is a header block of 0x200 bytes and one .rsrc section. The resource tree has three
// levels: type, name or id, and language. Nothing is sorted, so entries appear in the caller's
// order.
std::string BuildPe(const std::vector<Resource>& resources, PeKind kind)
{
    // Group the resources by type, then by name, keeping their order.
    struct NameGroup {
        // Points into the caller's list and supplies the name or id for the whole group.
        const Resource* first;
        std::vector<const Resource*> languages;
    };
    struct TypeGroup {
        std::uint16_t type;
        std::vector<NameGroup> names;
    };
    std::vector<TypeGroup> types;
    for (const Resource& r : resources) {
        // Looked up again for every resource, because push_back may move the groups and leave an
        // older pointer dangling.
        TypeGroup* t = nullptr;
        for (TypeGroup& g : types)
            if (g.type == r.type)
                t = &g;
        if (!t) {
            types.push_back({r.type, {}});
            t = &types.back();
        }
        NameGroup* n = nullptr;
        // Named resources are grouped by name alone and their id is ignored; those without a name
        // need equal ids.
        for (NameGroup& g : t->names)
            if (g.first->name == r.name && (r.name.empty() ? g.first->id == r.id : true))
                n = &g;
        if (!n) {
            t->names.push_back({&r, {}});
            n = &t->names.back();
        }
        n->languages.push_back(&r);
    }
    // Layout: root, type directories, name directories, data entries, names, data.
    std::size_t size = 16 + 8 * types.size();
    // With a single resource the root takes 24 bytes, the type directory is at 24, the language
    // directory at 48 and the data entry at 72, which makes 88 bytes before names and data.
    std::vector<std::size_t> typeDir, nameDirStart;
    for (const TypeGroup& t : types) {
        typeDir.push_back(size);
        size += 16 + 8 * t.names.size();
    }
    std::vector<std::vector<std::size_t>> langDir(types.size());
    for (std::size_t i = 0; i < types.size(); ++i)
        for (const NameGroup& n : types[i].names) {
            langDir[i].push_back(size);
            size += 16 + 8 * n.languages.size();
        }
    const std::size_t entries = size;
    size += 16 * resources.size();
    std::string rsrc(size, '\0');
    // Offsets inside the tree count from the start of the section, but a data entry holds an
    // address in the loaded image, so this is added only there.
    const std::uint32_t rva = 0x1000;

    auto dirHeader = [&](std::size_t at, std::size_t named, std::size_t ids) {
        PutU16(rsrc, at + 12, std::uint16_t(named));
        PutU16(rsrc, at + 14, std::uint16_t(ids));
    };
    dirHeader(0, 0, types.size());
    std::size_t entryIndex = 0;
    for (std::size_t i = 0; i < types.size(); ++i) {
        PutU32(rsrc, 16 + 8 * i, types[i].type);
        PutU32(rsrc, 16 + 8 * i + 4, 0x80000000u | std::uint32_t(typeDir[i]));
        // A directory header counts named and numbered entries separately.
        std::size_t named = 0;
        for (const NameGroup& n : types[i].names)
            named += !n.first->name.empty();
        dirHeader(typeDir[i], named, types[i].names.size() - named);
        for (std::size_t j = 0; j < types[i].names.size(); ++j) {
            const NameGroup& n = types[i].names[j];
            const std::size_t at = typeDir[i] + 16 + 8 * j;
            if (n.first->name.empty()) {
                PutU32(rsrc, at, n.first->id);
            } else {
                // Names go after the fixed part, so adding one moves no directory. A name is
                // stored as its length in units and the characters, with no terminator.
                Pad4(rsrc);
                const std::size_t nameAt = rsrc.size();
                const std::u16string u = Utf16(n.first->name);
                AddU16(rsrc, std::uint16_t(u.size()));
                for (char16_t c : u)
                    AddU16(rsrc, c);
                // The high bit marks an offset to a name, where a plain number would be an id. In
                // the second word of an entry it marks a further directory.
                PutU32(rsrc, at, 0x80000000u | std::uint32_t(nameAt));
            }
            PutU32(rsrc, at + 4, 0x80000000u | std::uint32_t(langDir[i][j]));
            dirHeader(langDir[i][j], 0, n.languages.size());
            for (std::size_t k = 0; k < n.languages.size(); ++k) {
                const std::size_t lat = langDir[i][j] + 16 + 8 * k;
                // The index runs on across all types and names, so each resource gets its own slot
                // among the entries reserved above.
                const std::size_t entry = entries + 16 * entryIndex++;
                PutU32(rsrc, lat, n.languages[k]->language);
                PutU32(rsrc, lat + 4, std::uint32_t(entry));
                while (rsrc.size() % 8)
                    rsrc += '\0';
                // Taken after the padding, so it is the true start of the data. The size written
                // next leaves the padding out.
                PutU32(rsrc, entry, rva + std::uint32_t(rsrc.size()));
                PutU32(rsrc, entry + 4, std::uint32_t(n.languages[k]->data.size()));
                rsrc += n.languages[k]->data;
            }
        }
    }
    while (rsrc.size() % 0x200)
        rsrc += '\0';

    const bool plus = kind == PeKind::Pe32Plus;
    // Sixteen data directories of eight bytes follow a fixed part of 96 or 112 bytes, which gives
    // 224 or 240.
    const std::uint16_t optionalSize = plus ? 240 : 224;
    std::string image(0x200, '\0');
    image[0] = 'M';
    image[1] = 'Z';
    PutU32(image, 0x3C, 0x40);
    // The explicit length keeps the two zero bytes that belong to the signature.
    image.replace(0x40, 4, std::string("PE\0\0", 4));
    const std::size_t coff = 0x44;
    PutU16(image, coff, plus ? 0x8664 : 0x14C);
    PutU16(image, coff + 2, 1);
    PutU16(image, coff + 16, optionalSize);
    const std::size_t optional = coff + 20;
    PutU16(image, optional, plus ? 0x20B : 0x10B);
    PutU32(image, optional + (plus ? 108 : 92), 16);
    const std::size_t dirs = optional + (plus ? 112 : 96);
    // The resource directory is the third in the table, so it starts at 2 * 8 = 16.
    PutU32(image, dirs + 16, rva);
    PutU32(image, dirs + 20, std::uint32_t(size));
    const std::size_t section = optional + optionalSize;
    image.replace(section, 5, ".rsrc");
    PutU32(image, section + 8, std::uint32_t(rsrc.size()));
    PutU32(image, section + 12, rva);
    PutU32(image, section + 16, std::uint32_t(rsrc.size()));
    // The section begins right after the headers, so address 0x1000 + n is at file offset 0x200 +
    // n. The data of a single unnamed resource, at 0x1058, is at 0x258 in the file.
    PutU32(image, section + 20, 0x200);
    return image + rsrc;
}

// An NE file stores data offsets and sizes in units of 1 << shift bytes, so firstOffset has to be
// a whole number of units; otherwise this throws.
std::string BuildNe(const std::vector<Resource>& resources, unsigned shift, std::uint32_t firstOffset)
{
    const std::uint32_t unit = 1u << shift;
    if (firstOffset % unit)
        throw std::invalid_argument("firstOffset must be aligned");
    std::string table;
    AddU16(table, std::uint16_t(shift));
    std::vector<std::uint16_t> types;
    for (const Resource& r : resources) {
        bool seen = false;
        for (std::uint16_t t : types)
            seen = seen || t == r.type;
        if (!seen)
            types.push_back(r.type);
    }
    std::string data;
    std::uint32_t offset = firstOffset;
    for (std::uint16_t type : types) {
        // The count comes before the entries in the table, hence a separate pass over the
        // resources.
        std::uint16_t count = 0;
        for (const Resource& r : resources)
            count += r.type == type;
        AddU16(table, std::uint16_t(0x8000 | type));
        AddU16(table, count);
        AddU32(table, 0);
        for (const Resource& r : resources) {
            if (r.type != type)
                continue;
            // Rounded up to whole units: with a shift of 4, 20 bytes take 2 units and are padded
            // to 32, so the next resource starts on a unit again.
            const std::uint32_t units = std::uint32_t((r.data.size() + unit - 1) / unit);
            AddU16(table, std::uint16_t(offset / unit));
            AddU16(table, std::uint16_t(units));
            AddU16(table, 0x0030);
            // The high bit marks a number, as for the type above; without it the word would be the
            // offset of a name.
            AddU16(table, std::uint16_t(0x8000 | r.id));
            AddU32(table, 0);
            std::string padded = r.data;
            padded.resize(std::size_t(units) * unit, '\0');
            data += padded;
            offset += units * unit;
        }
    }
    // A type of zero ends the table.
    AddU16(table, 0);
    const std::size_t tableAt = 0x80;
    std::string image(tableAt, '\0');
    image[0] = 'M';
    image[1] = 'Z';
    PutU32(image, 0x3C, 0x40);
    image[0x40] = 'N';
    image[0x41] = 'E';
    // Both table offsets count from the NE header at 0x40, not from the start of the file. The
    // name table starts where the resource table ends.
    PutU16(image, 0x40 + 0x24, std::uint16_t(tableAt - 0x40));
    PutU16(image, 0x40 + 0x26, std::uint16_t(tableAt - 0x40 + table.size()));
    image += table;
    image += '\0'; // an empty resident-name table
    // The table already holds offsets based on firstOffset, so the headers must fit in front of
    // it. Ending exactly there is allowed.
    if (image.size() > firstOffset)
        throw std::invalid_argument("firstOffset overlaps the headers");
    image.resize(firstOffset, '\0');
    return image + data;
}

std::string Dib32(int width, int height, std::uint32_t argb)
{
    std::string s;
    AddU32(s, 40);
    AddU32(s, std::uint32_t(width));
    // An icon's height counts the colour rows and the mask rows together, hence twice the image
    // height.
    AddU32(s, std::uint32_t(height * 2));
    AddU16(s, 1);
    AddU16(s, 32);
    for (int i = 0; i < 6; ++i)
        AddU32(s, 0);
    for (int i = 0; i < width * height; ++i)
        AddU32(s, argb); // little-endian BGRA
    // Mask rows have one bit per pixel and are padded to 32 bits: 16 pixels take 4 bytes, 48 take
    // 8. All bits are zero, so the mask hides no pixel.
    const int maskStride = ((width + 31) / 32) * 4;
    s += std::string(std::size_t(maskStride * height), '\0');
    return s;
}

std::string Dib1(int width, int height, bool whitePixels, bool transparentLeftHalf)
{
    std::string s;
    AddU32(s, 40);
    AddU32(s, std::uint32_t(width));
    AddU32(s, std::uint32_t(height * 2));
    AddU16(s, 1);
    AddU16(s, 1);
    for (int i = 0; i < 6; ++i)
        AddU32(s, 0);
    AddU32(s, 0x00000000); // palette 0: black
    AddU32(s, 0x00FFFFFF); // palette 1: white
    const int stride = ((width + 31) / 32) * 4;
    // Only the bytes that cover the width are set, and the padding stays zero: at 16 pixels, 2 of
    // the 4 bytes.
    for (int y = 0; y < height; ++y)
        for (int b = 0; b < stride; ++b)
            s += char(whitePixels && b < (width + 7) / 8 ? 0xFF : 0x00);
    for (int y = 0; y < height; ++y)
        for (int b = 0; b < stride; ++b) {
            std::uint8_t byte = 0;
            // The leftmost pixel is the highest bit, and a set bit is transparent. At 16 pixels
            // wide, the left half gives a first byte of FF and a second of 00.
            for (int bit = 0; bit < 8; ++bit) {
                const int x = b * 8 + bit;
                if (transparentLeftHalf && x < width / 2)
                    byte |= std::uint8_t(0x80 >> bit);
            }
            s += char(byte);
        }
    return s;
}

std::string GroupIcon(const std::vector<GroupEntry>& entries)
{
    std::string s;
    AddU16(s, 0);
    AddU16(s, 1);
    AddU16(s, std::uint16_t(entries.size()));
    for (const GroupEntry& e : entries) {
        // The field is one byte, and the icon format uses 0 for 256.
        s += char(e.width >= 256 ? 0 : e.width);
        s += char(e.height >= 256 ? 0 : e.height);
        s += '\0';
        s += '\0';
        AddU16(s, 1);
        AddU16(s, std::uint16_t(e.bits));
        AddU32(s, e.bytes);
        // An entry ends with a 16-bit resource id, where IcoFile writes a 32-bit file offset, so
        // entries are 14 bytes here and 16 there.
        AddU16(s, e.id);
    }
    return s;
}

std::string IcoFile(const std::vector<std::pair<GroupEntry, std::string>>& images)
{
    std::string s;
    AddU16(s, 0);
    AddU16(s, 1);
    AddU16(s, std::uint16_t(images.size()));
    // The first image follows the 6-byte header and all entries; with two images that is byte 38.
    std::uint32_t offset = std::uint32_t(6 + 16 * images.size());
    for (const auto& [e, data] : images) {
        s += char(e.width >= 256 ? 0 : e.width);
        s += char(e.height >= 256 ? 0 : e.height);
        s += '\0';
        s += '\0';
        AddU16(s, 1);
        AddU16(s, std::uint16_t(e.bits));
        // The size comes from the data itself, not from the entry's bytes field, so it always
        // matches the offsets.
        AddU32(s, std::uint32_t(data.size()));
        AddU32(s, offset);
        offset += std::uint32_t(data.size());
    }
    // Written in the order of the entries, with no padding, as the offsets above assume.
    for (const auto& image : images)
        s += image.second;
    return s;
}

} // namespace vfix
