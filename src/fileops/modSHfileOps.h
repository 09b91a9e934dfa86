#pragma once
// One shell file operation as the window asks for it, and where the recycle bin is.
#include <cstdint>
#include <string>

namespace modSHfileOps {

// Copy (2), move (1), delete (3) or rename (4) of sources (full paths, each followed by NUL)
// to destination (a folder, a new name, or empty for a delete), both given without the list's
// closing NUL. Delete asks for the trash (FOF_ALLOWUNDO). True when the operation reported
// success and nothing was aborted; its boxes have been shown by then.
bool ShellFileOp(std::uint32_t operation, std::uintptr_t owner, const std::string& sources,
                 const std::string& destination);

// A path inside a recycle bin: "\recycled\" after its first character (in any case), or inside
// one of the user's trash folders.
bool IsInRecycleBin(const std::string& path);

} // namespace modSHfileOps
