/*
 * Moves one typed value at a time between a variable and the settings file, in the direction
 * ProfileActionRead gives, so a single walk over the keys can serve both loading and saving.
 * Section, file and direction must be set before a key is handled. Numbers travel as text through
 * the string overload, and a conversion that fails is recorded by Refuse instead of being thrown
 * to the caller.
 */
#include "CProfile.h"

#include "ProfileNumber.h"
#include "platform/PrivateProfile.h"

namespace settings {

bool CProfile::Read(const std::string& key, std::string& text) const
{
    return platform::GetPrivateProfileString(ProfileSection, key, "", text, kReadBuffer, ProfileFile) > 0;
}

int CProfile::Write(const std::string& key, const std::string& text) const
{
    return platform::WritePrivateProfileString(ProfileSection.c_str(), key.c_str(), text.c_str(), ProfileFile) ? 1 : 0;
}

void CProfile::Refuse(const std::string& error)
{
    if (m_firstError.empty())
        m_firstError = error;
}

int CProfile::ProfileReadWrite(const std::string& key, std::string& value)
{
    if (!ProfileActionRead)
        return Write(key, value);
    std::string text;
    if (!Read(key, text))
        return 0;
    value = text;
    return 1;
}

namespace {

// The string overload checks ProfileActionRead itself, so read must be that same flag. For a byte
// setting, "300" makes convert throw before the assignment: value keeps its default, the error is
// recorded and 0 is returned.
template <typename T, typename Convert>
int ReadWriteNumber(CProfile& profile, bool read, const std::string& key, T& value, Convert convert)
{
    std::string text;
    if (!read) {
        text = std::to_string(static_cast<long long>(value));
        return profile.ProfileReadWrite(key, text);
    }
    if (profile.ProfileReadWrite(key, text) == 0)
        return 0;
    try {
        value = convert(LeadingNumber(text));
    } catch (const ProfileError& error) {
        profile.Refuse(error.what());
        return 0;
    }
    return 1;
}

} // namespace

int CProfile::ProfileReadWrite(const std::string& key, std::uint8_t& value)
{
    return ReadWriteNumber(*this, ProfileActionRead, key, value, ToByte);
}

int CProfile::ProfileReadWrite(const std::string& key, std::int16_t& value)
{
    return ReadWriteNumber(*this, ProfileActionRead, key, value, ToInt16);
}

int CProfile::ProfileReadWrite(const std::string& key, std::int32_t& value)
{
    return ReadWriteNumber(*this, ProfileActionRead, key, value, ToInt32);
}

int CProfile::ProfileReadWrite(const std::string& key, bool& value)
{
    if (!ProfileActionRead)
        return Write(key, value ? "1" : "0");
    std::string text;
    if (!Read(key, text))
        return 0;
    // Text that is present but not recognised, such as "yes", sets value to false and still
    // returns 1; only a missing or empty key leaves it alone.
    value = ParseBoolean(text);
    return 1;
}

} // namespace settings
