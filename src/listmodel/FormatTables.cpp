// The View menu's format tables.
#include "listmodel/FormatTables.h"

#include "platform/Locale.h"

namespace listctl {

const std::vector<std::string>& SizeFormatCaptions()
{
    static const std::vector<std::string> captions = {"Bytes",      "KB rounded",         "KB",      "MB", "GB",
                                                      "[Flexible]", "[Flexible rounded]", "Clusters"};
    return captions;
}

std::vector<std::string> DateFormatTable(const platform::SystemTime& today)
{
    // Compares two finished texts: if today is 05.03.24 in both, the dotted format is offered.
    const bool dayFirstWithDots = platform::FormatDate(today, "dd.mm.yy") == platform::FormatDate(today, "");
    return {"", dayFirstWithDots ? "dd.mm.yyyy" : "mm/dd/yyyy", "Medium Date", "Long Date"};
}

std::vector<std::string> DateFormatTable() { return DateFormatTable(platform::LocalNow()); }

const std::vector<std::string>& TimeFormatTable()
{
    // Built once and kept, so the returned reference stays valid.
    static const std::vector<std::string> table = {"", "Short Time", "hh:mm am/pm", " "};
    return table;
}

std::string DateFormatAt(int index)
{
    // The date table is built on each call and so follows the present date and locale; the result
    // is a copy that outlives it.
    const auto table = DateFormatTable();
    return index >= 0 && index < static_cast<int>(table.size()) ? table[index] : table[0];
}

std::string TimeFormatAt(int index)
{
    const auto& table = TimeFormatTable();
    // The sign is checked before the index is used: -1 and 4 both give entry 0, the empty format.
    return index >= 0 && index < static_cast<int>(table.size()) ? table[index] : table[0];
}

} // namespace listctl
