#pragma once
// Shell file operations in Windows terms (SHFileOperationA): one request names the operation,
// its sources and its destination; the layer does the work and shows what a desktop shell shows
// (its error box per failure) through the message-box function, so tests answer it with their
// scripted presenter. Paths are Windows paths.
#include <cstdint>
#include <string>

namespace platform {

enum FileOperationCode : std::uint32_t { FO_MOVE = 1, FO_COPY = 2, FO_DELETE = 3, FO_RENAME = 4 };
enum FileOperationFlag : std::uint16_t { FOF_ALLOWUNDO = 0x40 };

// Error codes of the result besides the Windows error numbers.
enum FileOperationResult : int {
    DE_SAMEFILE = 0x71,     // source and destination are the same item
    DE_DIFFDIR = 0x73,      // a rename that names another folder
    DE_DESTSUBTREE = 0x76,  // a folder copied or moved into itself
    DE_INVALIDFILES = 0x7C, // no or more than one source where one is needed
};

struct FileOperationRequest {
    std::uintptr_t owner = 0;    // the window the boxes belong to (informational)
    std::uint32_t operation = 0; // FO_MOVE ... FO_RENAME
    std::string from;            // the sources, each ended by NUL ("a\0b\0"); one NUL-free path also works
    std::string to;              // the destination, the same way
    std::uint16_t flags = 0;
    bool anyOperationsAborted = false; // set by the operation
};

// Runs the request; 0 on success, otherwise an error code, after the error box was shown.
//
// FO_RENAME gives the one source the name of the destination, which must lie in the same
// folder. It never replaces an existing item: an item of that name already there (in any
// spelling the file system treats as the same) refuses the rename, as a refused write
// permission or a vanished source does, and the item, its folder and the name stay exactly as
// they were. A change of case alone is allowed.
//
// FO_COPY and FO_MOVE take every source into the destination folder; a destination
// "folder\*.*", or one that does not exist when there are several sources, names a folder that
// is created when missing; one source and a destination that is no folder copies or moves to
// that name. A conflict asks the responder (FileOperationUi.h): Yes, Yes to all, No (the item
// is left, anyOperationsAborted set), Cancel (the rest is left, ERROR_CANCELLED). Nothing is
// ever shown under its final name before it is whole, and no failure touches a source.
//
// FO_DELETE asks once for all sources, then moves each to the trash (Trash.h); it never
// deletes. The flags are accepted and change nothing.
//
// Every failure shows its error box and the operation goes on with the next source; the result
// is then the first failure's code.
int SHFileOperation(FileOperationRequest& request);

} // namespace platform
