// Delete: after the confirmation every source goes to the trash of its volume. Nothing is ever
// removed outright; an item no trash can take stays where it is and says why.
#include "platform/detail/FileOperationParts.h"

#include "platform/Drives.h"
#include "platform/Trash.h"
#include "platform/WinTypes.h"
#include "platform/detail/FileOpRun.h"

namespace platform {

int DeleteToTrash(FileOperationRequest& request)
{
    const std::vector<std::string> sources = SplitPathList(request.from);
    if (sources.empty())
        return DE_INVALIDFILES;
    FileOperationRun run(FileOperationRun::Verb::Delete);
    if (run.askDelete(sources)) {
        run.begin(sources.size());
        for (const std::string& source : sources) {
            if (run.cancelled())
                break;
            run.setItem(source);
            std::string host;
            if (!ToHostPath(source, host)) {
                run.fail(source, static_cast<int>(ERROR_PATH_NOT_FOUND), SystemText(ERROR_PATH_NOT_FOUND));
                continue;
            }
            if (const int err = MoveToTrash(host))
                run.failErrno(source, err);
            run.step(1);
        }
    }
    return run.result(request.anyOperationsAborted);
}

} // namespace platform
