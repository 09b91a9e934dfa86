#pragma once
// A private-profile file on disk: read whole, and written whole to where a write belongs.
#include <cstdint>
#include <string>
#include <sys/stat.h>

namespace platform::detail {

enum class ProfileFileKind {
    Missing,    // no such file: reads give the defaults, a write creates it
    Plain,      // a regular file that was read
    NotPlain,   // a folder, device, FIFO...: nothing is read from it
    Unreadable, // a regular file whose bytes could not be read: it is never replaced
};

struct ProfileFileRead {
    ProfileFileKind kind = ProfileFileKind::Missing;
    std::uint32_t error = 0; // the last-error code of an unreadable file
    struct stat st {};       // the file's status, for Plain and NotPlain
    std::string bytes;       // the file's bytes, for Plain
};

// Reads the file (through links). Never opens anything but a regular file, so a FIFO in its
// place cannot block.
ProfileFileRead ReadProfileFile(const std::string& hostPath);

// Stores bytes as the file's new content. The write goes to the end of a chain of links and
// replaces a regular file atomically (a temporary file beside it, flushed, given the old file's
// permission bits and, where possible, its owner, then renamed over it). It is rewritten in
// place instead where its folder takes no new file but the file itself may be written, and
// where other hard links share it. A file without the owner's write permission is refused
// (as a read-only file is), as are folders, FIFOs and other special files; a character device
// (the null device) is written as it is. ERROR_SUCCESS or the last-error code; on failure the
// old file is unchanged and no temporary file is left.
std::uint32_t WriteProfileFile(const std::string& hostPath, const std::string& bytes);

} // namespace platform::detail
