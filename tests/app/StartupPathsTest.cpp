#include "app/StartupPaths.h"
#include "platform/Drives.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

using testsupport::ScopedEnv;
using testsupport::TempDir;

namespace {

// Two drives of the test's own: C: and D: on folders with names in known case.
class DisplayPathTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_c.makeDir("Windows/System");
        m_d.makeDir("Data");
        m_env = std::make_unique<ScopedEnv>("VEXLOR_DRIVES", "C:=" + m_c.path() + ";D:=" + m_d.path());
        platform::ReloadDriveMap();
    }
    void TearDown() override
    {
        m_env.reset();
        platform::ReloadDriveMap();
    }

    TempDir m_c, m_d;
    std::unique_ptr<ScopedEnv> m_env;
};

} // namespace

TEST_F(DisplayPathTest, ComponentsTakeTheStoredNames)
{
    const struct { std::string in, out; } cases[] = {
        {"c:\\windows\\system", "C:\\Windows\\System"},
        {"d:\\data\\", "D:\\Data\\"},          // trailing backslash kept
        {"c:\\", "c:\\"},                      // no backslash before the last character
        {"c:", "c:"},
        {"/s", ""},                            // switches only
        {"c:\\windows /s", "C:\\Windows"},     // switch dropped, blanks trimmed
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(startup::DisplayPath(c.in), c.out) << "argument '" << c.in << "'";
}

TEST_F(DisplayPathTest, HostPathIsTranslatedFirst)
{
    EXPECT_EQ(startup::DisplayPath(m_c.path() + "/Windows"), "C:\\Windows");
    EXPECT_EQ(startup::DisplayPath(m_d.path() + "/Data/"), "D:\\Data\\");
}

TEST_F(DisplayPathTest, MissingComponentKeepsItsSpelling)
{
    // The tree copes with a folder that does not exist; the name stays as typed.
    EXPECT_EQ(startup::DisplayPath("c:\\windows\\nowhere\\deeper"), "C:\\Windows\\nowhere\\deeper");
}
