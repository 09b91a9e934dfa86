#pragma once
// One settings file, one section at a time, read or written key by key with typed values.
#include <cstdint>
#include <string>

namespace settings {

class CProfile {
public:
    std::string ProfileSection; // section the next key operation uses
    std::string ProfileFile;    // full path of the settings file (a Windows path)
    bool ProfileActionRead = true;

    // Reading: a missing key or an empty value returns 0 and leaves value as it was; otherwise
    // the text is converted to the value's type (see ProfileNumber.h) and 1 is returned. A
    // number that does not fit also returns 0 and leaves value as it was (the setting keeps
    // its default), and the first such error is kept for FirstError. Writing: booleans as
    // "1"/"0", numbers in decimal, texts as they are; returns the platform write's result.
    int ProfileReadWrite(const std::string& key, std::string& value);
    int ProfileReadWrite(const std::string& key, std::uint8_t& value);
    int ProfileReadWrite(const std::string& key, std::int16_t& value);
    int ProfileReadWrite(const std::string& key, std::int32_t& value);
    int ProfileReadWrite(const std::string& key, bool& value);

    // The text of the first value refused since ClearError ("Overflow"); empty when none.
    const std::string& FirstError() const { return m_firstError; }
    void ClearError() { m_firstError.clear(); }
    void Refuse(const std::string& error);

    // The longest value a key read returns, in bytes (the classic 1023-character buffer).
    static constexpr std::uint32_t kReadBuffer = 1023;

private:
    // The key's text, or false when it is missing or empty.
    bool Read(const std::string& key, std::string& text) const;
    int Write(const std::string& key, const std::string& text) const;

    std::string m_firstError;
};

} // namespace settings
