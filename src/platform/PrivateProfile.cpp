/*
 * Reads and edits INI files through a cache of parsed lines, keyed by host path and guarded by one
 * mutex. A call turns its file name into a host path, takes the lock and gets the entry from Load,
 * then searches or edits the line list in place. Edits pass MayWrite first and Changed last, which
 * stores the file at once or, while a batch is open, marks the entry dirty for the last Commit.
 * Lines keep their raw text beside a folded name, so lookups ignore case while edits touch only
 * the lines concerned.
 */
#include "PrivateProfile.h"

#include "Drives.h"
#include "WinTypes.h"
#include "detail/ProfileFile.h"
#include "detail/ProfileText.h"

#include <map>
#include <mutex>
#include <sys/stat.h>

namespace platform {

namespace {

using detail::ProfileFileKind;
using detail::ProfileText;
using Line = detail::ProfileLine;
using LineKind = detail::ProfileLineKind;

std::string Trim(const std::string& text) { return detail::TrimBlanks(text); }
std::string Fold(const std::string& name) { return detail::FoldName(name); }

struct CachedFile {
    ProfileFileKind kind = ProfileFileKind::Missing;
    std::uint32_t readError = 0; // why an unreadable file could not be read
    // These four fields identify the version on disk that text was parsed from; they count only
    // while kind is Plain.
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    std::int64_t mtimeNs = 0;
    ProfileText text;
    // Open batches over this file: writes then change text only, and the last Commit writes it.
    int batches = 0;
    bool dirty = false;
    std::uint32_t batchError = 0; // the first write in the batch that failed
};

// Held through the whole of each operation, file access included, because Load hands out
// references into g_cache.
std::mutex g_cacheMutex;
std::map<std::string, CachedFile> g_cache;

std::string HostPathOf(const std::string& fileName)
{
    if (!fileName.empty() && fileName[0] == '/')
        return fileName;
    return ToHostPath(fileName);
}

std::int64_t MtimeNs(const struct stat& st)
{
    return static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
}

bool SameFile(const CachedFile& entry, const struct stat& st)
{
    return entry.device == st.st_dev && entry.inode == st.st_ino && entry.size == st.st_size &&
           entry.mtimeNs == MtimeNs(st);
}

void Remember(CachedFile& entry, const struct stat& st)
{
    entry.device = st.st_dev;
    entry.inode = st.st_ino;
    entry.size = st.st_size;
    entry.mtimeNs = MtimeNs(st);
}

// The parsed file, reread only when it changed on disk (and not at all while a batch holds
// its text). Call with g_cacheMutex held.
CachedFile& Load(const std::string& hostPath)
{
    CachedFile& entry = g_cache[hostPath];
    if (entry.batches > 0)
        return entry;
    struct stat st {};
    // Only a plain file is reused. A missing or unreadable one is tried again on each call, so it
    // is noticed once it appears or becomes readable.
    if (entry.kind == ProfileFileKind::Plain && ::stat(hostPath.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
        SameFile(entry, st))
        return entry;
    detail::ProfileFileRead read = detail::ReadProfileFile(hostPath);
    // Clears the old text, so a file that is not plain has no lines and lookups in it find
    // nothing.
    entry = CachedFile{};
    entry.kind = read.kind;
    entry.readError = read.error;
    if (read.kind == ProfileFileKind::Plain) {
        entry.text = detail::ParseProfileText(read.bytes);
        Remember(entry, read.st);
    }
    return entry;
}

// Why the file may not be written over: an unreadable file is never replaced.
std::uint32_t WriteRefusal(const CachedFile& entry)
{
    return entry.kind == ProfileFileKind::Unreadable ? entry.readError : ERROR_SUCCESS;
}

// Writes the entry's text to disk now. Call with g_cacheMutex held.
bool Store(const std::string& hostPath, CachedFile& entry)
{
    const std::uint32_t err = detail::WriteProfileFile(hostPath, detail::SerialiseProfileText(entry.text));
    struct stat st {};
    if (err != ERROR_SUCCESS || ::stat(hostPath.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
        entry = CachedFile{}; // read again from disk next time
        if (err != ERROR_SUCCESS) {
            SetLastError(err);
            return false;
        }
        // The write succeeded and only its new identity could not be taken, so this is still a
        // success.
        return true;
    }
    entry.kind = ProfileFileKind::Plain;
    Remember(entry, st);
    return true;
}

// Refuses a write to a file that must not be written over; false with the last error set.
bool MayWrite(CachedFile& entry)
{
    const std::uint32_t refusal = WriteRefusal(entry);
    if (refusal == ERROR_SUCCESS)
        return true;
    // The first refusal is kept for Commit, so a caller that ignores single results still learns
    // of it.
    if (entry.batches > 0 && entry.batchError == ERROR_SUCCESS)
        entry.batchError = refusal;
    SetLastError(refusal);
    return false;
}

// The entry's lines were changed: written at once, or held by the open batch. (A failed write
// drops the entry, so the next read sees the file as it is on disk.)
bool Changed(const std::string& hostPath, CachedFile& entry)
{
    if (entry.batches > 0) {
        entry.dirty = true;
        return true;
    }
    return Store(hostPath, entry);
}

// Index of the section line, or npos.
std::size_t FindSection(const std::vector<Line>& lines, const std::string& folded)
{
    // The first match wins, so a second section of the same name is not reached by key lookups.
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].kind == LineKind::Section && lines[i].folded == folded)
            return i;
    return std::string::npos;
}

// One past the last line of the section that starts at index sectionLine.
std::size_t SectionEnd(const std::vector<Line>& lines, std::size_t sectionLine)
{
    std::size_t i = sectionLine + 1;
    while (i < lines.size() && lines[i].kind != LineKind::Section)
        ++i;
    return i;
}

std::size_t FindKey(const std::vector<Line>& lines, std::size_t sectionLine, const std::string& folded)
{
    const std::size_t end = SectionEnd(lines, sectionLine);
    for (std::size_t i = sectionLine + 1; i < end; ++i)
        if (lines[i].kind == LineKind::Key && lines[i].folded == folded)
            return i;
    return std::string::npos;
}

std::size_t ContinuationCount(const std::vector<Line>& lines, std::size_t keyLine)
{
    std::size_t n = 0;
    while (keyLine + 1 + n < lines.size() && lines[keyLine + 1 + n].kind == LineKind::Continuation)
        ++n;
    return n;
}

// Cuts at the first '=', so "k=a=b" gives "a=b". Without one, npos + 1 wraps to 0 and the whole
// line is the value.
std::string RawValue(const std::string& raw) { return raw.substr(raw.find('=') + 1); }

const char* BreakOfMark(char mark)
{
    switch (mark) {
    case '>': return "\n";
    case '<': return "\r";
    default: return "\r\n";
    }
}

// The value as a reader sees it: trimmed and unquoted, or, with continuation lines, the exact
// text the writer was given.
std::string ReadValue(const std::vector<Line>& lines, std::size_t keyLine)
{
    const std::size_t more = ContinuationCount(lines, keyLine);
    const std::string raw = RawValue(lines[keyLine].raw);
    if (more > 0) {
        std::string value = raw;
        for (std::size_t i = 1; i <= more; ++i) {
            const std::string& c = lines[keyLine + i].raw;
            // A continuation line is a TAB, the mark, then the text, so the mark is at index 1 and
            // the text starts at 2.
            value += BreakOfMark(c[1]);
            value.append(c, 2, std::string::npos);
        }
        return value;
    }
    std::string value = Trim(raw);
    if (value.size() >= 2 && (value[0] == '"' || value[0] == '\'') && value.back() == value[0])
        value = value.substr(1, value.size() - 2);
    return value;
}

// The lines that hold key = value: one key line, then a continuation line per further line.
std::vector<Line> EncodeKey(const std::string& key, const std::string& value)
{
    std::vector<Line> lines;
    std::string current = key + "=";
    LineKind kind = LineKind::Key;
    char mark = 0;
    auto flush = [&] {
        Line line;
        line.raw = mark ? std::string("\t") + mark + current : current;
        line.kind = kind;
        // These lines are used without being parsed again, so the folded name must be set here for
        // FindKey to see it.
        if (kind == LineKind::Key)
            line.folded = Fold(Trim(key));
        lines.push_back(std::move(line));
    };
    for (std::size_t i = 0; i < value.size(); ++i) {
        const char c = value[i];
        if (c != '\r' && c != '\n') {
            current += c;
            continue;
        }
        // flush uses the mark and kind of the line being closed, so both change only after it.
        flush();
        current.clear();
        kind = LineKind::Continuation;
        // CR LF counts as one break; the extra step passes over the LF.
        if (c == '\r' && i + 1 < value.size() && value[i + 1] == '\n') {
            mark = '|';
            ++i;
        } else {
            mark = c == '\n' ? '>' : '<';
        }
    }
    flush();
    return lines;
}

// Cuts text to at most limit bytes without splitting a UTF-8 sequence.
std::string CutAtCharacter(const std::string& text, std::size_t limit)
{
    if (text.size() <= limit)
        return text;
    // text[cut] is the first byte left out. With the bytes 61 C3 A9 and limit 2 it is A9, so cut
    // moves back to 1 and only 61 remains.
    std::size_t cut = limit;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut;
    return text.substr(0, cut);
}

} // namespace

std::uint32_t GetPrivateProfileString(const std::string& section, const std::string& key,
                                      const std::string& defaultValue, std::string& result, std::uint32_t bufferSize,
                                      const std::string& fileName)
{
    std::string value = defaultValue;
    const std::string hostPath = HostPathOf(fileName);
    if (!hostPath.empty()) {
        std::lock_guard lock(g_cacheMutex);
        const CachedFile& file = Load(hostPath);
        const std::size_t s = FindSection(file.text.lines, Fold(Trim(section)));
        if (s != std::string::npos) {
            const std::size_t k = FindKey(file.text.lines, s, Fold(Trim(key)));
            if (k != std::string::npos)
                value = ReadValue(file.text.lines, k);
        }
    }
    // One byte is left for the terminator of the classic call: size 10 gives at most 9 bytes. The
    // test for 0 keeps bufferSize - 1 from wrapping. A default value is cut in the same way.
    result = bufferSize == 0 ? std::string() : CutAtCharacter(value, bufferSize - 1);
    return static_cast<std::uint32_t>(result.size());
}

std::vector<std::string> GetPrivateProfileSectionNames(const std::string& fileName)
{
    std::vector<std::string> names;
    const std::string hostPath = HostPathOf(fileName);
    if (hostPath.empty())
        return names;
    std::lock_guard lock(g_cacheMutex);
    for (const Line& line : Load(hostPath).text.lines) {
        if (line.kind != LineKind::Section)
            continue;
        const std::string t = Trim(line.raw);
        const auto close = t.find(']');
        // The name lies between the brackets; for "[ A ] x" close is 4 and the three characters
        // between trim to "A".
        names.push_back(Trim(t.substr(1, close == std::string::npos ? std::string::npos : close - 1)));
    }
    return names;
}

std::vector<std::string> GetPrivateProfileKeyNames(const std::string& section, const std::string& fileName)
{
    std::vector<std::string> names;
    const std::string hostPath = HostPathOf(fileName);
    if (hostPath.empty())
        return names;
    std::lock_guard lock(g_cacheMutex);
    const std::vector<Line>& lines = Load(hostPath).text.lines;
    const std::size_t s = FindSection(lines, Fold(Trim(section)));
    if (s == std::string::npos)
        return names;
    for (std::size_t i = s + 1, end = SectionEnd(lines, s); i < end; ++i)
        if (lines[i].kind == LineKind::Key)
            names.push_back(Trim(lines[i].raw.substr(0, lines[i].raw.find('='))));
    return names;
}

bool WritePrivateProfileString(const char* section, const char* key, const char* value, const std::string& fileName)
{
    if (section == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }
    const std::string hostPath = HostPathOf(fileName);
    if (hostPath.empty()) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return false;
    }
    std::lock_guard lock(g_cacheMutex);
    CachedFile& file = Load(hostPath);
    if (!MayWrite(file))
        return false;
    // Edited in place: a batch over a large file must not copy it for every key.
    std::vector<Line>& lines = file.text.lines;
    const std::size_t s = FindSection(lines, Fold(Trim(section)));

    if (key == nullptr) {
        // Deleting what is not there succeeds without touching the file.
        if (s == std::string::npos)
            return true;
        // The range runs to the next header, so comments and blank lines inside the section go
        // with it.
        lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(s),
                    lines.begin() + static_cast<std::ptrdiff_t>(SectionEnd(lines, s)));
        return Changed(hostPath, file);
    }

    const std::size_t k = s == std::string::npos ? std::string::npos : FindKey(lines, s, Fold(Trim(key)));
    if (value == nullptr) {
        if (k == std::string::npos)
            return true;
        const auto first = lines.begin() + static_cast<std::ptrdiff_t>(k);
        // Continuation lines go with their key; left behind, they could join the value of the key
        // above.
        lines.erase(first, first + 1 + static_cast<std::ptrdiff_t>(ContinuationCount(lines, k)));
        return Changed(hostPath, file);
    }

    std::vector<Line> encoded = EncodeKey(key, value);
    if (k != std::string::npos) {
        const std::size_t more = ContinuationCount(lines, k);
        // The file already says this: leave it (and its spacing) alone.
        if (encoded.size() == 1 && more == 0 && Trim(RawValue(lines[k].raw)) == value)
            return true;
        // Keep the file's spelling of the key.
        const std::string& oldRaw = lines[k].raw;
        // A file line "Width = 80" written with key "width" and value "90" becomes "Width=90".
        // This must come before the erase, because oldRaw refers into lines.
        encoded[0].raw = Trim(oldRaw.substr(0, oldRaw.find('='))) + encoded[0].raw.substr(encoded[0].raw.find('='));
        const auto first = lines.begin() + static_cast<std::ptrdiff_t>(k);
        lines.erase(first, first + 1 + static_cast<std::ptrdiff_t>(more));
        // begin is asked for again because the erase invalidated first.
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(k), encoded.begin(), encoded.end());
    } else if (s != std::string::npos) {
        // Steps back over blank lines at the section's end, so the gap before the next header
        // stays below the new key; s + 1 is the floor, so the header is not passed.
        std::size_t at = SectionEnd(lines, s);
        while (at > s + 1 && Trim(lines[at - 1].raw).empty())
            --at;
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), encoded.begin(), encoded.end());
    } else {
        if (!lines.empty() && !Trim(lines.back().raw).empty())
            lines.push_back(Line{});
        Line header;
        header.raw = std::string("[") + section + "]";
        header.kind = LineKind::Section;
        // FindSection compares this field, and the cached lines are not parsed again after a
        // write.
        header.folded = Fold(Trim(section));
        lines.push_back(std::move(header));
        lines.insert(lines.end(), encoded.begin(), encoded.end());
    }
    return Changed(hostPath, file);
}

std::uint32_t PrivateProfileStatus(const std::string& fileName)
{
    const std::string hostPath = HostPathOf(fileName);
    if (hostPath.empty())
        return ERROR_FILE_NOT_FOUND;
    std::lock_guard lock(g_cacheMutex);
    const CachedFile& file = Load(hostPath);
    switch (file.kind) {
    case ProfileFileKind::Plain: return ERROR_SUCCESS;
    case ProfileFileKind::Unreadable: return file.readError;
    case ProfileFileKind::Missing:
    case ProfileFileKind::NotPlain: break;
    }
    return ERROR_FILE_NOT_FOUND;
}

// The file is loaded before the count rises, so the first batch starts from the current disk text;
// from then on Load returns the held lines unchecked. A name without a host path opens nothing.
PrivateProfileBatch::PrivateProfileBatch(const std::string& fileName) : m_hostPath(HostPathOf(fileName))
{
    if (m_hostPath.empty())
        return;
    std::lock_guard lock(g_cacheMutex);
    ++Load(m_hostPath).batches;
    m_open = true;
}

// The result is lost here; call Commit to learn whether the write worked.
PrivateProfileBatch::~PrivateProfileBatch() { Commit(); }

bool PrivateProfileBatch::Commit()
{
    if (!m_open)
        return m_result;
    // Cleared first so that the destructor or a second call does not lower the count again.
    m_open = false;
    std::lock_guard lock(g_cacheMutex);
    CachedFile& file = g_cache[m_hostPath];
    // An inner batch leaves dirty and batchError to the last one, which decides for all.
    if (--file.batches > 0)
        return m_result = true;
    const std::uint32_t failed = file.batchError;
    const bool dirty = file.dirty;
    file.batchError = ERROR_SUCCESS;
    file.dirty = false;
    if (failed != ERROR_SUCCESS) {
        // Keep what the file says on disk, not half a walk.
        file = CachedFile{};
        SetLastError(failed);
        return m_result = false;
    }
    // Without changes nothing is written. Store is reached with the count at 0, and if it fails it
    // drops the entry.
    return m_result = !dirty || Store(m_hostPath, file);
}

// Open batches keep their count and unsaved text in these entries, so call it when none is open.
void FlushPrivateProfileCache()
{
    std::lock_guard lock(g_cacheMutex);
    g_cache.clear();
}

} // namespace platform
