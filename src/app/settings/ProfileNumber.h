#pragma once
// The conversions the settings file's texts go through on reading.
#include <cstdint>
#include <stdexcept>
#include <string>

namespace settings {

// A value that does not fit its setting; ends the settings walk, which shows what() as the
// error's text.
class ProfileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The leading number of a text, as the classic Val reads it: blanks (and tabs and line feeds)
// are skipped anywhere inside the number, then an optional sign, digits, a decimal point and
// an exponent ("1.5E3"); "&H" introduces hexadecimal, read as a 16-bit value for up to four
// digits and a 32-bit value for up to eight (so "&HFFFF" is -1). 0 when there is no number.
// Hexadecimal with more than eight digits does not fit and throws ProfileError.
double LeadingNumber(const std::string& text);

// The number rounded half to even and checked against the type's range; ProfileError
// ("Overflow") when it does not fit.
std::uint8_t ToByte(double value);
std::int16_t ToInt16(double value);
std::int32_t ToInt32(double value);

// "1", "-1", "True" (any case, or any nonzero number) are true; anything else is false.
bool ParseBoolean(const std::string& text);

} // namespace settings
