#pragma once
// The View menu's size, date and time format tables, by the index the jobs store.
#include <array>
#include <string>

class QDate;

namespace settings {

// Captions of the size formats 0..7 (the list's SetSizeFormat takes the index).
extern const std::array<const char*, 8> kSizeFormats;

struct DateTimeFormats {
    std::array<std::string, 4> date; // "", "dd.mm.yyyy" or "mm/dd/yyyy", "Medium Date", "Long Date"
    std::array<std::string, 4> time; // "", "Short Time", "hh:mm am/pm", " " (no time)
};

// Entry 1 of the date table is "dd.mm.yyyy" when today's date in the system's short format
// (shortDateOfToday) reads the same as today formatted "dd.mm.yy", otherwise "mm/dd/yyyy".
DateTimeFormats InitDateTimeFormats(const QDate& today, const std::string& shortDateOfToday);
// The same for the system's locale and today's date.
DateTimeFormats InitDateTimeFormats();

} // namespace settings
