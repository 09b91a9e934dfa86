// The view choices survive closing and starting again: the whole window over a settings file
// in a folder of its own.
#include "app/frmMain.h"

#include "listmodel/ListLoader.h"
#include "platform/Drives.h"
#include "support/TempDir.h"

#include <QAction>
#include <QMenu>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(ViewSettingsRoundTrip, ChoicesMadeInTheViewMenuAreBackAtTheNextStart)
{
    testsupport::TempDir dir;
    dir.writeFile("c/a.txt", "hello");
    dir.makeDir("home");
    testsupport::ScopedEnv home("VEXLOR_HOME", dir.host("home"));
    // The settings file is reached through the drive map, like every path of the program.
    testsupport::ScopedEnv drives("VEXLOR_DRIVES", "C:=" + dir.host("c") + ";D:=" + dir.host("home"));
    platform::ReloadDriveMap();
    {
        frmMain first("");
        ASSERT_TRUE(first.Form_Load());
        MainMenus& m = first.Menus();
        EXPECT_FALSE(m.menOpen->isVisible());
        EXPECT_EQ(first.List().ColumnCount(), 7);
        m.menSizeOpt[3]->trigger();      // MB
        m.menDateOpt[3]->trigger();      // Long Date
        m.menTimeOpt[2]->trigger();      // hh:mm am/pm
        m.menStyleListOpt[3]->trigger(); // Highlight Row on
        m.menStyleTreeOpt[1]->trigger(); // PlusMinus off
        m.menFont->trigger();
        m.menColVis[2]->trigger(); // Type hidden
        first.close();
    }
    const std::string file = ReadFile(dir.host("home/VexlorV3.ini"));
    EXPECT_NE(file.find("ListStyle=15"), std::string::npos) << file;
    EXPECT_NE(file.find("TreeStyle=5"), std::string::npos);
    EXPECT_NE(file.find("UseAltFont=1"), std::string::npos);

    frmMain second("");
    ASSERT_TRUE(second.Form_Load());
    MainMenus& m = second.Menus();
    CKivList& list = second.List();
    EXPECT_EQ(list.Column(1).sizeFormat, 3);
    EXPECT_TRUE(m.menSizeOpt[3]->isChecked());
    EXPECT_EQ(list.DateFormat(), "Long Date");
    EXPECT_EQ(list.TimeFormat(), "hh:mm am/pm");
    EXPECT_EQ(list.StyleBits(), 15);
    EXPECT_TRUE(m.menStyleListOpt[3]->isChecked());
    EXPECT_FALSE(m.menStyleTreeOpt[1]->isChecked());
    EXPECT_TRUE(m.menFont->isChecked());
    EXPECT_EQ(list.FontName(), "Tahoma");
    EXPECT_FALSE(list.Column(2).visible);
    EXPECT_FALSE(m.menColVis[2]->isChecked());
    second.close();
    platform::ReloadDriveMap();
}

} // namespace
