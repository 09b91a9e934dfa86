// The resource directory of PE32 and PE32+ images: three fixed levels (type, name, language),
// each walked by an explicit loop, so a directory that points back at itself cannot recurse.
#include "platform/detail/Resources.h"
#include "platform/detail/TextCodec.h"

namespace platform::detail {
namespace {

constexpr std::uint32_t kSubdirectoryBit = 0x80000000u;
constexpr std::uint32_t kNameBit = 0x80000000u;
constexpr std::uint16_t kMaxSections = 96;
constexpr std::uint16_t kMaxEntriesPerDirectory = 4096;
// Directories may share subdirectories (a hostile file can make every name point at one huge
// language directory), so the walk limits every entry it reads, not only the leaves it keeps.
constexpr std::size_t kMaxVisitedEntries = 16384;

struct Section {
    std::uint32_t virtualAddress = 0;
    std::uint32_t virtualSize = 0;
    std::uint32_t rawSize = 0;
    std::uint32_t rawOffset = 0;
};

class PeImage {
public:
    explicit PeImage(ImageBytes& file) : m_file(file) {}

    bool parse()
    {
        std::uint32_t peOffset = 0;
        if (!m_file.read(0, 0x40).u32(0x3C, peOffset))
            return false;
        // The headers are read from the PE signature on; offsets below count from there.
        constexpr std::uint64_t coff = 4;
        constexpr std::uint64_t optional = coff + 20;
        const ByteView fixed = m_file.read(peOffset, optional + 2);
        std::uint32_t signature = 0;
        std::uint16_t sectionCount = 0, optionalSize = 0, magic = 0;
        if (!fixed.u32(0, signature) || signature != 0x00004550u || !fixed.u16(coff + 2, sectionCount) ||
            !fixed.u16(coff + 16, optionalSize) || !fixed.u16(optional, magic))
            return false;
        if (sectionCount > kMaxSections)
            sectionCount = kMaxSections;
        const std::uint64_t table = optional + optionalSize;
        const ByteView headers = m_file.readUpTo(peOffset, table + std::uint64_t(sectionCount) * 40);
        std::uint64_t directories = 0;
        std::uint64_t countField = 0;
        if (magic == 0x10B) {
            countField = optional + 92;
            directories = optional + 96;
        } else if (magic == 0x20B) {
            countField = optional + 108;
            directories = optional + 112;
        } else {
            return false;
        }
        std::uint32_t directoryCount = 0;
        if (!headers.u32(countField, directoryCount) || directoryCount < 3)
            return false;
        // The resource directory is entry 2; it must lie inside the optional header.
        if (directories + 3 * 8 > optional + optionalSize)
            return false;
        if (!headers.u32(directories + 16, m_resourceRva) || !headers.u32(directories + 20, m_resourceSize) ||
            m_resourceRva == 0 || m_resourceSize == 0)
            return false;
        for (std::uint16_t i = 0; i < sectionCount; ++i) {
            const std::uint64_t at = table + std::uint64_t(i) * 40;
            Section s;
            if (!headers.u32(at + 8, s.virtualSize) || !headers.u32(at + 12, s.virtualAddress) ||
                !headers.u32(at + 16, s.rawSize) || !headers.u32(at + 20, s.rawOffset))
                break;
            m_sections.push_back(s);
        }
        return !m_sections.empty();
    }

    // The file offset of [rva, rva + length), when it lies in one section's raw data and
    // inside the file.
    bool mapRva(std::uint64_t rva, std::uint64_t length, std::uint64_t& offset) const
    {
        for (const Section& s : m_sections) {
            if (rva < s.virtualAddress)
                continue;
            const std::uint64_t delta = rva - s.virtualAddress;
            const std::uint64_t span = s.virtualSize > s.rawSize ? s.virtualSize : s.rawSize;
            if (delta >= span)
                continue;
            if (delta > s.rawSize || length > s.rawSize - delta)
                return false;
            offset = std::uint64_t(s.rawOffset) + delta;
            return length > 0 && m_file.containsRange(offset, length);
        }
        return false;
    }

    // The resource section, clipped to what the file holds, read in one piece.
    bool resourceView(ByteView& out) const
    {
        for (std::uint64_t length = m_resourceSize; length > 0;) {
            std::uint64_t offset = 0;
            if (mapRva(m_resourceRva, length, offset)) {
                out = m_file.readUpTo(offset, length);
                return !out.empty();
            }
            // The declared size may run past the section's raw data: try what is there.
            const std::uint64_t available = availableAt(m_resourceRva);
            if (available == 0 || available >= length)
                return false;
            length = available;
        }
        return false;
    }

private:
    std::uint64_t availableAt(std::uint64_t rva) const
    {
        for (const Section& s : m_sections) {
            if (rva >= s.virtualAddress && rva - s.virtualAddress < s.rawSize) {
                const std::uint64_t inSection = s.rawSize - (rva - s.virtualAddress);
                const std::uint64_t start = std::uint64_t(s.rawOffset) + (rva - s.virtualAddress);
                if (start >= m_file.size())
                    return 0;
                const std::uint64_t inFile = m_file.size() - start;
                return inSection < inFile ? inSection : inFile;
            }
        }
        return 0;
    }

    ImageBytes& m_file;
    std::uint32_t m_resourceRva = 0;
    std::uint32_t m_resourceSize = 0;
    std::vector<Section> m_sections;
};

struct DirectoryEntry {
    std::uint32_t name = 0;
    std::uint32_t target = 0;
};

// The entries of the directory at `offset` of the resource section, at most `budget` of them;
// the budget shrinks by what is read.
std::vector<DirectoryEntry> ReadDirectory(ByteView rsrc, std::uint32_t offset, std::size_t& budget)
{
    std::vector<DirectoryEntry> entries;
    std::uint16_t named = 0, ids = 0;
    if (!rsrc.u16(std::uint64_t(offset) + 12, named) || !rsrc.u16(std::uint64_t(offset) + 14, ids))
        return entries;
    std::uint32_t count = std::uint32_t(named) + ids;
    if (count > kMaxEntriesPerDirectory)
        count = kMaxEntriesPerDirectory;
    if (count > budget)
        count = std::uint32_t(budget);
    budget -= count;
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint64_t at = std::uint64_t(offset) + 16 + std::uint64_t(i) * 8;
        DirectoryEntry e;
        if (!rsrc.u32(at, e.name) || !rsrc.u32(at + 4, e.target))
            break;
        entries.push_back(e);
    }
    return entries;
}

// Resource names only tell resources apart; a hostile 65,535-character name is cut so that
// decoding and copying it per entry stays cheap.
constexpr std::uint16_t kMaxNameLength = 256;

std::string ReadName(ByteView rsrc, std::uint32_t offset)
{
    std::uint16_t length = 0;
    if (!rsrc.u16(offset, length))
        return {};
    if (length > kMaxNameLength)
        length = kMaxNameLength;
    return Utf16LeToUtf8(rsrc.slice(std::uint64_t(offset) + 2, std::uint64_t(length) * 2));
}

} // namespace

std::vector<ResourceItem> ListPeResources(ImageBytes& file, std::uint16_t type)
{
    std::vector<ResourceItem> items;
    PeImage image(file);
    ByteView rsrc;
    if (!image.parse() || !image.resourceView(rsrc))
        return items;

    std::size_t budget = kMaxVisitedEntries;
    for (const DirectoryEntry& typeEntry : ReadDirectory(rsrc, 0, budget)) {
        if ((typeEntry.name & kNameBit) || typeEntry.name != type || !(typeEntry.target & kSubdirectoryBit))
            continue;
        for (const DirectoryEntry& nameEntry : ReadDirectory(rsrc, typeEntry.target & ~kSubdirectoryBit, budget)) {
            if (!(nameEntry.target & kSubdirectoryBit))
                continue;
            ResourceItem base;
            base.named = (nameEntry.name & kNameBit) != 0;
            if (base.named)
                base.name = ReadName(rsrc, nameEntry.name & ~kNameBit);
            else if (nameEntry.name > 0xFFFF)
                continue;
            else
                base.id = static_cast<std::uint16_t>(nameEntry.name);
            for (const DirectoryEntry& langEntry : ReadDirectory(rsrc, nameEntry.target & ~kSubdirectoryBit, budget)) {
                if ((langEntry.target & kSubdirectoryBit) || (langEntry.name & kNameBit))
                    continue;
                std::uint32_t dataRva = 0, dataSize = 0;
                if (!rsrc.u32(langEntry.target, dataRva) || !rsrc.u32(std::uint64_t(langEntry.target) + 4, dataSize))
                    continue;
                ResourceItem item = base;
                item.language = static_cast<std::uint16_t>(langEntry.name);
                if (!image.mapRva(dataRva, dataSize, item.offset))
                    continue;
                item.size = dataSize;
                items.push_back(std::move(item));
                if (items.size() >= kMaxResourceItems)
                    return items;
            }
        }
        break; // a type appears once; a second entry of the same type is ignored
    }
    return items;
}

} // namespace platform::detail
