// vexlor-cli report FOLDER [--recurse] [--tree] [--fixed-version] [--date]: the "Current Folder
// Contents" report as the Report tab puts it on the clipboard, byte for byte.
#include "Commands.h"
#include "HostPath.h"
#include "Messages.h"

#include "fileinfo/modDFileInfo.h"
#include "platform/Locale.h"
#include "report/ReportText.h"
#include "report/modFolderReport.h"

#include <cerrno>
#include <cstdio>
#include <string>

namespace cli {
namespace {

int Usage()
{
    std::fprintf(stderr, "usage: vexlor-cli report FOLDER [--recurse] [--tree] [--fixed-version] [--date]\n");
    return kBadArguments;
}

} // namespace

// Checks the arguments and the folder first, then builds the whole report in memory and writes it
// once, so a refused argument or folder leaves stdout empty.
int RunReport(const Args& args)
{
    modFolderReport::FolderReportOptions options;
    bool withDate = false;
    std::string folderArgument;
    // The first argument that is not empty and has no leading dash is the folder. A second folder,
    // an empty argument or an unknown switch ends in the usage text.
    for (const std::string& arg : args) {
        if (arg == "--recurse")
            options.recurse = true;
        else if (arg == "--tree")
            options.treeOnly = true;
        else if (arg == "--fixed-version")
            options.version = modGFVI_3::VersionSource::Fixed;
        else if (arg == "--date")
            withDate = true;
        else if (folderArgument.empty() && !arg.empty() && arg[0] != '-')
            folderArgument = arg;
        else
            return Usage();
    }
    if (folderArgument.empty())
        return Usage();
    std::string folder, error;
    if (!ArgumentToWindowsPath(folderArgument, folder, error))
        return Fail(folderArgument, error);
    // A path that can be reached but is a file yields an empty reason, hence the plain "not a
    // folder".
    if (!modDFileInfo::IsFolder(folder)) {
        const std::string reason = UnreachableReason(folder);
        return Fail(folderArgument, reason.empty() ? "not a folder" : reason);
    }
    // Both calls come before the report is built, so boxes raised meanwhile become stderr lines
    // that name the folder as the user typed it.
    InstallMessageLines("report");
    SetMessageSubject(folderArgument);
    std::string text = modFolderReport::FolderReportText(modDFileInfo::AddBackslash(folder), options);
    if (withDate)
        text = report::WithDateLine(text, platform::LocalNow());
    // fwrite takes the length from the string and adds no line end, which keeps the output equal
    // to the text byte for byte.
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::fflush(stdout) != 0)
        return FailOutput(errno);
    // The report is printed even if error boxes came up while it was built; only the status tells
    // that it may be incomplete.
    return EngineReportedError() ? kFailed : 0;
}

} // namespace cli
