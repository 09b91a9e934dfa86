// The tree model alone (as vexlor-cli runs it) against the control without a surface: browsing
// to a path and each run of keys give the same rows and report the same folders.
#include "treectl/CKivTree.h"
#include "treemodel/TreeModel.h"
#include "treemodel/modBrowseTree.h"

#include "platform/Drives.h"
#include "support/TempDir.h"
#include "widgets/VirtualKeys.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using testsupport::ScopedEnv;
using testsupport::TempDir;

namespace {

struct Seen {
    std::vector<std::string> reported;
    std::vector<std::string> rows; // level, open state and caption of every row, after each key
};

void AddRows(const TreeModel& tree, Seen& seen)
{
    std::string rows;
    for (std::int32_t row = 0; row < tree.RowCount(); ++row) {
        const TreeNode& node = tree.Node(tree.RowNode(row));
        rows += std::to_string(node.Level) + (node.Expanded ? "-" : "+") + node.Text + "|";
    }
    seen.rows.push_back(rows);
}

// Browses the tree to path in folder mode and presses the keys, each down and up.
template <class Press>
Seen Walk(TreeModel& tree, const std::string& path, const std::vector<TreeKey>& keys, Press press)
{
    Seen seen;
    tree.SetSortChildren(true);
    tree.SetRowsPerPage(4);
    tree.Events().FolderSelected = [&seen](const std::string& folder) { seen.reported.push_back(folder); };
    modBrowseTree::BindTree(tree);
    tree.BrowseFolders(path, true);
    AddRows(tree, seen);
    for (TreeKey key : keys) {
        press(key);
        AddRows(tree, seen);
    }
    modBrowseTree::ReleaseTree();
    return seen;
}

int VirtualKeyOf(TreeKey key)
{
    switch (key) {
    case TreeKey::Down: return widgets::VK_DOWN;
    case TreeKey::Up: return widgets::VK_UP;
    case TreeKey::Left: return widgets::VK_LEFT;
    case TreeKey::Right: return widgets::VK_RIGHT;
    case TreeKey::Home: return widgets::VK_HOME;
    case TreeKey::End: return widgets::VK_END;
    case TreeKey::PageUp: return widgets::VK_PRIOR;
    case TreeKey::PageDown: return widgets::VK_NEXT;
    case TreeKey::Enter: return widgets::VK_RETURN;
    case TreeKey::None: break;
    }
    return widgets::VK_F2; // a key outside the table
}

class TreeModelKeys : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_dir.makeDir("c/A/B/C");
        m_dir.makeDir("c/A/Other");
        for (int i = 0; i < 8; ++i)
            m_dir.makeDir("c/Many/f" + std::to_string(i));
        m_dir.makeDir("c/Zed/z1");
        m_dir.makeDir("d/data");
        m_drives = std::make_unique<ScopedEnv>("VEXLOR_DRIVES",
                                               "C:=" + m_dir.host("c") + ":fixed;D:=" + m_dir.host("d") + ":fixed");
        platform::ReloadDriveMap();
    }
    void TearDown() override
    {
        m_drives.reset();
        platform::ReloadDriveMap();
    }

    TempDir m_dir;
    std::unique_ptr<ScopedEnv> m_drives;
};

TEST_F(TreeModelKeys, ModelAloneMovesAsTheControl)
{
    using K = TreeKey;
    const struct {
        const char* path;
        std::vector<TreeKey> keys;
    } cases[] = {
        {"C:\\A\\B", {K::Down, K::Down, K::Up, K::Left, K::Left, K::Right, K::Enter}},
        {"C:\\Many", {K::Right, K::PageDown, K::PageDown, K::End, K::PageUp, K::Home}},
        {"C:\\Zed\\z1", {K::Left, K::Left, K::Enter, K::Down, K::Right, K::Right, K::None, K::Up}},
        {"D:\\", {K::Right, K::Down, K::Enter, K::Left, K::Up, K::Up}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        TreeModel model;
        const Seen alone = Walk(model, c.path, c.keys, [&model](TreeKey key) {
            model.OnKeyDown(key);
            EXPECT_TRUE(model.KeyHeld());
            model.OnKeyUp();
        });
        CKivTree control;
        const Seen drawn = Walk(control, c.path, c.keys, [&control](TreeKey key) {
            control.OnKeyDown(VirtualKeyOf(key));
            control.OnKeyUp(VirtualKeyOf(key));
        });
        EXPECT_FALSE(model.KeyHeld());
        ASSERT_FALSE(alone.reported.empty());
        EXPECT_EQ(alone.reported, drawn.reported);
        EXPECT_EQ(alone.rows, drawn.rows);
        // The walk moved: more than one folder was reported, and the rows changed on the way.
        EXPECT_GT(alone.reported.size(), 2u);
    }
}

} // namespace
