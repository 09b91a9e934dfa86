#include "FileSystem.h"
#include "FindPrefetch.h"
#include "detail/FileRecord.h"
#include "detail/FindAhead.h"
#include "detail/HostPath.h"
#include "detail/Wildcard.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

std::atomic<FindPrefetch> g_prefetch{FindPrefetch::Auto};

bool IsDotEntry(const char* name) { return name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0)); }

} // namespace

void SetFindPrefetch(FindPrefetch mode) { g_prefetch.store(mode, std::memory_order_relaxed); }
FindPrefetch GetFindPrefetch() { return g_prefetch.load(std::memory_order_relaxed); }

// One open directory stream; every entry is looked up relative to its descriptor, so the
// loop builds no path strings.
struct FindFile::State {
    explicit State(std::string_view pattern) : pattern(pattern), prefetch(GetFindPrefetch()) {}
    ~State()
    {
        ahead.reset(); // its helpers use the descriptor until they are done
        if (dir)
            closedir(dir);
    }
    DIR* dir = nullptr;
    std::string dirPath;
    detail::WildcardPattern pattern;
    int nextDot = 2; // 0 ".", 1 "..", 2 the stream itself
    bool singleEntry = false;
    bool noDosAttrib = false; // the folder's file system keeps no user attributes
    FindPrefetch prefetch;
    // With prefetch: the names are read in chunks and looked up ahead; records come back in
    // the same order as from the plain walk.
    std::unique_ptr<detail::FindAhead> ahead;
    bool streamEnded = false;
    std::size_t chunksRead = 0;

    bool advance(FindRecord& record);
    bool advanceAhead(FindRecord& record);
    void readAhead();
};

void FindFile::State::readAhead()
{
    const std::size_t depth = detail::FindAhead::Depth();
    while (!streamEnded && ahead->Queued() < depth) {
        detail::ChunkNames names;
        names.reserve(detail::FindAhead::kChunkNames);
        while (names.size() < detail::FindAhead::kChunkNames) {
            const dirent* e = readdir(dir);
            if (!e) {
                streamEnded = true;
                break;
            }
            if (!IsDotEntry(e->d_name) && pattern.matches(e->d_name))
                names.push_back(e->d_name);
        }
        if (names.empty())
            break;
        // A folder that fits in one chunk is read on this thread alone: helpers start paying
        // only once there is more to read than the caller consumes in one go.
        const bool helpers = prefetch == FindPrefetch::Always ||
                             (chunksRead > 0 && detail::FindAhead::HelperCount() > 0);
        ahead->Submit(std::move(names), helpers ? detail::FindAhead::Helpers::On : detail::FindAhead::Helpers::Off);
        ++chunksRead;
    }
}

bool FindFile::State::advanceAhead(FindRecord& record)
{
    if (!ahead)
        // Only a listing of every name keeps the folder's attribute cache: a pattern's subset
        // would replace it with chunks the next whole listing never forms.
        ahead = std::make_unique<detail::FindAhead>(dirfd(dir), dirPath, noDosAttrib, pattern.matchesEverything());
    for (;;) {
        readAhead();
        if (ahead->Next(record))
            return true;
        if (streamEnded) {
            ahead->Finish();
            return false;
        }
    }
}

bool FindFile::State::advance(FindRecord& record)
{
    if (singleEntry || !dir)
        return false;
    const int fd = dirfd(dir);
    while (nextDot < 2) {
        const char* name = nextDot++ == 0 ? "." : "..";
        if (pattern.matches(name) && detail::FillRecordAt(fd, dirPath, name, {}, record, &noDosAttrib) == 0) {
            record.name = name;
            return true;
        }
    }
    if (prefetch != FindPrefetch::Never)
        return advanceAhead(record);
    while (const dirent* e = readdir(dir)) {
        const char* name = e->d_name;
        if (IsDotEntry(name))
            continue;
        if (!pattern.matches(name))
            continue;
        // An entry removed between readdir and the lookup is simply not listed.
        if (detail::FillRecordAt(fd, dirPath, name, name, record, &noDosAttrib) != 0)
            continue;
        record.name = name;
        return true;
    }
    return false;
}

FindFile::FindFile() = default;
FindFile::~FindFile() = default;

void FindFile::Close() { m_state.reset(); }

namespace {

// Splits "C:\dir\*.txt" into "C:\dir\" and "*.txt"; "C:*.txt" into "C:\" and "*.txt".
bool SplitPattern(const std::string& text, std::string& folder, std::string& leaf)
{
    const auto sep = text.find_last_of("\\/");
    if (sep != std::string::npos) {
        folder = text.substr(0, sep + 1);
        leaf = text.substr(sep + 1);
        return true;
    }
    if (text.size() >= 2 && text[1] == ':') {
        folder = text.substr(0, 2) + "\\";
        leaf = text.substr(2);
        return true;
    }
    return false;
}

// ERROR_NOT_READY when the drive's own folder is missing, ERROR_PATH_NOT_FOUND for a folder that
// is not there or not a folder, else the errno's Windows code (ERROR_ACCESS_DENIED, ...).
std::uint32_t OpenDirError(const std::string& windowsFolder, int err)
{
    if (err == ENOENT || err == ENOTDIR) {
        struct stat st;
        const Drive* drive = detail::DriveOfPath(windowsFolder);
        if (drive && stat(drive->hostRoot.c_str(), &st) != 0)
            return ERROR_NOT_READY;
        return ERROR_PATH_NOT_FOUND;
    }
    return ErrorFromErrno(err);
}

} // namespace

namespace detail {

bool OpenFolderStream(const std::string& windowsFolder, std::string& hostPath, DIR*& dir)
{
    if (const auto err = ResolveForFileAccess(windowsFolder, hostPath)) {
        SetLastError(err);
        return false;
    }
    const int fd = open(hostPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0 || !(dir = fdopendir(fd))) {
        const int err = errno;
        if (fd >= 0)
            close(fd);
        SetLastError(OpenDirError(windowsFolder, err));
        return false;
    }
    return true;
}

} // namespace detail

bool FindFile::First(const std::string& pathAndPattern, FindRecord& record)
{
    Close();
    std::string folder, leaf;
    if (!SplitPattern(pathAndPattern, folder, leaf)) {
        SetLastError(ERROR_INVALID_NAME);
        return false;
    }
    if (leaf.empty()) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return false;
    }
    if (!detail::HasWildcards(leaf)) {
        if (!GetFindRecord(pathAndPattern, record))
            return false;
        m_state = std::make_unique<State>(leaf);
        m_state->singleEntry = true;
        return true;
    }
    auto state = std::make_unique<State>(leaf);
    if (!detail::OpenFolderStream(folder, state->dirPath, state->dir))
        return false;
    // A folder that may be read but not entered gives its names and nothing about them: every
    // entry would fail its lookup, and the folder would pass for an empty one.
    if (::faccessat(dirfd(state->dir), ".", X_OK, AT_EACCESS) != 0 && errno == EACCES) {
        SetLastError(ERROR_ACCESS_DENIED);
        return false;
    }
    // A drive's root has no "." and "..", as on Windows; an empty root finds nothing.
    const Drive* drive = detail::DriveOfPath(folder);
    state->nextDot = (drive && drive->hostRoot == state->dirPath) ? 2 : 0;
    if (!state->advance(record)) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return false;
    }
    m_state = std::move(state);
    return true;
}

bool FindFile::Next(FindRecord& record)
{
    if (!m_state || !m_state->advance(record)) {
        SetLastError(ERROR_NO_MORE_FILES);
        return false;
    }
    return true;
}

bool GetFindRecord(const std::string& windowsPath, FindRecord& record)
{
    std::string host;
    if (const auto err = detail::ResolveForFileAccess(windowsPath, host)) {
        SetLastError(err);
        return false;
    }
    const Drive* drive = detail::DriveOfPath(windowsPath);
    const std::string name(drive && drive->hostRoot == host ? std::string_view() : detail::HostLeafName(host));
    if (const int err = detail::FillRecordAt(AT_FDCWD, {}, host.c_str(), name, record)) {
        SetLastError(err == ENOENT ? detail::MissingPathError(windowsPath, host) : ErrorFromErrno(err));
        return false;
    }
    record.name = name;
    return true;
}

} // namespace platform
