#pragma once
// The format tables of the View menu: size formats by caption, and the date and time formats
// stored by index in each job's styles. Shared by the menus and vexlor-cli.
#include "platform/FileSystem.h"

#include <string>
#include <vector>

namespace listctl {

// "Bytes", "KB rounded", "KB", "MB", "GB", "[Flexible]", "[Flexible rounded]", "Clusters".
const std::vector<std::string>& SizeFormatCaptions();

// "", then "dd.mm.yyyy" when the locale's short date of today reads as today in "dd.mm.yy" (a
// day-first locale with dots), else "mm/dd/yyyy", then "Medium Date", "Long Date".
std::vector<std::string> DateFormatTable(const platform::SystemTime& today);
std::vector<std::string> DateFormatTable(); // for the present local date

// "" (the general time), "Short Time", "hh:mm am/pm", " " (no time).
const std::vector<std::string>& TimeFormatTable();

// Table entry by index; an index outside the table gives entry 0.
std::string DateFormatAt(int index);
std::string TimeFormatAt(int index);

} // namespace listctl
