// vexlor-cli list FOLDER: a folder's rows as the Browse job lists them, one line per row in
// display order, the cells separated by a tab.
#include "Commands.h"
#include "HostPath.h"
#include "ListFormatOptions.h"
#include "ListOutput.h"
#include "ListReport.h"
#include "Messages.h"

#include "fileinfo/modDFileInfo.h"
#include "listing/modBrowseList.h"
#include "listmodel/ListModel.h"

#include <cstdio>
#include <vector>

namespace cli {

namespace {

struct ListOptions {
    std::string folder;
    ListFormatOptions format;
    ListReportOptions report;
};

// Returns false with a message on stderr when the arguments do not make a listing.
bool ParseListArgs(const Args& args, ListOptions& options)
{
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        std::string error;
        if (ParseListFormatOption(args, i, options.format, error) ||
            ParseListReportOption(args, i, options.report, error)) {
            if (!error.empty()) {
                std::fprintf(stderr, "vexlor-cli list: %s\n", error.c_str());
                return false;
            }
            continue;
        }
        if (!a.empty() && a[0] == '-' && a.size() > 1) {
            std::fprintf(stderr, "vexlor-cli list: unknown option '%s'\n", a.c_str());
            return false;
        }
        if (!options.folder.empty()) {
            std::fprintf(stderr, "vexlor-cli list: only one folder\n");
            return false;
        }
        options.folder = a;
    }
    if (options.folder.empty()) {
        std::fprintf(stderr, "usage: vexlor-cli list %s [%s] FOLDER\n", kListFormatUsage, kListReportUsage);
        return false;
    }
    return true;
}

} // namespace

int RunList(const Args& args)
{
    ListOptions options;
    if (!ParseListArgs(args, options))
        return kBadArguments;
    std::string folder, error;
    if (!ArgumentToWindowsPath(options.folder, folder, error))
        return Fail(options.folder, error);

    ListModel list;
    modBrowseList::BrowseLoader loader;
    SetUpJobList(list, loader, options.format, settings::JobBrowse, 256);

    std::vector<int> fields;
    for (int field = FieldName; field <= FieldAttr; ++field)
        fields.push_back(field);
    // Raw lines in the loading order go out while the folder is read.
    const bool streamed = !options.report.report && !options.format.formatted && options.format.sorts.empty();
    RawRowStream stream(list, options.format.headers, fields);
    if (streamed)
        stream.WhileLoading();

    // The listing's own error boxes ("Access is denied.") name the folder.
    SetMessageSubject(options.folder);
    int redrawFlags = 0;
    if (!list.LoadJob(ListJob::Browse, folder, "*.*", AllDrives::No, redrawFlags)) {
        const std::string reason = UnreachableReason(folder);
        return Fail(options.folder, reason.empty() ? "is not a folder" : reason);
    }
    if (options.report.report)
        return PrintListReport(list, options.format, options.report, "list");
    if (streamed)
        return stream.Finish() ? 0 : kFailed;
    return PrintListing(list, options.format, fields, "list");
}

} // namespace cli
