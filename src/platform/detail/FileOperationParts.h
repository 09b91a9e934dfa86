#pragma once
// The operations behind SHFileOperation, one file each.
#include "platform/FileOperation.h"

namespace platform {

int CopyOrMove(FileOperationRequest& request, bool move);
int DeleteToTrash(FileOperationRequest& request);

} // namespace platform
