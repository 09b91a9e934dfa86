/*
 * Collects the report switches one argument at a time, then prints the listed rows as a single
 * text on stdout. The parser only records choices in ListReportOptions; the printing step applies
 * the format options, rebuilds the selection from the recorded positions, fetches the list text
 * and passes it through the optional find-specs and date steps. The positions count in the display
 * order that stands after the format options are applied, so that step has to come before the
 * selection.
 */
#include "ListReport.h"
#include "Messages.h"

#include "listing/modBrowseList.h"
#include "listmodel/ListModel.h"
#include "platform/Locale.h"
#include "report/ReportText.h"

#include <cerrno>
#include <cstdio>

namespace cli {

const char* const kListReportUsage = "--report [--pad] [--sep TEXT] [--incl-date] [--only-selected ROWS]";

namespace {

// Splits at commas and refuses any empty item, so "0,2,5" gives three rows while "", "1,,2" and
// "1," give false. Rows parsed ahead of a bad item stay in rows.
bool ParseRows(const std::string& text, std::vector<int>& rows)
{
    // The loop also runs with start equal to the size: for "1," the second pass sees an empty item
    // and refuses the trailing comma.
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t comma = text.find(',', start);
        const std::string item = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        // At most nine digits, so the largest value is 999999999, which fits an int and keeps
        // std::stoi from throwing.
        if (item.empty() || item.find_first_not_of("0123456789") != std::string::npos || item.size() > 9)
            return false;
        rows.push_back(std::stoi(item));
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    return true;
}

} // namespace

// True means the option was recognised, not that it was good: a missing or bad value also returns
// true, with error filled. The caller has to look at both.
bool ParseListReportOption(const std::vector<std::string>& args, std::size_t& i, ListReportOptions& options,
                           std::string& error)
{
    const std::string& a = args[i];
    if (a == "--report") {
        options.report = true;
    } else if (a == "--pad") {
        options.pad = true;
    } else if (a == "--incl-date") {
        options.date = true;
    } else if (a == "--specs") {
        options.specs = true;
    } else if (a == "--sep" || a == "--only-selected") {
        if (i + 1 >= args.size()) {
            error = a + " needs a value";
            return true;
        }
        // Leaves i on the value, so the caller's own step moves on to the next option.
        const std::string& value = args[++i];
        if (a == "--sep") {
            options.separator = value;
        } else {
            options.onlySelected = true;
            // A repeated --only-selected adds its positions to the earlier ones, whereas a
            // repeated --sep replaces the text.
            if (!ParseRows(value, options.selected))
                error = "--only-selected takes display positions such as 0,2,5";
        }
    } else {
        return false;
    }
    return true;
}

int PrintListReport(ListModel& list, const ListFormatOptions& format, const ListReportOptions& options,
                    const char* command)
{
    std::string error;
    int status = 0;
    if (!ApplyListFormatOptions(list, format, error)) {
        std::fprintf(stderr, "vexlor-cli %s: %s\n", command, error.c_str());
        status = kBadArguments;
    } else {
        list.ClearSelection();
        bool first = true;
        for (int position : options.selected) {
            // A position past the last row is skipped without a message, and first stays true for
            // the next valid one.
            if (position >= list.RowCount())
                continue;
            // As the rows are chosen in the window: a plain click on the first, Ctrl and a
            // click on the others, which flips their selection.
            const int row = list.RowAt(position);
            // Duplicates therefore matter: "0,2,0" sets 0, sets 2, then clears 0, leaving only
            // position 2 selected.
            const bool select = first || !list.IsSelected(row);
            list.SetSelected(row, select ? Selection::Set : Selection::Clear);
            list.SetCursor(position);
            first = false;
        }
        std::string text = list.GetListText(options.separator, options.onlySelected, format.headers, options.pad);
        if (options.specs && !options.findSpecs.empty())
            text = report::WithFindSpecs(options.findSpecs, text);
        if (options.date)
            text = report::WithDateLine(text, platform::LocalNow());
        // fwrite may only fill the stdio buffer, so the flush is part of the check; a full disk
        // could otherwise go unnoticed here.
        if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::fflush(stdout) != 0)
            status = FailOutput(errno);
    }
    return status;
}

} // namespace cli
