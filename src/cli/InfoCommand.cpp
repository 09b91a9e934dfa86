// vexlor-cli info [--compact|--extended] [--pad] [--fixed-version] FILE: the information tabs
// filled for FILE and the file-information text the clipboard would receive.
#include "Commands.h"
#include "HostPath.h"
#include "Messages.h"

#include "fileinfo/modDFileInfo.h"
#include "listing/FileInfoText.h"

#include <cstdio>
#include <string>

namespace cli {
namespace {

int Usage()
{
    std::fprintf(stderr, "usage: vexlor-cli info [--compact|--extended] [--pad] [--fixed-version] FILE\n");
    return kBadArguments;
}

void Print(const std::string& text) { std::fwrite(text.data(), 1, text.size(), stdout); }

} // namespace

int RunInfo(const Args& args)
{
    fileinfo::InfoKind kind = fileinfo::InfoKind::Compact;
    bool pad = false;
    auto source = modGFVI_3::VersionSource::StringItem;
    std::string file;
    for (const std::string& arg : args) {
        if (arg == "--compact") {
            kind = fileinfo::InfoKind::Compact;
        } else if (arg == "--extended") {
            kind = fileinfo::InfoKind::Extended;
        } else if (arg == "--pad") {
            pad = true;
        } else if (arg == "--fixed-version") {
            source = modGFVI_3::VersionSource::Fixed;
        } else if (file.empty() && !arg.starts_with("--")) {
            file = arg;
        } else {
            return Usage();
        }
    }
    if (file.empty())
        return Usage();
    std::string path, error;
    if (!ArgumentToWindowsPath(file, path, error))
        return Fail(file, error);
    SetMessageSubject(file);
    // The window's message box for a file that has gone, as its text.
    if (!modDFileInfo::PathExists(path)) {
        Print(fileinfo::NotFoundText(path));
        return kFailed;
    }
    // Without a list the name is the path's last component and the location its folder, which
    // is what the list's cursor row and current folder give for the same file. "Don't show
    // Accessed time" is checked, as it is by default.
    const fileinfo::GeneralFileInfo general = fileinfo::GetGeneralFileInfo(path, fileinfo::NameOfPath(path),
                                                                           fileinfo::FolderOfPath(path), true);
    const fileinfo::VersionTabInfo version = fileinfo::GetVersionTabInfo(path, "");
    Print(fileinfo::FileInfoText(path, kind, fileinfo::ShownInfoOf(general, version), pad, source));
    return EngineReportedError() ? kFailed : 0;
}

} // namespace cli
