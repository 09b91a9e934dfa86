/*
 * Converts settings text to numbers in two stages: LeadingNumber picks out the number as a double,
 * then ToByte, ToInt16 or ToInt32 rounds it and checks the range. Either stage can throw
 * ProfileError, but text with no number in it is simply 0. ParseBoolean stands apart, since it
 * accepts a number only when it makes up the whole text.
 */
#include "ProfileNumber.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace settings {

namespace {

bool IsSkipped(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

double HexNumber(const std::string& text, std::size_t i)
{
    std::uint64_t value = 0;
    int digits = 0;
    for (; i < text.size(); ++i) {
        if (IsSkipped(text[i]))
            continue;
        const int d = HexDigit(text[i]);
        if (d < 0)
            break;
        value = value * 16 + static_cast<unsigned>(d);
        // Counting starts at the first nonzero digit, so leading zeros do not widen the number:
        // "&H0000FFFF" has four digits and is -1, while "&H10000" has five and is 65536.
        if (value != 0 && ++digits > 8)
            throw ProfileError("Overflow");
    }
    if (digits <= 4)
        return static_cast<std::int16_t>(static_cast<std::uint16_t>(value));
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}

std::int64_t Rounded(double value, double low, double high)
{
    // Rounding comes before the range check: for a byte, 255.4 becomes 255 and passes, 255.5
    // becomes 256 and is refused. The finite test is needed for NaN, which neither comparison
    // would catch.
    const double r = std::nearbyint(value); // the default rounding mode rounds half to even
    if (!std::isfinite(r) || r < low || r > high)
        throw ProfileError("Overflow");
    return static_cast<std::int64_t>(r);
}

// Independent of the C locale's decimal point, which the settings file never uses.
// A sign alone or nothing gives 0; an exponent too large to hold is an overflow.
double Parse(const std::string& number)
{
    const char* begin = number.data();
    const char* end = begin + number.size();
    // std::from_chars accepts a leading minus but no plus.
    if (begin != end && *begin == '+')
        ++begin;
    double value = 0;
    const auto [ptr, ec] = std::from_chars(begin, end, value);
    if (ec == std::errc::result_out_of_range)
        throw ProfileError("Overflow");
    return ptr == begin ? 0.0 : value;
}

} // namespace

double LeadingNumber(const std::string& text)
{
    std::size_t i = 0;
    while (i < text.size() && IsSkipped(text[i]))
        ++i;
    if (i + 1 < text.size() && text[i] == '&' && (text[i + 1] == 'H' || text[i + 1] == 'h'))
        return HexNumber(text, i + 2);

    std::string number;
    // Collects accepted characters and leaves i on the first other one that is not blank, so the
    // tests for a point or an exponent work across gaps: "1 234 .5" becomes "1234.5".
    auto take = [&](auto accept) {
        for (; i < text.size(); ++i) {
            if (IsSkipped(text[i]))
                continue;
            if (!accept(text[i]))
                break;
            number += text[i];
        }
    };
    auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        number += text[i++];
    take(isDigit);
    if (i < text.size() && text[i] == '.') {
        number += text[i++];
        take(isDigit);
    }
    if (i < text.size() && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
        // A 'D' exponent is rewritten as 'e', the form std::from_chars reads: "1D3" is 1000.
        std::string exponent = "e";
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '-' || text[j] == '+'))
            exponent += text[j++];
        // The letter belongs to the number only if a digit follows it, directly or after a sign;
        // "12 dogs" stays 12.
        if (j < text.size() && isDigit(text[j])) {
            i = j;
            number += exponent;
            take(isDigit);
        }
    }
    return Parse(number);
}

std::uint8_t ToByte(double value) { return static_cast<std::uint8_t>(Rounded(value, 0, 255)); }

std::int16_t ToInt16(double value) { return static_cast<std::int16_t>(Rounded(value, -32768, 32767)); }

std::int32_t ToInt32(double value) { return static_cast<std::int32_t>(Rounded(value, -2147483648.0, 2147483647.0)); }

bool ParseBoolean(const std::string& text)
{
    std::string t;
    for (char c : text)
        if (!IsSkipped(c))
            t += static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
    if (t == "true")
        return true;
    if (t == "false" || t.empty())
        return false;
    // Only a text that is wholly a number counts; "1abc" is no boolean.
    const char* begin = t.data() + (t[0] == '+' ? 1 : 0);
    double v = 0;
    const auto [ptr, ec] = std::from_chars(begin, t.data() + t.size(), v);
    // The number must reach the end of the text and fit a double: "-1" is true, "0.0" and "1e999"
    // are false. Hexadecimal is not read here, so "&H1" is false too.
    return ec == std::errc() && ptr == t.data() + t.size() && v != 0;
}

} // namespace settings
