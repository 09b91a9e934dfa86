/*
 * Supplies the captions and format names for sizes, dates and times, choosing the numeric date
 * format by how the system writes today's date. The overload without arguments reads the clock
 * once and hands the same day to the other.
 */
#include "FormatTables.h"

#include <QDate>
#include <QLocale>

namespace settings {

const std::array<const char*, 8> kSizeFormats = {
    "Bytes", "KB rounded", "KB", "MB", "GB", "[Flexible]", "[Flexible rounded]", "Clusters",
};

DateTimeFormats InitDateTimeFormats(const QDate& today, const std::string& shortDateOfToday)
{
    DateTimeFormats f;
    // Two-digit day, month and year joined by dots are needed for a match; slashes or a four-digit
    // year select "mm/dd/yyyy".
    const std::string dayFirst = today.toString("dd.MM.yy").toStdString();
    f.date = {"", shortDateOfToday == dayFirst ? "dd.mm.yyyy" : "mm/dd/yyyy", "Medium Date", "Long Date"};
    f.time = {"", "Short Time", "hh:mm am/pm", " "};
    return f;
}

DateTimeFormats InitDateTimeFormats()
{
    const QDate today = QDate::currentDate();
    return InitDateTimeFormats(today, QLocale::system().toString(today, QLocale::ShortFormat).toStdString());
}

} // namespace settings
