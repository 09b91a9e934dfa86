// The list display options shared by the vexlor-cli list commands.
#include "ListFormatOptions.h"

#include "listmodel/CellFormat.h"
#include "listmodel/FormatTables.h"
#include "listmodel/ListModel.h"

#include <QString>

#include <cstdlib>

namespace cli {

const char* const kListFormatUsage = "[--apart|--no-apart] [--size-format N] [--date-format N] [--time-format N] "
                                     "[--date-only-accessed] [--sort TITLE]... [--headers] [--formatted]";

namespace {

// Accepts 0 to count - 1 and writes value only on success, so the -1 that means "not asked for"
// cannot come from the command line. An overflowing number is clamped by strtol to the largest
// long and fails the range test.
bool ReadIndex(const std::string& text, int count, int& value)
{
    char* end = nullptr;
    const long v = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || v < 0 || v >= count)
        return false;
    value = static_cast<int>(v);
    return true;
}

// Ignores case and surrounding blanks, so " size " matches "Size".
bool SameTitle(const std::string& a, const std::string& b)
{
    return QString::fromStdString(a).trimmed().compare(QString::fromStdString(b).trimmed(), Qt::CaseInsensitive) == 0;
}

} // namespace

bool ParseListFormatOption(const std::vector<std::string>& args, std::size_t& i, ListFormatOptions& options,
                           std::string& error)
{
    const std::string& a = args[i];
    // Takes the next argument whatever it looks like, even one starting with a dash, and moves i
    // onto it. At the end of the arguments it sets error and leaves i alone.
    auto value = [&](std::string& out) {
        if (i + 1 >= args.size()) {
            error = a + " needs a value";
            return false;
        }
        out = args[++i];
        return true;
    };
    // Returns true even on failure: true means the option was recognised, and a bad value is told
    // through error alone. With a count of 5, the value 7 gives "takes 0 to 4, not '7'".
    auto index = [&](int count, int& target) {
        std::string v;
        if (!value(v))
            return true;
        if (!ReadIndex(v, count, target))
            error = a + " takes 0 to " + std::to_string(count - 1) + ", not '" + v + "'";
        return true;
    };
    // The formats change only the display texts: asking for one asks for them.
    const bool format = a == "--size-format" || a == "--date-format" || a == "--time-format" ||
                        a == "--date-only-accessed";
    if (format)
        options.formatted = true;
    // Folder order, sorting and headers apply to raw rows too, so these options leave formatted as
    // it is.
    if (a == "--apart" || a == "--no-apart") {
        options.foldersApart = a == "--apart";
    } else if (a == "--size-format") {
        return index(listctl::kSizeFormatCount, options.sizeFormat);
    } else if (a == "--date-format") {
        return index(static_cast<int>(listctl::DateFormatTable().size()), options.dateFormat);
    } else if (a == "--time-format") {
        return index(static_cast<int>(listctl::TimeFormatTable().size()), options.timeFormat);
    } else if (a == "--date-only-accessed") {
        options.dateOnlyAccessed = true;
    } else if (a == "--sort") {
        std::string title;
        if (value(title))
            options.sorts.push_back(title);
    } else if (a == "--headers") {
        options.headers = true;
    } else if (a == "--formatted") {
        options.formatted = true;
    } else {
        // Not one of these options: i, options and error are untouched, so the caller can try its
        // other parsers.
        return false;
    }
    return true;
}

bool ApplyListFormatOptions(ListModel& list, const ListFormatOptions& options, std::string& error)
{
    // Sizes show in bytes unless asked otherwise, with their unit, as a newly set up job does;
    // cluster sizes always show in bytes.
    list.SetSizeFormat(-1, options.sizeFormat >= 0 ? options.sizeFormat : listctl::SizeBytes);
    // Comes after the general size format so that bytes have the last word for this column. A
    // negative index means the list has no such column.
    const int perCluster = list.FieldMap(FieldPerCluster);
    if (perCluster >= 0)
        list.SetSizeFormat(perCluster, listctl::SizeBytes);
    // A negative index means the option was not given, and the list keeps the format it has.
    if (options.dateFormat >= 0)
        list.DateFormat(listctl::DateFormatAt(options.dateFormat));
    if (options.timeFormat >= 0)
        list.TimeFormat(listctl::TimeFormatAt(options.timeFormat));
    if (options.dateOnlyAccessed) {
        const int accessed = list.FieldMap(FieldAccessed);
        if (accessed >= 0)
            list.SetDateOnly(accessed, true);
    }
    // Sorts run in command-line order, each on the rows as the previous one left them. An unknown
    // title stops the loop, with the earlier sorts already applied.
    for (const std::string& title : options.sorts) {
        // Tested before the columns, so this word always means the loading order, even if a column
        // had that title.
        if (SameTitle(title, "Original")) {
            list.OriginalOrder();
            continue;
        }
        int column = -1;
        // The first matching title wins. Visibility is not looked at, so a hidden column can be
        // sorted by.
        for (int c = 0; c < list.ColumnCount() && column < 0; ++c) {
            if (SameTitle(list.Column(c).title, title))
                column = c;
        }
        if (column < 0) {
            error = "no column '" + title + "' to sort by";
            return false;
        }
        list.SortBy(column, SortToggle::Toggle);
    }
    return true;
}

bool WriteFormattedList(ListModel& list, const ListFormatOptions& options, std::FILE* out)
{
    bool written = true;
    // Receives the text piece by piece and reports a short write by returning false. The result is
    // also kept outside the lambda, because this function has to return it after WriteListText is
    // done.
    auto write = [out, &written](std::string_view piece) {
        written = std::fwrite(piece.data(), 1, piece.size(), out) == piece.size();
        return written;
    };
    // The list writes everything itself unless headers are wanted over no rows.
    if (!options.headers || list.RowCount() > 0) {
        list.WriteListText("\t", false, options.headers, false, write);
        return written;
    }
    // The list's text starts its header with the first row; an empty folder still has columns.
    std::string header;
    bool first = true;
    // Follows the display order and skips hidden columns. With Name, a hidden Size and Type the
    // line is Name, a tab and Type.
    for (const std::int32_t column : list.ColumnOrder()) {
        if (!list.Column(column).visible)
            continue;
        // A flag and not the column number decides about the tab, since the first visible column
        // can have any number.
        if (!first)
            header += '\t';
        header += list.Column(column).title;
        first = false;
    }
    header += "\r\n";
    return write(header);
}

} // namespace cli
