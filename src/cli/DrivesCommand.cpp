// vexlor-cli drives: the Drives job's rows, one line per drive in display order, as list prints
// a folder's rows.
#include "Commands.h"
#include "ListFormatOptions.h"
#include "ListOutput.h"
#include "Messages.h"

#include "listing/modBrowseList.h"
#include "listmodel/ListModel.h"

#include <cstdio>

namespace cli {

int RunDrives(const Args& args)
{
    ListFormatOptions format;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string error;
        // Two failures end here: an argument the parser does not take, which gets the text below,
        // and one that comes back with a message of its own. Testing the return value alone could
        // let the second through.
        if (!ParseListFormatOption(args, i, format, error) || !error.empty()) {
            if (error.empty())
                error = "unknown argument '" + args[i] + "'";
            std::fprintf(stderr, "vexlor-cli drives: %s\n", error.c_str());
            return kBadArguments;
        }
    }

    ListModel list;
    modBrowseList::BrowseLoader loader;
    // The list is given the loader's address, so the loader must be set before LoadJob and stay in
    // scope.
    list.SetLoader(&loader);
    list.KeepSort(true);
    AddJobColumns(list, settings::JobDrives);
    // LoadJob takes a variable for these flags, but nothing is drawn here, so their value is not
    // looked at.
    int redrawFlags = 0;
    list.LoadJob(ListJob::Drives, std::string(), "*.*", AllDrives::No, redrawFlags);
    const std::vector<int> fields = {FieldName,       FieldType,      FieldTotalSize, FieldFreeSpace,
                                     FieldPerCluster, FieldVolSerial, FieldFileSystem};
    return PrintListing(list, format, fields, "drives");
}

} // namespace cli
