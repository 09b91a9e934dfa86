// The File and Edit menus' file commands in the started window, on real files: New with its
// "(n)" rule and the rename editor, Delete clearing the tabs, copies reloading the shown folder,
// Copy To's "..." and "Browse...", a moved folder in both tree nodes, Select All and Invert,
// and "Ne&w" in a trash folder.
#include "MainWindowFixture.h"

#include "app/FileCommands.h"
#include "app/InfoPanel.h"
#include "app/MainMenus.h"
#include "app/RecentFolders.h"
#include "fileinfo/Globals.h"
#include "platform/MessageBox.h"
#include "support/ScriptedResponder.h"
#include "treectl/CKivTree.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include <sys/stat.h>

namespace {

class FileCommandsTest : public MainWindowTest {
protected:
    FileCommandsTest() : m_xdg("XDG_DATA_HOME", m_drive.host("xdg")) {}
    void SetUp() override
    {
        m_drive.makeDir("xdg");
        StartAtRoot();
    }
    bool exists(const std::string& relative) const
    {
        struct stat st {};
        return ::lstat(m_drive.host(relative).c_str(), &st) == 0;
    }
    std::string read(const std::string& relative) const
    {
        std::ifstream in(m_drive.host(relative), std::ios::binary);
        std::stringstream all;
        all << in.rdbuf();
        return all.str();
    }
    bool treeHas(const std::string& path) { return window->Tree().FindNodeByPath(path).matched == path; }
    void select(const std::string& name)
    {
        window->List().SelectRow(positionOf(name));
        window->Coord().FileSelected("C:\\" + name);
    }

    testsupport::ScopedEnv m_xdg;
    testsupport::ScriptedResponder answers;
    RecordedBoxes m_recorded;
    std::vector<platform::MessageBoxRequest>& boxes = m_recorded.boxes;
};

TEST_F(FileCommandsTest, NewTakesTheFirstFreeNameAndOpensTheRenameEditor)
{
    m_drive.makeDir("New Folder");
    m_drive.makeDir("New Folder (2)");
    window->Coord().onRefresh();
    const struct {
        int option;
        const char* name;
        bool folder;
    } cases[] = {{0, "New Folder (3)", true}, {1, "New Textfile.txt", false}, {1, "New Textfile (2).txt", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        window->Menus().menNewOpt[c.option]->trigger();
        struct stat st {};
        ASSERT_EQ(::stat(m_drive.host(c.name).c_str(), &st), 0);
        EXPECT_EQ(S_ISDIR(st.st_mode), c.folder);
        CKivList& list = window->List();
        EXPECT_EQ(list.CursorPos(), list.RowCount() - 1);
        EXPECT_EQ(positionOf(c.name), list.CursorPos());
        EXPECT_TRUE(list.Editing());
        list.EditName(-1, EditCancel, EditDelay::Now);
    }
    EXPECT_TRUE(treeHas("C:\\New Folder (3)\\"));
    EXPECT_TRUE(boxes.empty());
}

TEST_F(FileCommandsTest, DeletingTheShownFileClearsTheTabsAndReloads)
{
    select("a.txt");
    ASSERT_EQ(CurrentFile, "C:\\a.txt");
    answers.fallback = platform::FileAnswer::No;
    window->Menus().menDelete->trigger();
    EXPECT_TRUE(exists("a.txt")); // declined
    EXPECT_EQ(CurrentFile, "C:\\a.txt");
    answers.fallback = platform::FileAnswer::Yes;
    window->Menus().menDelete->trigger();
    EXPECT_FALSE(exists("a.txt"));
    EXPECT_TRUE(exists("xdg/Trash/files/a.txt"));
    EXPECT_EQ(positionOf("a.txt"), -1);
    // The row now at the cursor's place is the one shown.
    EXPECT_EQ(CurrentFile, "C:\\" + std::string(window->List().Name(window->List().RowAt(window->List().CursorPos()))));
    // The last item of a folder: nothing is left to show.
    m_drive.writeFile("sub/only.txt", "1");
    window->Coord().BrowseFolders("C:\\sub");
    settle();
    window->List().SelectRow(positionOf("only.txt"));
    window->Coord().FileSelected("C:\\sub\\only.txt");
    window->Menus().menDelete->trigger();
    EXPECT_FALSE(exists("sub/only.txt"));
    EXPECT_EQ(window->List().RowCount(), 0);
    EXPECT_EQ(CurrentFile, "");
    EXPECT_TRUE(boxes.empty());
}

TEST_F(FileCommandsTest, TheDeleteKeyOnTheListDeletesAfterTheFileMenuWasShown)
{
    select("a.txt");
    window->Files().UpdateFileMenu(); // as when the File menu opened before
    answers.fallback = platform::FileAnswer::Yes;
    QTest::keyPress(window->List().Surface(), Qt::Key_Delete);
    QTest::keyRelease(window->List().Surface(), Qt::Key_Delete);
    EXPECT_EQ(answers.questions.size(), 1u);
    EXPECT_FALSE(exists("a.txt"));
}

TEST_F(FileCommandsTest, CopyingIntoTheShownFolderReloadsIt)
{
    m_drive.writeFile("sub/b.txt", "bee");
    m_drive.makeDir("other");
    window->Coord().onRefresh();
    const int rows = window->List().RowCount();
    window->Files().FileOperation(2, "C:\\other", std::string("C:\\sub\\b.txt"));
    EXPECT_TRUE(exists("other/b.txt"));
    EXPECT_EQ(window->List().RowCount(), rows); // copied elsewhere: no reload needed
    window->Files().FileOperation(2, "C:\\", std::string("C:\\sub\\b.txt"));
    EXPECT_TRUE(exists("b.txt"));
    EXPECT_NE(positionOf("b.txt"), -1);
}

TEST_F(FileCommandsTest, MovingAFolderRefreshesBothTreeNodes)
{
    m_drive.makeDir("sub/inner");
    m_drive.makeDir("other");
    window->Tree().BrowseFolders("C:\\sub\\inner", true);
    window->Tree().BrowseToPath("C:\\", true, true);
    settle();
    ASSERT_TRUE(treeHas("C:\\sub\\inner\\"));
    window->Files().FileOperation(1, "C:\\other\\", std::string("C:\\sub\\inner"));
    EXPECT_TRUE(exists("other/inner"));
    EXPECT_FALSE(treeHas("C:\\sub\\inner\\"));
    EXPECT_TRUE(treeHas("C:\\other\\inner\\"));
}

TEST_F(FileCommandsTest, CopyToPlaceholderAndBrowseAskForAFolder)
{
    std::vector<std::string> titles;
    window->Files().BrowseForFolder = [&](QWidget&, const std::string& title) {
        titles.push_back(title);
        return std::string("C:\\sub");
    };
    select("a.txt");
    MainMenus& menus = window->Menus();
    ASSERT_EQ(menus.menCopyToOpt[0]->text(), "...");
    menus.menCopyToOpt[0]->trigger();
    ASSERT_EQ(titles, std::vector<std::string>{"Select Copy Destination"});
    EXPECT_TRUE(exists("sub/a.txt"));
    EXPECT_EQ(menus.menCopyToOpt[0]->text(), "C:\\sub\\");
    // The recent entry now copies without asking; Move To's Browse asks with its own title.
    ::unlink(m_drive.host("sub/a.txt").c_str());
    menus.menCopyToOpt[0]->trigger();
    EXPECT_EQ(titles.size(), 1u);
    EXPECT_TRUE(exists("sub/a.txt"));
    answers.fallback = platform::FileAnswer::Yes; // replace the copy
    menus.menMoveToBrowse->trigger();
    EXPECT_EQ(titles.back(), "Select Move Destination");
    EXPECT_FALSE(exists("a.txt"));
    EXPECT_EQ(read("sub/a.txt"), "hello");
}

// The real folder picker: it opens at the top of the drives, gives the Windows path of the
// folder chosen, and nothing for a cancel or a folder no drive holds.
TEST_F(FileCommandsTest, ThePickerOpensAtTheFirstDriveAndGivesWindowsPaths)
{
    testsupport::TempDir outside;
    const struct {
        std::string choose; // host folder to choose; empty: cancel
        std::string result;
    } cases[] = {{m_drive.host("sub"), "C:\\sub"}, {{}, {}}, {outside.path(), {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.choose);
        QString opened;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            poll.stop();
            opened = dialog->directory().absolutePath();
            if (c.choose.empty()) {
                dialog->reject();
            } else {
                dialog->setDirectory(QString::fromStdString(c.choose));
                static_cast<QDialog*>(dialog)->accept(); // the file dialog's own check runs
            }
        });
        poll.start(10);
        EXPECT_EQ(app::PickFolder(*window, "Select Copy Destination"), c.result);
        EXPECT_EQ(opened.toStdString(), m_drive.path());
    }
}

TEST_F(FileCommandsTest, SelectAllInvertAndTheMenuStates)
{
    CKivList& list = window->List();
    MainMenus& menus = window->Menus();
    menus.menSelectAll->trigger();
    EXPECT_EQ(list.SelectedCount(), list.RowCount());
    menus.menSelInvert->trigger();
    EXPECT_EQ(list.SelectedCount(), 0);

    window->Panel().ClearFileInfo();
    window->Files().UpdateFileMenu();
    // Delete, Open and Properties live hidden in the menu bar; the shown entries tell the state.
    EXPECT_FALSE(menus.menPath->isEnabled());
    EXPECT_FALSE(menus.menCopyTo->menuAction()->isEnabled());
    select("a.txt");
    window->Files().UpdateFileMenu();
    EXPECT_TRUE(menus.menPath->isEnabled()) << CurrentFile;
    EXPECT_TRUE(menus.menCopyTo->menuAction()->isEnabled());

    window->Files().UpdateEditMenu();
    EXPECT_TRUE(menus.menNew->menuAction()->isEnabled());
    m_drive.makeDir("xdg/Trash/files/old");
    m_drive.makeDir("xdg/Trash/info");
    m_drive.makeDir("Recycled/x");
    for (const char* folder : {"C:\\xdg\\Trash\\files\\old", "C:\\Recycled\\x"}) {
        window->Coord().BrowseFolders(folder);
        settle();
        ASSERT_EQ(window->Coord().CurrentFolder(), std::string(folder) + "\\");
        window->Files().UpdateEditMenu();
        EXPECT_FALSE(menus.menNew->menuAction()->isEnabled()) << folder;
    }
}

} // namespace
