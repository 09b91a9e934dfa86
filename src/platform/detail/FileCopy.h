#pragma once
// Copying on host paths without ever showing a partial item under its final name: every file,
// link and new folder is built under a temporary name in the target's folder and renamed into
// place when it is whole. Data, permissions, times and user extended attributes are copied;
// each file's size is checked against its source when it is done.
#include <cstdint>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace platform {

struct CopyWork {
    // Called after each piece of data with its byte count, and with 0 before each item inside a
    // folder; false cancels.
    std::function<bool(std::uint64_t bytes)> step;
    bool sync = false; // flush each file to the disk before it is renamed (moves, replacements)
    // Every source item copied whole, children before their folder (for a move's removal).
    std::vector<std::string> copied;
};

// Copies the item src (already lstat'ed as st) to target, which must not exist, or which is
// replaced when replace is set (files and links only). 0 or an errno value; ECANCELED when
// step said stop; ESTALE when the source changed while it was read. On failure nothing new is
// left under target and every temporary is gone.
int CopyItem(const std::string& src, const struct stat& st, const std::string& target, bool replace, CopyWork& work);

// The bytes of the regular files in the item (a folder counts its whole tree, links not followed).
std::uint64_t ItemBytes(const std::string& path);

// Removes what a move copied: each listed source that is still the same kind of item, folders
// only when empty. 0 when all went, else the first errno value.
int RemoveCopiedSources(const std::vector<std::string>& copied);

// Removes a tree the operation built itself (a temporary copy). Links are removed, never followed.
void RemoveOwnTree(const std::string& path);

// A free temporary name in folder ("folder/.vx-XXXXXX.tmp").
std::string TemporaryName(const std::string& folder);

} // namespace platform
