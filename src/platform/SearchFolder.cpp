#include "SearchFolder.h"

#include "FileSystem.h"
#include "detail/FileRecord.h"
#include "detail/FindAhead.h"
#include "detail/HostPath.h"
#include "detail/Wildcard.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace platform {

// An open folder, kept open while subfolders read from it are still to be opened. Read with
// getdents64 into a buffer of the reading thread: a directory stream would cost an allocation
// and two more calls for every folder, most of which hold a handful of names.
struct OpenedFolder {
    explicit OpenedFolder(int fd) : fd(fd) {}
    ~OpenedFolder() { close(fd); }
    OpenedFolder(const OpenedFolder&) = delete;
    OpenedFolder& operator=(const OpenedFolder&) = delete;
    int fd;
};

namespace {

bool IsDotEntry(const char* name) { return name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0)); }

// The folder's descriptor: the first by its Windows path, the others relative to their parent.
// Null when it cannot be read; a folder that may be read but not entered counts as one that
// cannot be read, as FindFile has it (every entry would fail its lookup).
std::shared_ptr<OpenedFolder> OpenFolder(SearchFolder& folder)
{
    int fd = -1;
    if (folder.parent) {
        fd = openat(folder.parent->fd, folder.name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        folder.parent.reset();
    } else {
        DIR* dir = nullptr;
        if (!detail::OpenFolderStream(folder.windows, folder.host, dir))
            return nullptr;
        fd = dup(dirfd(dir));
        closedir(dir);
    }
    if (fd < 0)
        return nullptr;
    auto opened = std::make_shared<OpenedFolder>(fd);
    if (faccessat(fd, ".", X_OK, AT_EACCESS) != 0)
        return nullptr;
    return opened;
}

// The raw entries of a folder, one buffer at a time.
struct DirectoryEntry {
    const char* name;
    unsigned char type;
};

class EntryReader {
public:
    void start(int fd)
    {
        m_fd = fd;
        m_at = m_filled = 0;
    }
    bool next(DirectoryEntry& entry)
    {
        if (m_at >= m_filled) {
            const long n = syscall(SYS_getdents64, m_fd, m_buffer, sizeof m_buffer);
            if (n <= 0)
                return false;
            m_filled = static_cast<std::size_t>(n);
            m_at = 0;
        }
        const auto* e = reinterpret_cast<const Dirent64*>(m_buffer + m_at);
        m_at += e->reclen;
        entry.name = e->name;
        entry.type = e->type;
        return true;
    }

private:
    struct Dirent64 {
        std::uint64_t ino;
        std::int64_t off;
        unsigned short reclen;
        unsigned char type;
        char name[1];
    };
    int m_fd = -1;
    std::size_t m_at = 0, m_filled = 0;
    alignas(8) char m_buffer[32768];
};

bool KeyOf(int fd, FolderKey& key)
{
    struct statx st;
    if (statx(fd, "", AT_EMPTY_PATH | AT_STATX_SYNC_AS_STAT, STATX_INO, &st) != 0)
        return false;
    key.volume = (static_cast<std::uint64_t>(st.stx_dev_major) << 32) | st.stx_dev_minor;
    key.file = st.stx_ino;
    return true;
}

// One name of a folder as its directory gives it.
struct Listed {
    std::string name;
    unsigned char type = DT_UNKNOWN;
    bool matches = false; // the name matches the pattern
    bool found = false;   // a match whose record was read (not removed meanwhile)
};

void ListNames(int fd, const detail::WildcardPattern& pattern, std::vector<Listed>& listed)
{
    // Held by the thread: its buffer is the size of a directory stream's.
    thread_local EntryReader reader;
    reader.start(fd);
    std::size_t count = 0;
    DirectoryEntry e;
    while (reader.next(e)) {
        if (IsDotEntry(e.name))
            continue;
        if (count == listed.size())
            listed.emplace_back();
        Listed& item = listed[count++];
        item.name.assign(e.name);
        item.type = e.type;
        item.matches = pattern.matches(item.name);
        item.found = false;
    }
    listed.resize(count);
}

// The records of the matching names, in order (records holds those found). A folder of more
// names than one chunk has them looked up on FindFile's helpers as well, as a listing does.
void LookUpMatches(int fd, const std::string& host, std::vector<Listed>& listed, std::vector<FindRecord>& records)
{
    const std::size_t matches = static_cast<std::size_t>(
        std::count_if(listed.begin(), listed.end(), [](const Listed& item) { return item.matches; }));
    records.reserve(matches);
    bool noDosAttrib = false;
    if (matches <= detail::FindAhead::kChunkNames || detail::FindAhead::HelperCount() == 0) {
        for (Listed& item : listed) {
            if (!item.matches)
                continue;
            FindRecord record;
            if (detail::FillRecordAt(fd, host, item.name.c_str(), item.name, record, &noDosAttrib) != 0)
                continue;
            record.name = item.name;
            item.found = true;
            records.push_back(std::move(record));
        }
        return;
    }
    detail::FindAhead ahead(fd, host, noDosAttrib);
    detail::ChunkNames chunk;
    bool first = true;
    for (const Listed& item : listed) {
        if (!item.matches)
            continue;
        chunk.push_back(item.name);
        if (chunk.size() == detail::FindAhead::kChunkNames) {
            ahead.Submit(std::move(chunk), first ? detail::FindAhead::Helpers::Off : detail::FindAhead::Helpers::On);
            chunk = {};
            first = false;
        }
    }
    if (!chunk.empty())
        ahead.Submit(std::move(chunk), detail::FindAhead::Helpers::On);
    // The records come back in the names' order, without the names that vanished.
    auto item = listed.begin();
    FindRecord record;
    while (ahead.Next(record)) {
        while (item != listed.end() && (!item->matches || item->name != record.name))
            ++item;
        if (item == listed.end())
            break;
        item->found = true;
        records.push_back(std::move(record));
        ++item;
    }
}

// Whether a name that did not match is a folder a walk enters: the directory's type decides;
// only an entry of unknown type is looked up (not followed: a linked folder is never entered).
bool IsPlainFolder(int dirFd, const Listed& item)
{
    if (item.type == DT_DIR)
        return true;
    if (item.type != DT_UNKNOWN)
        return false;
    struct stat st;
    return fstatat(dirFd, item.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode);
}

std::string ChildHost(const std::string& host, const char* name)
{
    std::string child = host;
    if (child.empty() || child.back() != '/')
        child += '/';
    return child.append(name);
}

} // namespace

SearchFolderRead ReadSearchFolder(SearchFolder& folder, const SearchFolderOptions& options)
{
    SearchFolderRead read;
    read.folder = folder.windows;
    const std::shared_ptr<OpenedFolder> opened = OpenFolder(folder);
    FolderKey key;
    if (!opened || !KeyOf(opened->fd, key) ||
        std::find(folder.above.begin(), folder.above.end(), key) != folder.above.end())
        return read;
    read.opened = true;
    const detail::WildcardPattern pattern(options.pattern);
    const int fd = opened->fd;
    // The names first, then the records of those that match, then the entries in order.
    thread_local std::vector<Listed> listed;
    ListNames(fd, pattern, listed);
    std::vector<FindRecord> records;
    LookUpMatches(fd, folder.host, listed, records);
    std::size_t nextRecord = 0;
    for (const Listed& item : listed) {
        const char* name = item.name.c_str();
        bool enter = false;
        int entry = -1;
        if (item.matches) {
            if (!item.found)
                continue; // removed between reading the names and the lookup
            FindRecord& record = records[nextRecord++];
            enter = (record.attributes & FILE_ATTRIBUTE_DIRECTORY) && !record.isLink;
            entry = static_cast<int>(read.entries.size());
            read.entries.push_back(std::move(record));
        } else {
            enter = options.subfolders && IsPlainFolder(fd, item);
        }
        if (!enter || !options.subfolders || std::strchr(name, '\\'))
            continue;
        SearchFolder sub;
        sub.windows = folder.windows + item.name + "\\";
        if (options.included && !options.included(sub.windows))
            continue;
        sub.host = ChildHost(folder.host, name);
        sub.parent = opened;
        sub.name = item.name;
        sub.above = folder.above;
        sub.above.push_back(key);
        sub.entry = entry;
        read.subfolders.push_back(std::move(sub));
    }
    return read;
}

} // namespace platform
