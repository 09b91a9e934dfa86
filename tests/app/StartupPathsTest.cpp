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
    const struct {
        std::string in, out;
    } cases[] = {
        {"c:\\windows\\system", "C:\\Windows\\System"},
        {"d:\\data\\", "D:\\Data\\"}, // trailing backslash kept
        {"c:\\", "c:\\"},             // no backslash before the last character
        {"c:", "c:"},
        {"/s", ""},                        // switches only
        {"c:\\windows /s", "C:\\Windows"}, // switch dropped, blanks trimmed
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

TEST_F(DisplayPathTest, HostFolderToOpenIsTheStoredWindowsFolder)
{
    m_c.makeDir("back\\slash");
    const struct {
        std::string in, out;
    } cases[] = {
        {m_c.path() + "/Windows/System", "C:\\Windows\\System\\"},
        {"  " + m_d.path() + "/Data/ ", "D:\\Data\\"},
        {m_c.path() + "/windows", ""}, // the host's names are exact
        {m_c.path() + "/back\\slash", ""},
        {"c:\\windows", ""}, // a Windows path is opened as the tree finds it
        {"Windows", ""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(startup::HostFolderToOpen(c.in), c.out) << "argument '" << c.in << "'";
}

TEST_F(DisplayPathTest, MissingComponentKeepsItsSpelling)
{
    // The tree copes with a folder that does not exist; the name stays as typed.
    EXPECT_EQ(startup::DisplayPath("c:\\windows\\nowhere\\deeper"), "C:\\Windows\\nowhere\\deeper");
}

// The started window: the command-line folder and the close request while a listing runs.
#include "MainWindowFixture.h"

#include "fileinfo/Globals.h"
#include "platform/MessageBox.h"

#include <QCheckBox>
#include <cstdio>
#include <vector>

namespace {

class StartAndClose : public MainWindowTest {
protected:
    void StartWith(const std::string& commandLine)
    {
        window = std::make_unique<frmMain>(commandLine);
        ASSERT_TRUE(window->Form_Load());
        settle();
    }
};

} // namespace

TEST_F(StartAndClose, CommandLineFolderReplacesTheStartFolder)
{
    m_drive.makeDir("Sub Folder/Inner");
    WriteSettings("[General]\r\nStartPath=C:\\sub\\\r\n");
    const struct {
        const char* argument;
        const char* startFolder;
    } cases[] = {
        {"c:\\sub folder\\inner", "C:\\Sub Folder\\Inner"},
        {"/s", ""},        // only a switch: an empty start folder, not the stored one
        {"", "C:\\sub\\"}, // no argument: the stored start folder
    };
    for (const auto& c : cases) {
        StartWith(c.argument);
        EXPECT_EQ(window->StartFolder(), c.startFolder) << "argument '" << c.argument << "'";
        window.reset();
        WriteSettings("[General]\r\nStartPath=C:\\sub\\\r\n");
    }
    StartWith("c:\\sub folder\\inner");
    EXPECT_EQ(window->List().ListedFolder(), "C:\\Sub Folder\\Inner\\");
}

// "dir\with" on the host would read C:\dir\with, the folder "with" inside "dir".
TEST_F(StartAndClose, HostFolderWithABackslashInANameIsRefused)
{
    m_drive.makeDir("dir\\with");
    m_drive.writeFile("dir/with/other.txt");
    WriteSettings("[General]\r\nStartPath=C:\\sub\\\r\n");
    std::vector<std::string> boxes;
    const platform::MessagePresenter previous = platform::SetMessagePresenter(
        [&](const platform::MessageBoxRequest& r) {
            boxes.push_back(r.text);
            return platform::IDOK;
        });
    const std::string argument = m_drive.host("dir\\with");
    StartWith(argument);
    platform::SetMessagePresenter(previous);

    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find(argument), std::string::npos) << boxes[0];
    EXPECT_NE(boxes[0].find("backslash"), std::string::npos) << boxes[0];
    EXPECT_EQ(window->StartFolder(), "C:\\sub\\");
    EXPECT_NE(window->List().ListedFolder(), "C:\\dir\\with\\");
}

TEST_F(StartAndClose, CloseDuringAListingStopsItAndAnotherCloseSaves)
{
    for (int i = 0; i < 1000; ++i)
        m_drive.writeFile("big/f" + std::to_string(i) + ".txt");
    Start();
    window->Panel().settings.chkSaveOnExit->setChecked(false);
    std::remove(SettingsPath().c_str());

    int progress = 0;
    bool closed = true;
    window->List().Events().LoadProgress = [&] {
        if (++progress == 1)
            closed = window->close(); // the user closes the window while the folder is read
    };
    window->Coord().FolderSelected("C:\\big\\");

    EXPECT_FALSE(closed) << "the close is refused while the listing runs";
    EXPECT_EQ(progress, 1) << "the listing stopped at its next entry";
    EXPECT_TRUE(StopFind);
    EXPECT_FALSE(ListBusy);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(SettingsText().empty()) << "nothing is saved by a refused close";

    EXPECT_TRUE(window->close());
    EXPECT_EQ(SettingsText(), "[Settings]\r\nSaveSettingsOnExit=0\r\n");
}
