// Paths, drive letters and keys under a Turkish C library locale, where the dotted and the
// dotless i make std::tolower('I') differ from 'i' and std::toupper('i') differ from 'I'. Qt sets
// the C library's locale from LANG when the program starts, so this is what a Turkish user runs.
#include "DriveFixture.h"
#include "platform/FileSystem.h"
#include "platform/Policies.h"
#include "platform/PrivateProfile.h"
#include "platform/detail/MountTable.h"
#include "support/CLocale.h"

#include <gtest/gtest.h>

#include <optional>

using namespace platform;

namespace {

class TurkishLocale : public DriveFixture {
protected:
    void SetUp() override
    {
        // Set before the drive is mapped, so the mapping is also parsed under the Turkish rules.
        m_locale.emplace("tr_TR");
        if (!m_locale->ok())
            GTEST_SKIP() << "no Turkish locale for the C library, and localedef could not make one";
        m_tmp.makeDir("i");
        mapDrives("I:=" + m_tmp.host("i"));
    }
    void TearDown() override
    {
        // The base class cleans up while the Turkish locale is still set; the reset then ends its
        // scope.
        DriveFixture::TearDown();
        m_locale.reset();
    }
    std::optional<testsupport::ScopedCLocale> m_locale;
};

TEST_F(TurkishLocale, PathsAndDriveLettersFoldAsciiLetters)
{
    writeOnC("tmp/list.txt", "x");
    writeOnC("IMAGES/INDEX.HTM", "y");
    m_tmp.writeFile("i/notes.txt", "z");

    const struct {
        const char* windows;
        std::string host;
    } cases[] = {
        {"C:\\TMP\\LIST.TXT", onC("tmp/list.txt")},         {"c:\\Tmp\\List.txt", onC("tmp/list.txt")},
        {"C:\\images\\index.htm", onC("IMAGES/INDEX.HTM")}, {"i:\\notes.txt", m_tmp.host("i/notes.txt")},
        {"I:\\NOTES.TXT", m_tmp.host("i/notes.txt")},
    };
    for (const auto& c : cases) {
        std::string host;
        EXPECT_TRUE(ToHostPath(c.windows, host)) << c.windows;
        EXPECT_EQ(host, c.host) << c.windows;
        EXPECT_NE(GetFileAttributes(c.windows), INVALID_FILE_ATTRIBUTES) << c.windows;
    }
    EXPECT_NE(GetDriveType("i:\\"), DRIVE_NO_ROOT_DIR);
    ASSERT_EQ(detail::DrivesFromMapText("i:=/srv/i", {}).size(), 1u);
    EXPECT_EQ(detail::DrivesFromMapText("i:=/srv/i", {})[0].letter, 'I');
    EXPECT_TRUE(PolicyHidesDrive(1u << ('I' - 'A'), 'i'));
}

TEST_F(TurkishLocale, PolicyAndSettingsKeysMatchInEveryCase)
{
    m_tmp.writeFile("config/VexlorV3/policies.ini", "[EXPLORER]\r\nNODRIVES=0x100\r\n");
    testsupport::ScopedEnv home("XDG_CONFIG_HOME", m_tmp.host("config"));
    testsupport::ScopedEnv dirs("XDG_CONFIG_DIRS", m_tmp.host("none"));
    EXPECT_EQ(ReadNoDrivesPolicy(), 0x100u);

    const std::string ini = writeOnC("Vexlor.ini", "[SETTINGS]\r\nSAVESETTINGSONEXIT=1\r\n");
    std::string value;
    // The default is the opposite of the stored value here and in the later read. A key that fails
    // to match would return the default and fail the test, not pass by chance.
    GetPrivateProfileString("Settings", "SaveSettingsOnExit", "0", value, 64, ini);
    EXPECT_EQ(value, "1");
    EXPECT_TRUE(WritePrivateProfileString("settings", "savesettingsonexit", "0", ini));
    GetPrivateProfileString("SETTINGS", "SAVESETTINGSONEXIT", "1", value, 64, ini);
    EXPECT_EQ(value, "0");
    EXPECT_EQ(GetPrivateProfileKeyNames("Settings", ini).size(), 1u) << "the key was replaced, not added";
}

} // namespace
