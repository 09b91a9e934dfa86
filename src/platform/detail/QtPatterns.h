#pragma once
// Qt's date and time patterns (QLocale::timeFormat and dateFormat) made fit for a Windows-style
// format: without the time-zone field, with day periods read as the am/pm marker, and turned
// into the program's notation.
#include <QString>

#include <string>

namespace platform::detail {

// The Qt pattern without its time-zone field ("t", "tttt") and the literals that only served
// it: the brackets around it ("(t)", "[t]") and the blanks or comma that joined it to the
// rest ("HH:mm:ss, t", "t HH:mm:ss"). Day periods ("B", "BBBB", "b") become Qt's "AP".
// Quoted text is kept as it is. The result is still a Qt pattern, for parsing typed dates.
QString CleanQtPattern(const QString& qtPattern);

// A cleaned Qt pattern in the program's notation (M -> m, minutes m -> n, AP -> AMPM, letters
// without a meaning escaped, quoted text kept in double quotes), without trailing blanks.
std::string FromQtPattern(const QString& qtPattern);

// The text between the first two fields of a date pattern ("." in "dd.MM.yy"); fallback when
// there is none.
std::string DateSeparatorOf(const QString& qtDatePattern, const char* fallback);
// The text between the hours and the minutes of a time pattern (":" in "H:mm", "." in
// "HH.mm"); fallback when the pattern has no such separator. Read from the short time, since
// a long time may join its fields with words ("H時mm分ss秒").
std::string TimeSeparatorOf(const QString& qtTimePattern, const char* fallback);

} // namespace platform::detail
