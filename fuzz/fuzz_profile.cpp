// The settings file is text anyone may have edited, in UTF-8 (with or without a byte-order
// mark) or UTF-16, with any line ends. The input is: one byte choosing what to write, the
// value up to the first NUL, then the file. The target reads every key the file
// has, writes one key (an existing one or a new one) or deletes one, and reads everything back
// from the file on disk: the written value must read back as the classic reader gives it, and
// every other key must keep its value.
#include "platform/PrivateProfile.h"

#include <QString>
#include <QStringDecoder>

#include "FuzzCheck.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

struct Pair {
    std::string section, key, value;
};

constexpr std::size_t kMaxPairs = 200;
const std::string kAbsent = "\x01(absent)";

std::string g_folder;

void RemoveFolder()
{
    unlink((g_folder + "/VexlorV3.ini").c_str());
    rmdir(g_folder.c_str());
}

// A folder of this process's own on tmpfs (so the writer's fsync costs nothing), removed at
// exit: fork mode starts many processes.
const std::string& ProfilePath()
{
    static const std::string path = [] {
        std::string folder = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
        folder += "/vexlor-fuzz-profile-XXXXXX";
        if (!mkdtemp(folder.data()))
            std::abort();
        g_folder = folder;
        std::atexit(RemoveFolder);
        return folder + "/VexlorV3.ini";
    }();
    return path;
}

void WriteFile(const std::string& path, const std::string& text)
{
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0 || write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size()))
        std::abort();
    close(fd);
}

std::string Read(const std::string& section, const std::string& key)
{
    std::string value;
    platform::GetPrivateProfileString(section, key, kAbsent, value, 0xFFFFFFFFu, ProfilePath());
    return value;
}

std::vector<Pair> ReadAll()
{
    std::vector<Pair> pairs;
    for (const std::string& section : platform::GetPrivateProfileSectionNames(ProfilePath())) {
        for (const std::string& key : platform::GetPrivateProfileKeyNames(section, ProfilePath())) {
            if (pairs.size() == kMaxPairs)
                return pairs;
            pairs.push_back({section, key, Read(section, key)});
        }
    }
    return pairs;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string Trim(const std::string& text)
{
    std::size_t b = 0, e = text.size();
    while (b < e && IsBlank(text[b]))
        ++b;
    while (e > b && IsBlank(text[e - 1]))
        --e;
    return text.substr(b, e - b);
}

// UTF-8 as text, a U+FEFF at its start kept as a character.
QString TextOf(const std::string& utf8)
{
    QStringDecoder decoder(QStringConverter::Utf8,
                           QStringConverter::Flag::ConvertInitialBom | QStringConverter::Flag::Stateless);
    return decoder(QByteArrayView(utf8.data(), static_cast<qsizetype>(utf8.size())));
}

// Names match without regard to case; bytes that are not UTF-8 match only themselves.
std::string Folded(const std::string& name)
{
    const std::string t = Trim(name);
    const QString q = TextOf(t);
    if (q.toUtf8().toStdString() != t) {
        std::string out = t;
        for (char& c : out)
            if (c >= 'A' && c <= 'Z')
                c = static_cast<char>(c + 32);
        return out;
    }
    return q.toCaseFolded().toUtf8().toStdString();
}

// A UTF-16 file holds text: bytes of a value that are not UTF-8 are stored as U+FFFD.
bool IsUtf16(const std::string& file)
{
    return file.size() >= 2 && ((file[0] == '\xFF' && file[1] == '\xFE') || (file[0] == '\xFE' && file[1] == '\xFF'));
}

// What the classic reader gives for a written value: a single line is trimmed and loses one
// pair of surrounding quotes; a value with line breaks comes back exactly.
std::string AsRead(const std::string& written, bool utf16)
{
    const std::string value = utf16 ? TextOf(written).toUtf8().toStdString() : written;
    if (value.find_first_of("\r\n") != std::string::npos)
        return value;
    std::string v = Trim(value);
    if (v.size() >= 2 && (v[0] == '"' || v[0] == '\'') && v.back() == v[0])
        v = v.substr(1, v.size() - 2);
    return v;
}

const char* const kSections[] = {"Settings", "settings", "New Section", "Browse Job"};
const char* const kKeys[] = {"Key", "KEY", "Last Folder", "x"};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::uint8_t mode = data[0];
    const std::string rest(reinterpret_cast<const char*>(data + 1), size - 1);
    const auto nul = rest.find('\0');
    const std::string value = rest.substr(0, nul);
    const std::string file = nul == std::string::npos ? std::string() : rest.substr(nul + 1);

    WriteFile(ProfilePath(), file);
    platform::FlushPrivateProfileCache();
    const std::vector<Pair> before = ReadAll();

    std::string section, key;
    const Pair* existing = (mode & 1) && !before.empty() ? &before[(mode >> 2) % before.size()] : nullptr;
    // The writer takes C strings: a name holding a NUL byte cannot be passed to it.
    if (existing && existing->section.find('\0') == std::string::npos &&
        existing->key.find('\0') == std::string::npos) {
        section = existing->section;
        key = existing->key;
    } else {
        section = kSections[(mode >> 2) & 3];
        key = kKeys[(mode >> 4) & 3];
    }
    const bool erase = (mode & 0xC2) == 0xC2;
    if (!platform::WritePrivateProfileString(section.c_str(), key.c_str(), erase ? nullptr : value.c_str(),
                                             ProfilePath()))
        std::abort(); // a folder of our own on tmpfs: a failed write is the layer's fault

    platform::FlushPrivateProfileCache();
    const std::string sectionF = Folded(section), keyF = Folded(key);
    if (!erase)
        FUZZ_CHECK(Read(section, key) == AsRead(value, IsUtf16(file)));
    for (const Pair& p : before) {
        if (Folded(p.section) == sectionF && Folded(p.key) == keyF)
            continue;
        FUZZ_CHECK(Read(p.section, p.key) == p.value);
    }
    return 0;
}
