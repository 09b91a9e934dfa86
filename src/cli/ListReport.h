#pragma once
// The "Current List" report of the listed rows (list --report): the text the Report tab's list
// buttons deliver, made by the same code (ListModel::GetListText, the date line).
#include "ListFormatOptions.h"

#include <string>
#include <vector>

class ListModel;

namespace cli {

struct ListReportOptions {
    bool report = false;
    bool pad = false;             // "Padd blanks", or a report to the printer or a file
    std::string separator = "\t"; // "Tab", or the "Other:" text
    bool date = false;            // "Incl. Date Now"
    bool specs = false;           // "Incl. Find Specs" (find only)
    std::string findSpecs;        // the search's specification lines, put in front with specs
    bool onlySelected = false;    // "Selected Items Only" with these display positions selected
    std::vector<int> selected;
};

extern const char* const kListReportUsage;

// Consumes the option at args[i] (and its value) when it is one of --report, --pad, --sep TEXT,
// --incl-date, --specs, --only-selected ROWS (display positions from 0, separated by commas); false when it
// is none of them; error set on a bad value.
bool ParseListReportOption(const std::vector<std::string>& args, std::size_t& i, ListReportOptions& options,
                           std::string& error);

// After loading: applies the format options, selects the rows, prints the report. Releases the
// list from the engine. Returns the exit status.
int PrintListReport(ListModel& list, const ListFormatOptions& format, const ListReportOptions& options,
                    const char* command);

} // namespace cli
