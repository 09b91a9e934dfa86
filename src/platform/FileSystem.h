#pragma once
// Files in Windows terms: enumeration, attributes and times. Paths are Windows paths.
#include "WinTypes.h"

#include <memory>
#include <string>

namespace platform {

// Windows wildcard match: '*' any run, '?' one character, without regard to case;
// "*.*" matches every name, with or without a dot.
bool MatchPattern(const std::string& pattern, const std::string& name);

// FindFirstFileA/FindNextFileA/FindClose as one object. "." and ".." come first,
// then the entries in directory order. The handle is closed by the destructor.
//   FindFile find;
//   FindRecord rec;
//   if (find.First("C:\\data\\*.*", rec)) do { ... } while (find.Next(rec));
class FindFile {
public:
    FindFile();
    ~FindFile();
    FindFile(const FindFile&) = delete;
    FindFile& operator=(const FindFile&) = delete;

    // pathAndPattern: a folder followed by a pattern, or a folder and one exact name.
    // False with the last error set (ERROR_FILE_NOT_FOUND, ERROR_PATH_NOT_FOUND, ...).
    bool First(const std::string& pathAndPattern, FindRecord& record);
    // False with ERROR_NO_MORE_FILES at the end.
    bool Next(FindRecord& record);
    void Close();

private:
    struct State;
    std::unique_ptr<State> m_state;
};

// The subfolders of one folder, for walks that want nothing else (the folder tree). The type
// the directory gives each entry decides; only entries of unknown type (file systems that keep
// none) and links are looked up, so the files of a folder cost nothing. A link counts when it
// leads to a folder. "." and "..", and names with a backslash (no Windows path reaches them),
// are left out. The stream is closed by the destructor.
class SubfolderScan {
public:
    // Name: only the record's name is filled. Record: every field, as FindFile fills them.
    enum class Detail { Name, Record };
    // FromDirectory: as the directory reports them. LookedUp: every entry is looked up as if
    // the file system kept no types (for checking that both ways give the same folders).
    enum class EntryTypes { FromDirectory, LookedUp };

    explicit SubfolderScan(EntryTypes types = EntryTypes::FromDirectory);
    ~SubfolderScan();
    SubfolderScan(const SubfolderScan&) = delete;
    SubfolderScan& operator=(const SubfolderScan&) = delete;

    // windowsFolder ends in "". False with the last error set (ERROR_PATH_NOT_FOUND,
    // ERROR_ACCESS_DENIED, ERROR_NOT_READY, ...) when the folder cannot be read. An empty
    // folder opens and has no next entry.
    bool Open(const std::string& windowsFolder);
    // The next subfolder in directory order; false at the end.
    bool Next(FindRecord& record, Detail detail);
    // Whether the subfolder name of this folder (as Next gave it) holds a subfolder of its own,
    // by the rules of Next: the probe for a plus box. It reads no further than the first one,
    // opens the subfolder relative to this folder and never through a link; false when it
    // cannot be read.
    bool ChildHasSubfolder(const std::string& name);
    // Entries looked up on the host so far (stat), beside reading the directory itself.
    std::size_t Lookups() const { return m_lookups; }

private:
    // Whether an entry of dirFd with the directory's type is a folder, looked up where the type
    // does not tell.
    bool IsFolderEntry(int dirFd, const char* name, unsigned char type);

    struct State;
    std::unique_ptr<State> m_state;
    EntryTypes m_types;
    std::size_t m_lookups = 0;
};

// Fills a find record for one path (the entry itself, a link not followed for its name
// and overlay, followed for type and size). False with the last error set.
bool GetFindRecord(const std::string& windowsPath, FindRecord& record);

// GetFileAttributesA: INVALID_FILE_ATTRIBUTES with the last error set on failure.
std::uint32_t GetFileAttributes(const std::string& windowsPath);
// SetFileAttributesA for read-only, hidden, system and archive. Where the file system cannot
// store an attribute, false with ERROR_NOT_SUPPORTED and nothing changed.
bool SetFileAttributes(const std::string& windowsPath, std::uint32_t attributes);

// GetFileTime/SetFileTime by path. A null pointer leaves that time alone; setting a creation
// time is not possible on Linux and is skipped silently.
bool GetFileTimes(const std::string& windowsPath, FileTime* creation, FileTime* lastAccess, FileTime* lastWrite);
bool SetFileTimes(const std::string& windowsPath, const FileTime* creation, const FileTime* lastAccess,
                  const FileTime* lastWrite);

// Creates a folder (CreateDirectoryA). False with the last error set.
bool CreateDirectory(const std::string& windowsPath);

// Local time <-> UTC file times (FileTimeToLocalFileTime and its inverse), with the
// offset in force at the given moment.
FileTime FileTimeToLocalFileTime(FileTime utc);
FileTime LocalFileTimeToFileTime(FileTime local);

struct SystemTime {
    int year = 1601, month = 1, dayOfWeek = 0, day = 1, hour = 0, minute = 0, second = 0, milliseconds = 0;
};
bool FileTimeToSystemTime(FileTime t, SystemTime& st);
bool SystemTimeToFileTime(const SystemTime& st, FileTime& t);

// Conversions between host times and file times.
FileTime UnixToFileTime(std::int64_t seconds, std::uint32_t nanoseconds);
void FileTimeToUnix(FileTime t, std::int64_t& seconds, std::uint32_t& nanoseconds);

} // namespace platform
