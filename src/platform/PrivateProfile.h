#pragma once
// Private-profile (INI) files as GetPrivateProfileStringA/WritePrivateProfileStringA treat them.
//
// Reading: sections and keys are found without regard to case; blanks around keys and values
// are trimmed; a value enclosed in a matching pair of quotes (" or ') loses them. Lines the
// caller does not touch (comments, blank lines, unknown keys, lines before the first section)
// stay as they are. Writing: an existing key keeps its place and spelling; a new key goes after
// the last non-blank line of its section; a new section goes at the end of the file, after one
// blank line. A null value deletes the key, a null key deletes the whole section. Files are
// written with CR LF line ends, and every write replaces the file atomically (a temporary file
// in the same folder, flushed to disk, then renamed over the old one), so a crash leaves either
// the old file or the new one.
//
// Values with line breaks (a multi-line search text) are this layer's own extension, because
// the classic format keeps only the first line: the key line holds the first line exactly as it
// is (nothing trimmed, no quotes), and every further line follows on a line of its own that
// starts with a TAB and a mark telling the break before it: '|' for CR LF, '>' for LF, '<' for
// CR. A classic reader sees the first line. Single-line values are written exactly as the
// classic functions write them.
//
// File names are Windows paths ("C:\app\VexlorV3.ini"); a name starting with "/" is taken as a
// host path. The parsed file is kept per path and reused while its size, time and inode are
// unchanged, so a walk over a few hundred keys reads the file once.
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// GetPrivateProfileStringA for one key: the value (at most bufferSize - 1 bytes, cut at a
// character boundary), or defaultValue when the file, section or key is missing. The return
// value is the number of bytes placed in result.
std::uint32_t GetPrivateProfileString(const std::string& section, const std::string& key,
                                      const std::string& defaultValue, std::string& result,
                                      std::uint32_t bufferSize, const std::string& fileName);

// The section names, or the key names of one section, in file order (what the classic call
// returns as a double-NUL list for a null section or key).
std::vector<std::string> GetPrivateProfileSectionNames(const std::string& fileName);
std::vector<std::string> GetPrivateProfileKeyNames(const std::string& section,
                                                   const std::string& fileName);

// WritePrivateProfileStringA. key == nullptr deletes the section, value == nullptr deletes the
// key. Writing the value a key already holds leaves the file untouched. False with the last
// error set when the file could not be replaced (the old file is then unchanged).
bool WritePrivateProfileString(const char* section, const char* key, const char* value,
                               const std::string& fileName);

// Forgets every cached file (tests that edit files behind the layer's back within one
// timestamp tick call it).
void FlushPrivateProfileCache();

} // namespace platform
