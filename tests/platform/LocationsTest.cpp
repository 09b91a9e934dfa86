/*
 * Checks where the program finds its own executable, its settings folder and its report folder.
 * The folder tests point environment variables at temporary folders, call ReloadDriveMap so that
 * the new VEXLOR_DRIVES value takes effect, and compare the folders returned. The drive map
 * outlives a test, so the variable has to be restored before the closing reload.
 */
#include "platform/Locations.h"
#include "platform/Drives.h"
#include "platform/FileSystem.h"

#include "support/TempDir.h"
#include "support/WithoutRoot.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <pwd.h>
#include <unistd.h>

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
    // Held by pointer so that drives.reset() can restore the variable before the last
    // ReloadDriveMap; a plain local would be restored only after it, and the map would keep
    // pointing at the deleted folder.
    auto drives = std::make_unique<testsupport::ScopedEnv>("VEXLOR_DRIVES", "C:=" + dir.path());
    ReloadDriveMap();
    {
        // This home lies inside the folder mapped to C:, so it comes back as a drive path.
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

TEST(Locations, FoldersNoDriveHoldsAreKeptAsHostPathsThatTheFileServicesTake)
{
    testsupport::TempDir drive, home;
    auto drives = std::make_unique<testsupport::ScopedEnv>("VEXLOR_DRIVES", "C:=" + drive.path());
    ReloadDriveMap();
    {
        testsupport::ScopedEnv vexlorHome("VEXLOR_HOME", home.path());
        EXPECT_EQ(ProgramFolder(), home.path() + "/");
        const std::string reports = ReportFolder();
        EXPECT_EQ(reports, home.path() + "/Report/");
        // Asking for the report folder does not create it, so the lookup fails until
        // CreateDirectory has run on the host path.
        EXPECT_EQ(GetFileAttributes(reports), INVALID_FILE_ATTRIBUTES);
        EXPECT_TRUE(CreateDirectory(reports));
        EXPECT_NE(GetFileAttributes(reports) & FILE_ATTRIBUTE_DIRECTORY, 0u);
        EXPECT_TRUE(std::filesystem::is_directory(home.host("Report")));
    }
    drives.reset();
    ReloadDriveMap();
}

TEST(Locations, WithoutHomeTheFoldersGoToTheUsersHomeFolder)
{
    testsupport::TempDir drive;
    testsupport::RunWithoutRoot([&] {
        const std::string exe = ModuleFileName();
        // Everything before the last slash is the folder: "/opt/x/vexlorv3" gives "/opt/x". A skip
        // leaves just this lambda, so the reload after it still runs.
        if (::access(exe.substr(0, exe.rfind('/')).c_str(), W_OK) == 0)
            GTEST_SKIP() << "this user may write beside the executable, where the settings then go";
        testsupport::ScopedEnv drives("VEXLOR_DRIVES", "C:=" + drive.path());
        testsupport::ScopedEnv vexlorHome("VEXLOR_HOME", "");
        testsupport::ScopedEnv home("HOME", "");
        testsupport::ScopedEnv config("XDG_CONFIG_HOME", "");
        testsupport::ScopedEnv data("XDG_DATA_HOME", "");
        // The guards have saved the old values, so the names can be removed here and be truly
        // absent rather than empty.
        for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME"})
            ::unsetenv(name); // restored by the guards above
        ReloadDriveMap();
        const passwd* user = ::getpwuid(::geteuid());
        ASSERT_NE(user, nullptr);
        const std::string own = user->pw_dir;
        // A home of "/" is dropped to avoid a double slash, giving "/.config/VexlorV3/";
        // "/home/ann" gives "/home/ann/.config/VexlorV3/".
        EXPECT_EQ(ProgramFolder(), (own == "/" ? "" : own) + "/.config/VexlorV3/");
        EXPECT_EQ(ReportFolder(), (own == "/" ? "" : own) + "/.local/share/VexlorV3/Report/");
    });
    ReloadDriveMap();
}

TEST(Locations, OnlyAPrefixWithTheDesktopEntryIsAnInstalledProgram)
{
    testsupport::TempDir dir;
    // The entry is looked up beside bin: for usr/bin it is
    // usr/share/applications/vexlorv3.desktop.
    dir.writeFile("usr/share/applications/vexlorv3.desktop", "[Desktop Entry]\n");
    dir.makeDir("usr/bin");
    dir.makeDir("build/bin");
    dir.writeFile("other/share/applications/vexlorv3-directory.desktop", "[Desktop Entry]\n");
    dir.makeDir("other/bin");
    dir.makeDir("folder/share/applications/vexlorv3.desktop"); // a folder, not an entry
    dir.makeDir("folder/bin");
    const struct {
        std::string folder;
        bool installed;
    } cases[] = {
        {dir.host("usr/bin"), true},
        {dir.host("usr/bin/"), true},
        {dir.host("build/bin"), false},
        {dir.host("other/bin"), false}, // the registered folder verb is not the program's entry
        {dir.host("folder/bin"), false},
        {dir.host("missing/bin"), false},
        {"/", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsInstalledProgramFolder(c.folder), c.installed) << c.folder;
}
