// The window as it first appears: the tree scrolled to its top when the start folder fits the
// pane, and the menu bar's access keys ahead of the panel's boxes.
#include "MainWindowFixture.h"

#include "listing/modBrowseList.h"
#include "treectl/CKivTree.h"
#include "treemodel/modBrowseTree.h"

#include <QCheckBox>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>

namespace {

class WindowStart : public MainWindowTest {};

// Regression: the tree started scrolled one row down, "Computer" out of view, when it is longer
// than its pane: the start browse ran on the unsized client, whose pane held one row, and the
// open start folder's subfolders were scrolled into view under it.
TEST_F(WindowStart, TreeShowsItsRootWhenTheStartFolderIsInThePane)
{
    struct Case {
        const char* name;
        int drives;     // drive letters beside C: and D:
        int subfolders; // of C:\ (the start folder)
    };
    const Case cases[] = {{"many drives", 24, 2}, {"many subfolders", 0, 60}};
    for (const Case& c : cases) {
        testsupport::TempDir c_drive;
        testsupport::TempDir more;
        for (int i = 0; i < c.subfolders; ++i)
            c_drive.makeDir("folder" + std::to_string(100 + i));
        std::string map = "C:=" + c_drive.path() + ";D:=" + m_homeDir.path();
        for (char letter = 'E'; letter < 'E' + c.drives; ++letter) {
            const std::string name{letter};
            more.makeDir(name);
            map.append(";").append(name).append(":=").append(more.host(name));
        }
        testsupport::ScopedEnv drives("VEXLOR_DRIVES", map);
        platform::ReloadDriveMap();
        WriteSettings("[General]\r\nStartPath=C:\\\r\nWinW=800\r\nWinH=600\r\n");
        Start();
        CKivTree& tree = window->Tree();
        ASSERT_EQ(tree.NodePath(), "C:\\") << c.name;
        ASSERT_LT(tree.View().rowsPerPage, tree.RowCount()) << c.name << ": the tree is longer than its pane";
        EXPECT_EQ(tree.View().topRow, 0) << c.name;
        EXPECT_EQ(tree.RowNode(0), 0) << c.name << ": the root's row is the first one shown";
        window.reset();
    }
}

// Regression: a stored "Don't list removable drives" reached the tree and the drives listing only
// once the box was clicked again.
TEST_F(WindowStart, TheStoredDrivesSettingHoldsFromTheStart)
{
    for (bool skip : {true, false}) {
        WriteSettings(std::string("[Settings]\r\nNoFloppies=") + (skip ? "1" : "0") + "\r\n");
        Start();
        EXPECT_EQ(modBrowseTree::SkipRemovable(), skip);
        EXPECT_EQ(modBrowseList::SkipRemovableDrives(), skip);
        window.reset();
    }
}

// Regression: Alt+V and Alt+D gave the focus to the General tab's "Archi&ve" and "Hi&dden"
// boxes instead of opening the View and Edit menus.
TEST_F(WindowStart, AltWithAMenuLetterOpensThatMenu)
{
    struct Case {
        Qt::Key key;
        QMenu* MainMenus::*menu;
    };
    const Case cases[] = {{Qt::Key_V, &MainMenus::menView},
                          {Qt::Key_D, &MainMenus::menEdit},
                          {Qt::Key_F, &MainMenus::menFile}};
    for (const Case& c : cases) {
        Start(); // a window of its own: a closed menu leaves the bar in its keyboard mode
        window->activateWindow();
        QMenu* menu = window->Menus().*c.menu;
        bool opened = false;
        QObject::connect(menu, &QMenu::aboutToShow, menu, [&] {
            opened = true;
            QTimer::singleShot(0, menu, &QMenu::close);
        });
        QTest::keyClick(window.get(), c.key, Qt::AltModifier);
        for (int i = 0; i < 5 && !opened; ++i)
            QApplication::processEvents();
        EXPECT_TRUE(opened) << menu->title().toStdString();
        EXPECT_FALSE(window->Panel().general.chkAttr[1]->hasFocus()) << menu->title().toStdString();
        EXPECT_FALSE(window->Panel().general.chkAttr[4]->hasFocus()) << menu->title().toStdString();
        window.reset();
    }
}

} // namespace
