// vexlor-cli list FOLDER: a folder's rows as the Browse job lists them, one line per row in
// display order, the cells separated by a tab.
#include "Commands.h"
#include "ListFormatOptions.h"

#include "fileinfo/modDFileInfo.h"
#include "listctl/CKivList.h"
#include "listing/modBrowseList.h"
#include "platform/Drives.h"

#include <cinttypes>
#include <cstdio>

namespace cli {

namespace {

struct ListOptions {
    std::string folder;
    ListFormatOptions format;
};

// Returns false with a message on stderr when the arguments do not make a listing.
bool ParseListArgs(const Args& args, ListOptions& options)
{
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        std::string error;
        if (ParseListFormatOption(args, i, options.format, error)) {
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
        std::fprintf(stderr, "usage: vexlor-cli list %s FOLDER\n", kListFormatUsage);
        return false;
    }
    return true;
}

// An absolute host path that exists becomes its Windows path; anything else is one already.
std::string WindowsFolder(const std::string& folder)
{
    if (!folder.empty() && folder[0] == '/') {
        const std::string windows = platform::ToWindowsPath(folder);
        if (!windows.empty())
            return windows;
    }
    return folder;
}

// The Browse job's columns, every one shown.
void AddBrowseColumns(CKivList& list)
{
    struct Def {
        const char* title;
        const char* format;
        bool right;
    };
    static const Def defs[] = {{"Name", "", false},   {"Size", "n10", true},    {"Type", "", false},
                               {"Created", "d", false}, {"Modified", "d", false}, {"Accessed", "d", false},
                               {"Attr", "", false}};
    list.ClearColumns();
    modBrowseList::ResetFieldMap();
    int field = 0;
    for (const Def& d : defs) {
        const std::string title = d.title;
        list.AddColumn(title, d.format, static_cast<std::int32_t>(title.size()) * 7 + 12, d.right,
                       modBrowseList::FieldMapEntry(field++));
    }
}

std::string RawCell(const CKivList& list, int column, int row)
{
    switch (list.CellType(column)) {
    case ColumnType::Number:
        if (list.StateOf(column, row) == CellState::Value)
            return std::to_string(list.NumberValue(column, row));
        if (list.StateOf(column, row) == CellState::Text)
            return list.CellText(column, row);
        return {};
    case ColumnType::Date: {
        char buffer[20];
        std::snprintf(buffer, sizeof buffer, "%016" PRIX64, list.DateValue(column, row));
        return buffer;
    }
    case ColumnType::Text:
        break;
    }
    return list.CellText(column, row);
}

void PrintRawRows(const CKivList& list, bool headers)
{
    if (headers) {
        std::string line;
        for (int field = FieldName; field <= FieldAttr; ++field) {
            if (field != FieldName)
                line += '\t';
            const int column = modBrowseList::FieldMap(field);
            if (column >= 0)
                line += list.Column(column).title;
        }
        line += '\n';
        std::fwrite(line.data(), 1, line.size(), stdout);
    }
    for (int p = 0; p < list.RowCount(); ++p) {
        const int row = list.RowAt(p);
        std::string line;
        for (int field = FieldName; field <= FieldAttr; ++field) {
            if (field != FieldName)
                line += '\t';
            const int column = modBrowseList::FieldMap(field);
            if (column >= 0)
                line += RawCell(list, column, row);
        }
        line += '\n';
        std::fwrite(line.data(), 1, line.size(), stdout);
    }
}

} // namespace

int RunList(const Args& args)
{
    ListOptions options;
    if (!ParseListArgs(args, options))
        return 2;
    const std::string folder = WindowsFolder(options.folder);

    CKivList list;
    modBrowseList::BrowseLoader loader;
    list.SetLoader(&loader);
    list.SortFoldersApart(options.format.foldersApart);
    list.KeepSort(true);
    list.StatusFlags(3);
    list.RepaintEvery(256);
    AddBrowseColumns(list);

    int redrawFlags = 0;
    if (!list.LoadJob(ListJob::Browse, folder, "*.*", AllDrives::No, redrawFlags)) {
        std::fprintf(stderr, "vexlor-cli list: '%s' is not a folder\n", folder.c_str());
        return 2;
    }
    std::string error;
    if (!ApplyListFormatOptions(list, options.format, error)) {
        std::fprintf(stderr, "vexlor-cli list: %s\n", error.c_str());
        modBrowseList::ReleaseList(list);
        return 2;
    }
    if (options.format.formatted) {
        const std::string text = FormattedListText(list, options.format);
        std::fwrite(text.data(), 1, text.size(), stdout);
    } else {
        PrintRawRows(list, options.format.headers);
    }
    modBrowseList::ReleaseList(list);
    return 0;
}

} // namespace cli
