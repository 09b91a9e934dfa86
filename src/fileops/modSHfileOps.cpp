/*
 * Passes one copy, move, delete or rename to the shell, and tells by text and by folder whether a
 * path lies in a recycle bin.
 */
#include "fileops/modSHfileOps.h"

#include "platform/AsciiCase.h"
#include "platform/Drives.h"
#include "platform/FileOperation.h"
#include "platform/Trash.h"

namespace modSHfileOps {

bool ShellFileOp(std::uint32_t operation, std::uintptr_t owner, const std::string& sources,
                 const std::string& destination)
{
    platform::FileOperationRequest request;
    request.owner = owner;
    request.operation = operation;
    // Each source already ends in NUL; the one added here closes the list.
    request.from = sources + '\0';
    request.to = destination + '\0';
    request.flags = operation == platform::FO_DELETE ? platform::FOF_ALLOWUNDO : 0;
    return platform::SHFileOperation(request) == 0 && !request.anyOperationsAborted;
}

bool IsInRecycleBin(const std::string& path)
{
    std::string folded = path;
    for (char& c : folded)
        c = platform::AsciiLower(c);
    // The search starts at index 1, so something must precede the match: "C:\RECYCLED\a.txt"
    // matches at 2.
    if (folded.find("\\recycled\\", 1) != std::string::npos)
        return true;
    const std::string host = platform::ToHostPath(path);
    if (host.empty())
        return false;
    for (const std::string& files : platform::TrashFilesFolders()) {
        // The added "/" keeps a sibling such as "files2" from counting as inside "files".
        if (host == files || host.starts_with(files + "/"))
            return true;
    }
    return false;
}

} // namespace modSHfileOps
