// Moving items to the freedesktop trash. The .trashinfo file is created first, with O_EXCL,
// so two items of one name never share an info file; only then is the item renamed into
// files/, and a failed rename takes its info file away again.
#include "platform/Trash.h"
#include "platform/detail/TrashFolders.h"

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

bool IsUnreserved(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~' || c == '/';
}

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

std::string LocalDeletionDate()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local);
    return text;
}

// Names in files/ keep the item's name; a long one is shortened on a character boundary so
// that "NAME.N.trashinfo" still fits a file-system name.
std::string TrashBaseName(const std::string& name)
{
    constexpr std::size_t kMax = 200;
    if (name.size() <= kMax)
        return name;
    std::size_t cut = kMax;
    while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80)
        --cut;
    return name.substr(0, cut);
}

bool WriteAll(int fd, const std::string& bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Creates info/<name>.trashinfo exclusively for the first free name and writes it whole.
// Returns 0 and the name, or an errno value.
int ReserveInfo(const TrashFolder& trash, const std::string& base, const std::string& infoText, std::string& name)
{
    for (int n = 1; n < 10000; ++n) {
        name = n == 1 ? base : base + "." + std::to_string(n);
        const std::string info = trash.info() + "/" + name + ".trashinfo";
        const int fd = ::open(info.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return errno;
        }
        struct stat taken {};
        const bool free = ::lstat((trash.files() + "/" + name).c_str(), &taken) != 0;
        const bool written = free && WriteAll(fd, infoText) && ::fsync(fd) == 0;
        const int err = errno;
        ::close(fd);
        if (written)
            return 0;
        ::unlink(info.c_str());
        if (!free)
            continue;
        return err ? err : EIO;
    }
    return EEXIST;
}

} // namespace

std::string EncodeTrashPath(const std::string& path)
{
    static const char kHex[] = "0123456789ABCDEF";
    std::string text;
    for (unsigned char c : path) {
        if (IsUnreserved(c)) {
            text += static_cast<char>(c);
        } else {
            text += '%';
            text += kHex[c >> 4];
            text += kHex[c & 15];
        }
    }
    return text;
}

std::string DecodeTrashPath(const std::string& text)
{
    std::string path;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0) {
            path += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
            i += 2;
        } else {
            path += text[i];
        }
    }
    return path;
}

std::string TrashFolderFor(const std::string& hostPath)
{
    TrashFolder trash;
    return FindTrashFolder(hostPath, trash) == 0 ? trash.root : std::string();
}

int MoveToTrash(const std::string& hostPath)
{
    std::string absolute;
    if (!AbsoluteItemPath(hostPath, absolute))
        return errno ? errno : ENOENT;
    struct stat item {};
    if (::lstat(absolute.c_str(), &item) != 0)
        return errno;
    TrashFolder trash;
    if (const int err = FindTrashFolder(absolute, trash))
        return err;
    if (absolute == trash.root || absolute.starts_with(trash.root + "/"))
        return EINVAL; // the trash itself, or something already in it
    // The home trash names items by their absolute path, a volume's trash relative to its top.
    std::string recorded = absolute;
    if (!trash.topdir.empty())
        recorded = absolute.substr(trash.topdir == "/" ? 1 : trash.topdir.size() + 1);
    const std::string infoText = "[Trash Info]\nPath=" + EncodeTrashPath(recorded) +
                                 "\nDeletionDate=" + LocalDeletionDate() + "\n";
    const std::string leaf = absolute.substr(absolute.find_last_of('/') + 1);
    std::string name;
    if (const int err = ReserveInfo(trash, TrashBaseName(leaf), infoText, name))
        return err;
    const std::string target = trash.files() + "/" + name;
    if (::renameat2(AT_FDCWD, absolute.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) != 0) {
        const int err = errno;
        ::unlink((trash.info() + "/" + name + ".trashinfo").c_str());
        return err;
    }
    return 0;
}

} // namespace platform
