#pragma once
// The order in which names are sorted wherever the program shows them: the list's text sort and
// the folder tree's children use the same collator, so a folder sits in the same place in both.
#include <QCollator>

namespace fileinfo {

// The user's locale, without regard to case, digits compared as characters and punctuation
// counted. QLocale() is the system locale unless the program (or a test) set a default. The C
// locale would compare code points (and by case); it is sorted as English instead, so that
// "Äpfel" still sorts between "apple" and "banana".
QCollator MakeNameCollator();

} // namespace fileinfo
