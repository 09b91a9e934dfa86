// Edit > New: a folder or an empty text file under the first free name ("New Folder",
// "New Folder (2)", ...), its row added to the list and the rename editor opened on it.
#include "FileCommands.h"

#include "Coordination.h"
#include "fileinfo/modDFileInfo.h"
#include "listctl/CKivList.h"
#include "platform/Drives.h"
#include "platform/FileSystem.h"
#include "platform/WinTypes.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace app {
namespace {

// The first free name: base, then "base (2)", "base (3)", ..., each with the extension.
std::string FreeName(const std::string& folder, const std::string& base, const std::string& extension)
{
    for (int n = 1;; ++n) {
        const std::string candidate = (n == 1 ? base : base + " (" + std::to_string(n) + ")") + extension;
        if (!modDFileInfo::PathExists(folder + candidate))
            return candidate;
    }
}

// An empty file, never replacing one that appeared since the name was chosen. The error text
// on failure.
std::string CreateEmptyFile(const std::string& windowsPath)
{
    std::string host;
    if (!platform::ToHostPath(windowsPath, host))
        return modDFileInfo::ErrorDescription(platform::GetLastError());
    const int fd = ::open(host.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0)
        return modDFileInfo::ErrorDescription(platform::ErrorFromErrno(errno));
    ::close(fd);
    return {};
}

} // namespace

void FileCommands::menNewOpt_Click(int index)
{
    if (m.coord.CurrentJob() != ListJob::Browse)
        return;
    const std::string folder = modDFileInfo::AddBackslash(m.coord.CurrentFolder());
    const bool makeFolder = index == 0;
    const std::string name = makeFolder ? FreeName(folder, "New Folder", "") : FreeName(folder, "New Textfile", ".txt");
    if (makeFolder) {
        if (!platform::CreateDirectory(folder + name)) {
            modDFileInfo::ShowError(modDFileInfo::ErrorDescription(platform::GetLastError()), {});
            return;
        }
        m.coord.onTreeRefresh();
    } else if (const std::string error = CreateEmptyFile(folder + name); !error.empty()) {
        modDFileInfo::ShowError(error, {});
        return;
    }
    m.list.AddSingleFile(folder, name);
    m.list.Redraw(1);
    const int last = m.list.RowCount() - 1;
    if (last < 0)
        return;
    m.list.SelectRow(last);
    m.list.EditName(last, EditOpen, EditDelay::Now);
}

} // namespace app
