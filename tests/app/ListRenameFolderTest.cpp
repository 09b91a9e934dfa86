// A folder renamed in the list's editor renames its node in the tree too; a rename the file
// system refuses leaves the row, the tree and the folder exactly as they were.
#include "MainWindowFixture.h"

#include "platform/MessageBox.h"
#include "treectl/CKivTree.h"

#include <QLineEdit>

#include <sys/stat.h>

#include <vector>

namespace {

class ListRenameFolder : public MainWindowTest {
protected:
    void SetUp() override
    {
        // Made before the window starts, so the first listing and the tree already hold it.
        m_drive.makeDir("taken");
        StartAtRoot();
    }

    // Opens the editor on the row, replaces its text and commits, with no delay at either step. A
    // failed assertion here leaves only this helper, and the calling test runs on.
    void rename(const std::string& from, const std::string& to)
    {
        CKivList& list = window->List();
        list.SelectRow(positionOf(from));
        list.EditName(-1, EditOpen, EditDelay::Now);
        ASSERT_TRUE(list.Editing());
        list.EditBox()->setText(QString::fromStdString(to));
        list.EditName(-1, EditCommit, EditDelay::Now);
    }
    // The whole path must match, trailing backslash included; a match of just "C:\" does not count
    // as "C:\sub\".
    bool treeHas(const std::string& path) { return window->Tree().FindNodeByPath(path).matched == path; }
    static bool isFolder(const std::string& host)
    {
        struct stat st {};
        return ::stat(host.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
    }

    // Must stay declared before the reference below, which binds to its member.
    RecordedBoxes m_recorded;
    std::vector<platform::MessageBoxRequest>& boxes = m_recorded.boxes;
};

TEST_F(ListRenameFolder, TheTreeNodeTakesTheNewName)
{
    ASSERT_EQ(window->List().ListedFolder(), "C:\\");
    ASSERT_TRUE(treeHas("C:\\sub\\"));
    const int position = positionOf("sub");
    rename("sub", "renamed");
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(positionOf("renamed"), position);
    EXPECT_TRUE(treeHas("C:\\renamed\\"));
    EXPECT_FALSE(treeHas("C:\\sub\\"));
    EXPECT_TRUE(isFolder(m_drive.host("renamed")));
}

TEST_F(ListRenameFolder, ARefusedRenameLeavesRowTreeAndFolderAsTheyWere)
{
    ASSERT_TRUE(treeHas("C:\\sub\\"));
    const int position = positionOf("sub");
    const int rows = window->List().RowCount();
    rename("sub", "taken");
    // Stops the test here if no box was recorded, since the next line reads the first.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].style & platform::MB_ICONMASK, platform::MB_ICONERROR);
    EXPECT_EQ(window->List().RowCount(), rows);
    EXPECT_EQ(positionOf("sub"), position);
    EXPECT_TRUE(treeHas("C:\\sub\\"));
    EXPECT_TRUE(treeHas("C:\\taken\\"));
    EXPECT_TRUE(isFolder(m_drive.host("sub")));
    EXPECT_TRUE(isFolder(m_drive.host("taken")));
}

} // namespace
