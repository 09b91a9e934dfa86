#include "PrivateProfile.h"

#include "Drives.h"
#include "WinTypes.h"
#include "detail/HostPath.h"

#include <QString>

#include <cerrno>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

enum class LineKind { Other, Section, Key, Continuation };

struct Line {
    std::string raw;     // the line without its line end
    LineKind kind = LineKind::Other;
    std::string folded;  // section or key name, case-folded for comparison
};

struct CachedFile {
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    std::int64_t mtimeNs = 0;
    std::vector<Line> lines;
};

std::mutex g_cacheMutex;
std::map<std::string, CachedFile> g_cache;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string Trim(const std::string& text)
{
    std::size_t begin = 0, end = text.size();
    while (begin < end && IsBlank(text[begin]))
        ++begin;
    while (end > begin && IsBlank(text[end - 1]))
        --end;
    return text.substr(begin, end - begin);
}

std::string Fold(const std::string& name)
{
    bool ascii = true;
    for (unsigned char c : name)
        ascii = ascii && c < 0x80;
    // Bytes that are not UTF-8 (a file from a program using a legacy code page) would all
    // fold to U+FFFD and make different names one; they compare as bytes, ASCII letters folded.
    if (ascii || !detail::IsValidUtf8(name)) {
        std::string folded = name;
        for (char& c : folded)
            if (c >= 'A' && c <= 'Z')
                c = static_cast<char>(c + 32);
        return folded;
    }
    return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()))
        .toCaseFolded()
        .toUtf8()
        .toStdString();
}

bool IsContinuationMark(char c) { return c == '|' || c == '>' || c == '<'; }

// Classifies one line; previous is the kind of the line before it (continuations only follow
// a key line or another continuation).
Line ParseLine(std::string raw, LineKind previous)
{
    Line line;
    line.raw = std::move(raw);
    const std::string& r = line.raw;
    if ((previous == LineKind::Key || previous == LineKind::Continuation) && r.size() >= 2 &&
        r[0] == '\t' && IsContinuationMark(r[1])) {
        line.kind = LineKind::Continuation;
        return line;
    }
    const std::string trimmed = Trim(r);
    if (trimmed.empty() || trimmed[0] == ';')
        return line;
    if (trimmed[0] == '[') {
        const auto close = trimmed.find(']');
        line.kind = LineKind::Section;
        line.folded = Fold(Trim(trimmed.substr(1, close == std::string::npos ? std::string::npos : close - 1)));
        return line;
    }
    const auto eq = trimmed.find('=');
    if (eq == std::string::npos)
        return line;
    const std::string name = Trim(trimmed.substr(0, eq));
    if (name.empty())
        return line;
    line.kind = LineKind::Key;
    line.folded = Fold(name);
    return line;
}

std::vector<Line> ParseText(const std::string& text)
{
    std::vector<Line> lines;
    std::size_t start = 0;
    LineKind previous = LineKind::Other;
    while (start < text.size()) {
        auto nl = text.find('\n', start);
        if (nl == std::string::npos)
            nl = text.size();
        std::size_t end = nl;
        if (end > start && text[end - 1] == '\r')
            --end;
        lines.push_back(ParseLine(text.substr(start, end - start), previous));
        previous = lines.back().kind;
        start = nl + 1;
    }
    return lines;
}

std::string Serialise(const std::vector<Line>& lines)
{
    std::string text;
    for (const Line& line : lines) {
        text += line.raw;
        text += "\r\n";
    }
    return text;
}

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

void Remember(CachedFile& entry, const struct stat& st)
{
    entry.exists = true;
    entry.device = st.st_dev;
    entry.inode = st.st_ino;
    entry.size = st.st_size;
    entry.mtimeNs = MtimeNs(st);
}

bool ReadWholeFile(const std::string& hostPath, std::string& text)
{
    const int fd = ::open(hostPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    char buffer[16384];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            ::close(fd);
            return n == 0;
        }
        text.append(buffer, static_cast<std::size_t>(n));
    }
}

// The parsed file, reread only when it changed on disk. Call with g_cacheMutex held.
CachedFile& Load(const std::string& hostPath)
{
    CachedFile& entry = g_cache[hostPath];
    struct stat st {};
    if (::stat(hostPath.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
        entry = CachedFile{};
        return entry;
    }
    if (entry.exists && entry.device == st.st_dev && entry.inode == st.st_ino &&
        entry.size == st.st_size && entry.mtimeNs == MtimeNs(st))
        return entry;
    std::string text;
    entry = CachedFile{};
    if (ReadWholeFile(hostPath, text)) {
        entry.lines = ParseText(text);
        Remember(entry, st);
    }
    return entry;
}

// Index of the section line, or npos.
std::size_t FindSection(const std::vector<Line>& lines, const std::string& folded)
{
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
        flush();
        current.clear();
        kind = LineKind::Continuation;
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

bool WriteAll(int fd, const std::string& text)
{
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

mode_t NewFileMode()
{
    static const mode_t mode = [] {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        return static_cast<mode_t>(0666 & ~mask);
    }();
    return mode;
}

// Writes the lines to a temporary file beside hostPath, flushes it and renames it over
// hostPath. On failure the temporary file is removed and the old file is untouched.
bool ReplaceFile(const std::string& hostPath, const std::vector<Line>& lines, CachedFile& entry)
{
    const auto slash = hostPath.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : hostPath.substr(0, slash + 1);
    const std::string base = slash == std::string::npos ? hostPath : hostPath.substr(slash + 1);
    std::string temp = folder + "." + base + ".XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        SetLastError(ErrorFromErrno(errno));
        return false;
    }
    struct stat old {};
    const mode_t mode = ::stat(hostPath.c_str(), &old) == 0 ? (old.st_mode & 07777) : NewFileMode();
    bool ok = ::fchmod(fd, mode) == 0 && WriteAll(fd, Serialise(lines)) && ::fsync(fd) == 0;
    int err = ok ? 0 : errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (ok && ::rename(temp.c_str(), hostPath.c_str()) != 0) {
        ok = false;
        err = errno;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        SetLastError(ErrorFromErrno(err ? err : EIO));
        return false;
    }
    entry.lines = lines;
    struct stat now {};
    if (::stat(hostPath.c_str(), &now) == 0)
        Remember(entry, now);
    else
        entry = CachedFile{};
    return true;
}

// Cuts text to at most limit bytes without splitting a UTF-8 sequence.
std::string CutAtCharacter(const std::string& text, std::size_t limit)
{
    if (text.size() <= limit)
        return text;
    std::size_t cut = limit;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut;
    return text.substr(0, cut);
}

} // namespace

std::uint32_t GetPrivateProfileString(const std::string& section, const std::string& key,
                                      const std::string& defaultValue, std::string& result,
                                      std::uint32_t bufferSize, const std::string& fileName)
{
    std::string value = defaultValue;
    const std::string hostPath = HostPathOf(fileName);
    if (!hostPath.empty()) {
        std::lock_guard lock(g_cacheMutex);
        const CachedFile& file = Load(hostPath);
        const std::size_t s = FindSection(file.lines, Fold(Trim(section)));
        if (s != std::string::npos) {
            const std::size_t k = FindKey(file.lines, s, Fold(Trim(key)));
            if (k != std::string::npos)
                value = ReadValue(file.lines, k);
        }
    }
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
    for (const Line& line : Load(hostPath).lines) {
        if (line.kind != LineKind::Section)
            continue;
        const std::string t = Trim(line.raw);
        const auto close = t.find(']');
        names.push_back(Trim(t.substr(1, close == std::string::npos ? std::string::npos : close - 1)));
    }
    return names;
}

std::vector<std::string> GetPrivateProfileKeyNames(const std::string& section,
                                                   const std::string& fileName)
{
    std::vector<std::string> names;
    const std::string hostPath = HostPathOf(fileName);
    if (hostPath.empty())
        return names;
    std::lock_guard lock(g_cacheMutex);
    const std::vector<Line>& lines = Load(hostPath).lines;
    const std::size_t s = FindSection(lines, Fold(Trim(section)));
    if (s == std::string::npos)
        return names;
    for (std::size_t i = s + 1, end = SectionEnd(lines, s); i < end; ++i)
        if (lines[i].kind == LineKind::Key)
            names.push_back(Trim(lines[i].raw.substr(0, lines[i].raw.find('='))));
    return names;
}

bool WritePrivateProfileString(const char* section, const char* key, const char* value,
                               const std::string& fileName)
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
    std::vector<Line> lines = file.lines;
    const std::size_t s = FindSection(lines, Fold(Trim(section)));

    if (key == nullptr) {
        if (s == std::string::npos)
            return true;
        lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(s),
                    lines.begin() + static_cast<std::ptrdiff_t>(SectionEnd(lines, s)));
        return ReplaceFile(hostPath, lines, file);
    }

    const std::size_t k = s == std::string::npos ? std::string::npos : FindKey(lines, s, Fold(Trim(key)));
    if (value == nullptr) {
        if (k == std::string::npos)
            return true;
        const auto first = lines.begin() + static_cast<std::ptrdiff_t>(k);
        lines.erase(first, first + 1 + static_cast<std::ptrdiff_t>(ContinuationCount(lines, k)));
        return ReplaceFile(hostPath, lines, file);
    }

    std::vector<Line> encoded = EncodeKey(key, value);
    if (k != std::string::npos) {
        const std::size_t more = ContinuationCount(lines, k);
        // The file already says this: leave it (and its spacing) alone.
        if (encoded.size() == 1 && more == 0 && Trim(RawValue(lines[k].raw)) == value)
            return true;
        // Keep the file's spelling of the key.
        const std::string& oldRaw = lines[k].raw;
        encoded[0].raw = Trim(oldRaw.substr(0, oldRaw.find('='))) + encoded[0].raw.substr(encoded[0].raw.find('='));
        const auto first = lines.begin() + static_cast<std::ptrdiff_t>(k);
        lines.erase(first, first + 1 + static_cast<std::ptrdiff_t>(more));
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(k), encoded.begin(), encoded.end());
    } else if (s != std::string::npos) {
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
        header.folded = Fold(Trim(section));
        lines.push_back(std::move(header));
        lines.insert(lines.end(), encoded.begin(), encoded.end());
    }
    return ReplaceFile(hostPath, lines, file);
}

void FlushPrivateProfileCache()
{
    std::lock_guard lock(g_cacheMutex);
    g_cache.clear();
}

} // namespace platform
