#pragma once
// The collator of the list's text sort: the user's locale, without regard to case.
#include <QCollator>

namespace listctl::detail {

// QLocale() is the system locale unless the program (or a test) set a default. The C locale
// would compare code points; it is sorted as English instead, so that "Äpfel" still sorts
// between "apple" and "banana".
QCollator MakeListCollator();

} // namespace listctl::detail
