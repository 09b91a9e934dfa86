#pragma once
// Private-profile (INI) files as GetPrivateProfileStringA/WritePrivateProfileStringA treat them.
//
// Reading: sections and keys are found without regard to case; blanks around keys and values
// are trimmed; a value enclosed in a matching pair of quotes (" or ') loses them. Lines the
// caller does not touch (comments, blank lines, unknown keys, lines before the first section)
// stay as they are. Writing: an existing key keeps its place and spelling; a new key goes after
// the last non-blank line of its section; a new section goes at the end of the file, after one
// blank line. A null value deletes the key, a null key deletes the whole section.
//
// Files: UTF-8 with or without a byte-order mark, and UTF-16 (little or big endian) with one,
// are read; CR LF, LF and CR alone end lines. A file is written back in the encoding and with
// the line end it had (a new file: UTF-8, CR LF). A write replaces the file atomically (a
// temporary file in the same folder, flushed to disk, then renamed over the old one), so a
// crash leaves either the old file or the new one; it goes through links to their target, and
// where the folder takes no new file but the file may be written, the file is rewritten in
// place. A file without write permission, and one that cannot be read, are never replaced.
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
// unchanged, so a walk over a few hundred keys reads the file once; PrivateProfileBatch makes
// it write the file once too.
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// GetPrivateProfileStringA for one key: the value (at most bufferSize - 1 bytes, cut at a
// character boundary), or defaultValue when the file, section or key is missing. The return
// value is the number of bytes placed in result.
std::uint32_t GetPrivateProfileString(const std::string& section, const std::string& key,
                                      const std::string& defaultValue, std::string& result, std::uint32_t bufferSize,
                                      const std::string& fileName);

// The section names, or the key names of one section, in file order (what the classic call
// returns as a double-NUL list for a null section or key).
std::vector<std::string> GetPrivateProfileSectionNames(const std::string& fileName);
std::vector<std::string> GetPrivateProfileKeyNames(const std::string& section, const std::string& fileName);

// WritePrivateProfileStringA. key == nullptr deletes the section, value == nullptr deletes the
// key. Writing the value a key already holds leaves the file untouched. False with the last
// error set when the file could not be replaced (the old file is then unchanged).
bool WritePrivateProfileString(const char* section, const char* key, const char* value, const std::string& fileName);

// Whether the file can be read: ERROR_SUCCESS for a plain file, ERROR_FILE_NOT_FOUND when no
// plain file has that name (nothing is read from a folder or a device either), else the error
// reading it gave. A file that cannot be read is never written over: every write to it fails
// with that error.
std::uint32_t PrivateProfileStatus(const std::string& fileName);

// Holds back the writes to one file, so that a walk over many keys writes the file once.
// While a batch is open, WritePrivateProfileString changes the file's text in memory only
// (reads see the change) and returns whether the key could be written; Commit then writes the
// file, once, if anything changed. Batches over one file may nest; the last Commit writes.
class PrivateProfileBatch {
public:
    explicit PrivateProfileBatch(const std::string& fileName);
    ~PrivateProfileBatch(); // commits, when Commit was not called
    PrivateProfileBatch(const PrivateProfileBatch&) = delete;
    PrivateProfileBatch& operator=(const PrivateProfileBatch&) = delete;

    // False with the last error set when the file could not be written or a write in the
    // batch failed; the file on disk is then as it was. Later calls return the same answer.
    bool Commit();

private:
    std::string m_hostPath;
    bool m_open = false;
    bool m_result = true;
};

// Forgets every cached file (tests that edit files behind the layer's back within one
// timestamp tick call it).
void FlushPrivateProfileCache();

} // namespace platform
