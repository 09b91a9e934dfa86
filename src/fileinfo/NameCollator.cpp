/*
 * Builds a collator from the default locale, putting US English in place of the C locale before
 * the collator is made.
 */
#include "fileinfo/NameCollator.h"

#include <QLocale>

namespace fileinfo {

QCollator MakeNameCollator()
{
    QLocale locale;
    if (locale.language() == QLocale::C)
        locale = QLocale(QLocale::English, QLocale::UnitedStates);
    QCollator collator(locale);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    collator.setNumericMode(false);
    collator.setIgnorePunctuation(false);
    return collator;
}

} // namespace fileinfo
