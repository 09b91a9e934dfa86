#pragma once
// The Windows vocabulary the rest of the program speaks: file times, attribute bits,
// error numbers and the find record. Everything above the platform layer uses these.
#include <cstdint>
#include <string>

namespace platform {

// 100-nanosecond intervals since 1601-01-01 UTC. 0 means "not known".
using FileTime = std::uint64_t;

inline std::uint32_t HighPart(FileTime t) { return static_cast<std::uint32_t>(t >> 32); }
inline std::uint32_t LowPart(FileTime t) { return static_cast<std::uint32_t>(t & 0xFFFFFFFFu); }
inline FileTime MakeFileTime(std::uint32_t high, std::uint32_t low)
{
    return (static_cast<FileTime>(high) << 32) | low;
}

// DOS attribute bits, with the values Windows gives them.
enum FileAttribute : std::uint32_t {
    FILE_ATTRIBUTE_READONLY = 0x01,
    FILE_ATTRIBUTE_HIDDEN = 0x02,
    FILE_ATTRIBUTE_SYSTEM = 0x04,
    FILE_ATTRIBUTE_DIRECTORY = 0x10,
    FILE_ATTRIBUTE_ARCHIVE = 0x20,
    FILE_ATTRIBUTE_NORMAL = 0x80,
};
constexpr std::uint32_t INVALID_FILE_ATTRIBUTES = 0xFFFFFFFFu;

// Windows error numbers the layer reports through GetLastError().
enum ErrorCode : std::uint32_t {
    ERROR_SUCCESS = 0,
    ERROR_INVALID_FUNCTION = 1,
    ERROR_FILE_NOT_FOUND = 2,
    ERROR_PATH_NOT_FOUND = 3,
    ERROR_TOO_MANY_OPEN_FILES = 4,
    ERROR_ACCESS_DENIED = 5,
    ERROR_INVALID_HANDLE = 6,
    ERROR_NOT_ENOUGH_MEMORY = 8,
    ERROR_INVALID_DRIVE = 15,
    ERROR_WRITE_PROTECT = 19,
    ERROR_NOT_READY = 21,
    ERROR_CRC = 23,
    ERROR_READ_FAULT = 30,
    ERROR_SHARING_VIOLATION = 32,
    ERROR_HANDLE_EOF = 38,
    ERROR_NOT_SUPPORTED = 50,
    ERROR_FILE_EXISTS = 80,
    ERROR_INVALID_PARAMETER = 87,
    ERROR_DISK_FULL = 112,
    ERROR_INVALID_NAME = 123,
    ERROR_DIR_NOT_EMPTY = 145,
    ERROR_BUSY = 170,
    ERROR_ALREADY_EXISTS = 183,
    ERROR_FILENAME_EXCED_RANGE = 206,
    ERROR_NO_MORE_FILES = 18,
    ERROR_DIRECTORY = 267,
    ERROR_CANCELLED = 1223,
    ERROR_CANT_RESOLVE_FILENAME = 1921,
};

// What the file system reports for one entry (WIN32_FIND_DATA in Windows terms).
struct FindRecord {
    std::uint32_t attributes = 0;
    FileTime creationTime = 0; // statx birth time; 0 when the file system keeps none
    FileTime lastAccessTime = 0;
    FileTime lastWriteTime = 0;
    std::uint64_t size = 0; // whole 64-bit size; 0 for folders
    std::string name;       // long name, bytes as the host gives them
    std::string shortName;  // 8.3 name; empty except where the file system keeps one
    bool isLink = false;    // the entry is a symbolic link (shown with the shortcut overlay)
    // Which volume and which file on it (the followed entry's device and inode, as Windows'
    // volume serial and file index): two records of one folder reached by different paths
    // compare equal, so a recursive walk can tell a folder it is already inside.
    std::uint64_t volumeId = 0;
    std::uint64_t fileId = 0;

    std::uint32_t sizeHigh() const { return static_cast<std::uint32_t>(size >> 32); }
    std::uint32_t sizeLow() const { return static_cast<std::uint32_t>(size & 0xFFFFFFFFu); }
};

// The last error of the calling thread, as Windows keeps it.
std::uint32_t GetLastError();
void SetLastError(std::uint32_t code);
// Maps an errno value to the nearest Windows error number.
std::uint32_t ErrorFromErrno(int err);

} // namespace platform
