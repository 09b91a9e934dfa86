#include "listmodel/detail/Collation.h"

#include "listmodel/detail/RankSort.h"

#include <QLocale>
#include <QString>

#include <unicode/ucol.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace listctl::detail {

int CompareCollationKeys(const CollationKey& a, const CollationKey& b)
{
    if (a.head != b.head)
        return a.head < b.head ? -1 : 1;
    if (a.size > 8 && b.size > 8) {
        const int c = std::memcmp(a.bytes + 8, b.bytes + 8, std::min(a.size, b.size) - 8);
        if (c != 0)
            return c < 0 ? -1 : 1;
    }
    return a.size == b.size ? 0 : (a.size < b.size ? -1 : 1);
}

namespace {

// Opens the collation the way QCollator sets itself up, so that the keys are byte for byte
// those of QCollator::sortKey: the locale's tag with "_", normalisation on, strength by case
// sensitivity, numeric mode and punctuation handling as set. Null for the C locale, whose
// QCollator keys are the UTF-8 bytes themselves.
UCollator* OpenLike(const QCollator& collator)
{
    const QLocale locale = collator.locale();
    if (locale.language() == QLocale::C)
        return nullptr;
    const std::string name = locale.bcp47Name().replace(QLatin1Char('-'), QLatin1Char('_')).toStdString();
    UErrorCode status = U_ZERO_ERROR;
    UCollator* c = ucol_open(name.c_str(), &status);
    if (U_FAILURE(status))
        return nullptr;
    status = U_ZERO_ERROR;
    ucol_setAttribute(c, UCOL_NORMALIZATION_MODE, UCOL_ON, &status);
    status = U_ZERO_ERROR;
    ucol_setAttribute(c, UCOL_STRENGTH,
                      collator.caseSensitivity() == Qt::CaseSensitive ? UCOL_DEFAULT_STRENGTH : UCOL_SECONDARY,
                      &status);
    status = U_ZERO_ERROR;
    ucol_setAttribute(c, UCOL_NUMERIC_COLLATION, collator.numericMode() ? UCOL_ON : UCOL_OFF, &status);
    status = U_ZERO_ERROR;
    ucol_setAttribute(c, UCOL_ALTERNATE_HANDLING, collator.ignorePunctuation() ? UCOL_SHIFTED : UCOL_NON_IGNORABLE,
                      &status);
    return c;
}

// UTF-8 to the UTF-16 the collator reads. ASCII is widened directly; anything else goes
// through QString so that malformed bytes are replaced exactly as QString::fromUtf8 does.
void ToUtf16(std::string_view text, std::u16string& out)
{
    out.resize(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto b = static_cast<unsigned char>(text[i]);
        if (b >= 0x80) {
            const QString s = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
            out.assign(reinterpret_cast<const char16_t*>(s.utf16()), static_cast<std::size_t>(s.size()));
            return;
        }
        out[i] = static_cast<char16_t>(b);
    }
}

} // namespace

std::uint32_t WriteCollationKey(const UCollator* collator, std::string_view text, std::vector<std::uint8_t>& key)
{
    if (!collator) {
        if (key.size() < text.size())
            key.resize(text.size());
        if (!text.empty())
            std::memcpy(key.data(), text.data(), text.size());
        return static_cast<std::uint32_t>(text.size());
    }
    thread_local std::u16string wide;
    ToUtf16(text, wide);
    const auto* src = reinterpret_cast<const UChar*>(wide.data());
    const auto length = static_cast<std::int32_t>(wide.size());
    if (key.size() < 16 + wide.size() * 2)
        key.resize(16 + wide.size() * 2);
    auto needed = static_cast<std::size_t>(
        ucol_getSortKey(collator, src, length, key.data(), static_cast<std::int32_t>(key.size())));
    if (needed > key.size()) {
        key.resize(needed);
        needed = static_cast<std::size_t>(
            ucol_getSortKey(collator, src, length, key.data(), static_cast<std::int32_t>(key.size())));
    }
    return static_cast<std::uint32_t>(needed > 0 ? needed - 1 : 0);
}

CollationKeys::CollationKeys(const QCollator& collator) : m_collator(OpenLike(collator)) {}

CollationKeys::~CollationKeys()
{
    if (m_collator)
        ucol_close(m_collator);
}

std::uint32_t CollationKeys::append(std::string_view text, std::vector<std::uint8_t>& out) const
{
    thread_local std::vector<std::uint8_t> key;
    const std::uint32_t size = WriteCollationKey(m_collator, text, key);
    out.insert(out.end(), key.begin(), key.begin() + size);
    return size;
}

std::vector<std::uint32_t> CollationKeys::ranks(std::size_t count, const TextAt& textAt) const
{
    return RankTexts(m_collator, count, textAt);
}

} // namespace listctl::detail
