#pragma once
// The display options of the vexlor-cli commands that print a list: folders apart, size, date
// and time formats (indices of the View menu's tables), date-only Accessed column, sorting by
// column titles, headers, and formatted output. Asking for a size, date or time format asks for
// the formatted output, the only one those formats change.
#include <cstdio>
#include <string>
#include <vector>

class ListModel;

namespace cli {

struct ListFormatOptions {
    bool foldersApart = true;
    int sizeFormat = -1; // -1: "Bytes"
    int dateFormat = -1;
    int timeFormat = -1;
    bool dateOnlyAccessed = false;
    std::vector<std::string> sorts; // column titles in order; "Original" is the loading order
    bool headers = false;
    bool formatted = false;
};

// One-line summary of the options for the usage text.
extern const char* const kListFormatUsage;

// Consumes the option at args[i] (and its value) when it is one of these; i then points at the
// last argument used. Returns false when args[i] is not such an option; sets error on a bad value.
bool ParseListFormatOption(const std::vector<std::string>& args, std::size_t& i, ListFormatOptions& options,
                           std::string& error);

// After loading: size format, date format, time format, date-only, then each sort in turn.
// False with error when a sort names no column of the list.
bool ApplyListFormatOptions(ListModel& list, const ListFormatOptions& options, std::string& error);

// Writes the formatted list (tab-separated display texts, headers when asked, also over no rows)
// to out as it is formatted. False when a write failed; nothing more is written after it.
bool WriteFormattedList(ListModel& list, const ListFormatOptions& options, std::FILE* out);

} // namespace cli
