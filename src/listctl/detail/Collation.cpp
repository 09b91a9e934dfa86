/*
 * Builds the collator for text sort keys; with numeric mode off digits compare one by one, so
 * "file10" comes before "file2".
 */
#include "listctl/detail/Collation.h"

#include <QLocale>

namespace listctl::detail {

QCollator MakeListCollator()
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

} // namespace listctl::detail
