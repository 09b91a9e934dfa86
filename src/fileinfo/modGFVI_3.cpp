/*
 * Loads a file's version resource and turns it into parallel lists of item names and values, or
 * into one prefixed text. A load puts the raw bytes into the reader's state; ReadTranslations then
 * derives the string table prefixes from them, and QueryStringItem builds its queries on those
 * prefixes, so it has to run after that step. Values come through the platform's query call, while
 * item names come from the walks over blockText, a byte-for-byte copy of the block. The free
 * functions use a fresh reader per call and so carry nothing over from one call to the next.
 */
#include "modGFVI_3.h"

#include "modFixedInfo.h"

namespace modGFVI_3 {
namespace {

// Little-endian 32-bit word number index, counted in words, not bytes. There is no bounds check
// here: callers compare the reported length first.
std::uint32_t Dword(const std::string& bytes, std::size_t index)
{
    // Read as unsigned, because a plain char of 0x80 or more could be sign-extended and spoil the
    // higher bytes.
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data()) + index * 4;
    return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[3]) << 24);
}

// VS_FIXEDFILEINFO: 13 words; anything shorter is damaged and counts as no record.
constexpr std::uint32_t kFixedInfoBytes = 52;

// Language first, then code page: 1033 and 1252 give "\StringFileInfo\040904E4\".
std::string TablePrefix(std::uint16_t language, std::uint16_t codePage)
{
    return "\\StringFileInfo\\" + Hex4(language) + Hex4(codePage) + "\\";
}

} // namespace

bool VersionReader::query(const std::string& subBlock, std::string& value, std::uint32_t& length) const
{
    return platform::VerQueryValue(m_state.versionBlock, subBlock, value, length);
}

// The length test is what lets callers read words 0 to 12 of the record without further checks.
bool VersionReader::queryFixedInfo(std::string& record) const
{
    std::uint32_t length = 0;
    return query("\\", record, length) && length >= kFixedInfoBytes;
}

// Sets the block and its text copy together, so that queries and name walks see the same bytes.
void VersionReader::SetVersionBlock(platform::VersionBlockBytes block)
{
    VersionState& s = m_state;
    s.versionBlock = std::move(block);
    s.blockText.assign(s.versionBlock.begin(), s.versionBlock.end());
}

bool VersionReader::LoadVersionBlock(const std::string& path)
{
    // Emptied before the file is touched, so a failed load cannot leave the previous file's block
    // to be queried.
    SetVersionBlock({});
    const std::uint32_t size = platform::GetFileVersionInfoSize(path);
    if (size == 0)
        return false;
    platform::VersionBlockBytes block;
    if (!platform::GetFileVersionInfo(path, size, block))
        return false;
    SetVersionBlock(std::move(block));
    return true;
}

// Rebuilds the three parallel vectors and leaves at least one entry in each, so index 0 is valid
// afterwards whatever the result. The count is that of the announced pairs and can be 0 although
// the result is true, when just the fallback table was found.
bool VersionReader::ReadTranslations(int& count)
{
    VersionState& s = m_state;
    s.versionLanguages.clear();
    s.versionCodePages.clear();
    s.stringTablePrefixes.clear();
    std::string table;
    std::uint32_t length = 0;
    bool flag = false;
    if (query("\\VarFileInfo\\Translation", table, length) && length >= 4) {
        count = static_cast<int>(length / 4);
        for (int i = 0; i < count; ++i) {
            // The low word is the language, the high word the code page: 0x04B00409 gives 0x0409
            // and 0x04B0.
            const std::uint32_t entry = Dword(table, std::size_t(i));
            const auto language = static_cast<std::uint16_t>(entry & 0xFFFF);
            const auto codePage = static_cast<std::uint16_t>(entry >> 16);
            s.versionLanguages.push_back(language);
            s.versionCodePages.push_back(codePage);
            s.stringTablePrefixes.push_back(TablePrefix(language, codePage));
        }
        flag = true;
    } else {
        // One placeholder entry keeps the accesses to index 0 below valid; count stays 0.
        count = 0;
        s.versionLanguages.assign(1, 0);
        s.versionCodePages.assign(1, 0);
        s.stringTablePrefixes.assign(1, std::string());
    }
    std::string ignored;
    // The query is a test of existence; the text it returns is not used.
    if (!query(s.stringTablePrefixes[0], ignored, length)) {
        // Many files announce 04B0 (Unicode) but store their only table as 04E4.
        s.stringTablePrefixes[0] = "\\StringFileInfo\\040904E4\\";
        if (query(s.stringTablePrefixes[0], ignored, length)) {
            // The announced pair is replaced too, so that the language and character set shown are
            // those of the table actually read (0x0409 is 1033, 0x04E4 is 1252).
            s.versionLanguages[0] = 1033;
            s.versionCodePages[0] = 1252;
            return true;
        }
    }
    return flag;
}

// Leaves the values as they are when there is no complete fixed record; otherwise fills indices 0
// to 4 and keeps whatever lies behind them.
void VersionReader::ReadFixedInfo(std::vector<std::string>& values) const
{
    std::string record;
    if (!queryFixedInfo(record))
        return;
    if (values.size() < 5)
        values.resize(5);
    // Words: signature, struct version, file version ms/ls, product version ms/ls, flags mask,
    // flags, OS, type, subtype, date ms/ls.
    values[0] = modFixedInfo::FileTypeText(Dword(record, 9), Dword(record, 10));
    values[1] = modFixedInfo::FileVersionText(Dword(record, 2), Dword(record, 3));
    values[2] = modFixedInfo::ProductVersionText(Dword(record, 4), Dword(record, 5));
    values[3] = modFixedInfo::FileFlagsText(Dword(record, 7), Dword(record, 6));
    values[4] = modFixedInfo::FileOSText(Dword(record, 8));
}

// False means that the item could not be queried, and value is then untouched.
bool VersionReader::QueryStringItem(int table, const std::string& name, std::string& value) const
{
    const VersionState& s = m_state;
    if (name.empty() || table < 0 || std::size_t(table) >= s.stringTablePrefixes.size())
        return false;
    std::string found;
    std::uint32_t length = 0;
    if (!query(s.stringTablePrefixes[std::size_t(table)] + name, found, length))
        return false;
    // An item with an empty value counts as found. The value is not written, so callers pass an
    // empty string.
    if (length == 0)
        return true;
    // Cut to the reported length, then at the first NUL: "1.0" stored with its NUL and length 4
    // comes back as three characters.
    found.resize(length < found.size() ? length : found.size());
    const std::size_t nul = found.find('\0');
    value = nul == std::string::npos ? found : found.substr(0, nul);
    return true;
}

// Fills the fixed texts first, then the item names, then the languages, and last the values of the
// named items. An unrecognised layout returns false with the fixed texts already in the list.
bool VersionReader::GetVersionInfo(const std::string& path, VersionItemList& items)
{
    VersionState& s = m_state;
    items.names.clear();
    items.values.clear();
    if (path.empty())
        return false;
    s.hasTranslations = false;
    if (!LoadVersionBlock(path))
        return false;
    int count = 0;
    s.hasTranslations = ReadTranslations(count);
    // Seven slots are reserved because the walks store their first name at index 7.
    items.names.assign(7, std::string());
    items.values.assign(7, std::string());
    ReadFixedInfo(items.values);

    // The root's key "VS_VERSION_INFO" starts at 4 in the narrow layout and at 6 in the wide.
    const std::size_t firstV = s.blockText.find('\x56');
    // The result of a walk is not looked at: names collected before it stopped are kept, and a
    // blank last name simply gets no value.
    if (firstV == 4)
        ReadItemNamesNarrow(items.names);
    else if (firstV == 6)
        ReadItemNamesWide(items.names);
    else
        return false;

    if (s.hasTranslations) {
        items.names[5] = "Language";
        // Entry 0 is handled outside the loop because count may be 0 when the fallback table was
        // found.
        items.values[5] = LanguageName(s.versionLanguages[0]);
        items.names[6] = "Character Set";
        items.values[6] = CharsetName(s.versionCodePages[0]);
        for (int i = 1; i < count; ++i) {
            items.values[5] += ", " + LanguageName(s.versionLanguages[std::size_t(i)]);
            items.names[5] = "Languages";
            items.values[6] += ", " + CharsetName(s.versionCodePages[std::size_t(i)]);
            items.names[6] = "Character Sets";
        }
    }
    // The walks lengthen names alone, so values is brought to the same size before the shared
    // index is used.
    items.values.resize(items.names.size() > 7 ? items.names.size() : 7);
    for (std::size_t i = 7; i < items.names.size(); ++i)
        QueryStringItem(0, items.names[i], items.values[i]);
    return true;
}

bool GetVersionInfo(const std::string& path, VersionItemList& items)
{
    return VersionReader().GetVersionInfo(path, items);
}

bool GetVersionInfo(const std::string& path, std::vector<std::string>& names, std::vector<std::string>& values)
{
    VersionItemList items;
    const bool ok = VersionReader().GetVersionInfo(path, items);
    // Moved out on failure as well, so the caller's old lists are replaced in either case.
    names = std::move(items.names);
    values = std::move(items.values);
    return ok;
}

std::string VersionSuffix(VersionSource source, const std::string& path, const std::string& prefix)
{
    return source == VersionSource::Fixed ? FixedVersionText(path, prefix)
                                          : StringItemText(path, "FileVersion", prefix);
}

std::string FixedVersionText(const std::string& path, const std::string& prefix)
{
    return VersionReader().FixedVersionText(path, prefix);
}

std::string StringItemText(const std::string& path, const std::string& name, const std::string& prefix)
{
    return VersionReader().StringItemText(path, name, prefix);
}

// Needs the fixed record alone, so it fills versionBlock directly and builds no text copy for the
// walks.
std::string VersionReader::FixedVersionText(const std::string& path, const std::string& prefix)
{
    VersionState& s = m_state;
    s.versionBlock.clear();
    const std::uint32_t size = platform::GetFileVersionInfoSize(path);
    if (size == 0 || !platform::GetFileVersionInfo(path, size, s.versionBlock))
        return {};
    std::string record;
    if (!queryFixedInfo(record))
        return {};
    return prefix + modFixedInfo::FileVersionText(Dword(record, 2), Dword(record, 3));
}

std::string VersionReader::StringItemText(const std::string& path, const std::string& name, const std::string& prefix)
{
    if (path.empty() || !LoadVersionBlock(path))
        return {};
    int count = 0;
    // Called for the prefixes it sets up; its result does not matter, since the query below
    // decides whether the item exists.
    ReadTranslations(count);
    std::string value;
    return QueryStringItem(0, name, value) ? prefix + value : std::string();
}

} // namespace modGFVI_3
