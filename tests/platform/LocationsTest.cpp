#include "platform/Drives.h"
#include "platform/Locations.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

using namespace platform;

TEST(Locations, ModuleFileNameIsThisExecutable)
{
    const std::string exe = ModuleFileName();
    ASSERT_FALSE(exe.empty());
    EXPECT_EQ(exe.front(), '/');
    EXPECT_TRUE(std::filesystem::is_regular_file(exe)) << exe;
    EXPECT_STREQ(ExecutableName(), "vexlorv3");
}

TEST(Locations, VexlorHomeReplacesTheExecutableFolder)
{
    testsupport::TempDir dir;
    dir.makeDir("home");
    auto drives = std::make_unique<testsupport::ScopedEnv>("VEXLOR_DRIVES", "C:=" + dir.path());
    ReloadDriveMap();
    {
        testsupport::ScopedEnv home("VEXLOR_HOME", dir.host("home"));
        EXPECT_EQ(ProgramFolder(), "C:\\home\\");
        EXPECT_EQ(ReportFolder(), "C:\\home\\Report\\");
    }
    {
        // A trailing slash does not double the separator.
        testsupport::ScopedEnv home("VEXLOR_HOME", dir.host("home") + "/");
        EXPECT_EQ(ProgramFolder(), "C:\\home\\");
    }
    drives.reset();
    ReloadDriveMap();
}
