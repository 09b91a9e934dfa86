#pragma once
// The version library: a file's version resource (RT_VERSION) read directly from PE32, PE32+
// and 16-bit NE images, the sub-block queries on it, and the names of languages.
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

using VersionBlockBytes = std::vector<std::uint8_t>;

// GetFileVersionInfoSizeA: the size of the file's version block as stored (wide layout for PE,
// narrow for NE), 0 when the file has none, cannot be read or is damaged.
std::uint32_t GetFileVersionInfoSize(const std::string& windowsPath);
// GetFileVersionInfoA: the block (at most `size` bytes of it); false when there is none.
bool GetFileVersionInfo(const std::string& windowsPath, std::uint32_t size, VersionBlockBytes& block);

// The same two reads for a host path (tools and tests).
bool ReadVersionBlockFromHostFile(const std::string& hostPath, VersionBlockBytes& block);
// ... and for an image already in memory.
bool ReadVersionBlockFromImage(const std::uint8_t* data, std::size_t size, VersionBlockBytes& block);

// VerQueryValueA: the value of the node `subBlock` names: "\" (or "") the fixed record,
// "\VarFileInfo\Translation", "\StringFileInfo\LLLLCCCC\" (the table itself, length 0),
// "\StringFileInfo\LLLLCCCC\Name". Keys match without regard to case; a trailing "\" is ignored.
// Binary values come as stored, `length` in bytes. Text values come as UTF-8 (wide texts
// converted; narrow ones read in the table's code page, Windows-1252 when unknown) followed
// by a NUL, `length` counting the bytes with the NUL; the text is what the node holds up to
// its first NUL, whatever length it declares. False when the node is not there.
bool VerQueryValue(const VersionBlockBytes& block, const std::string& subBlock, std::string& value,
                   std::uint32_t& length);

// VerLanguageNameA: the language's name in the buffer (NUL-terminated, cut to capacity - 1),
// returning the number of characters written; 0 for an unknown id.
std::uint32_t VerLanguageName(std::uint32_t language, char* buffer, std::uint32_t capacity);
std::string VerLanguageName(std::uint32_t language); // "" for an unknown id

// The language id of a host locale name ("de_DE.UTF-8" → 1031); 0 when the table has none.
std::uint16_t LanguageIdForLocale(const std::string& locale);

} // namespace platform
