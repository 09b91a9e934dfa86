// The node table of CKivTree on its own: no surface, no loader, no file system.
#include "treectl/CKivTree.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Root "Computer", drive C:\ (key as the system lists it) and a chain of folders under it.
struct SmallTree {
    CKivTree tree;
    // Node ids are positions in the node table, so the order of the AddNode calls makes them 0, 1,
    // 2 and 3.
    std::int32_t root, drive, windows, system;
    SmallTree()
    {
        // In an empty table the first node becomes the root in slot 0; although 0 is passed as its
        // parent, its Parent field ends up as -1.
        root = tree.AddNode(0, "Computer", "Computer", "CSIDL_DRIVES", "CSIDL_DRIVES");
        // The lower-case key matters: NodePath writes the drive as "C:\", while a path match gives
        // the key back as stored.
        drive = tree.AddNode(root, "c:\\", "Local Disk (C:)", "D*3", "D*3");
        // Folders carry no key, so the tests look them up by path, which goes by their captions.
        windows = tree.AddNode(drive, "", "WINDOWS", "File folder", "");
        system = tree.AddNode(windows, "", "SYSTEM", "File folder", "");
        // Only the root is open. A test that needs rows below the drive has to open the nodes on
        // the way itself.
        tree.SetExpanded(root, TreeRedraw::No, true);
    }
    // Reads the stored child list without laying anything out, so a test can compare the order
    // before and after a sort.
    std::vector<std::string> Captions(std::int32_t parent) const
    {
        std::vector<std::string> out;
        const TreeNode& p = tree.Node(parent);
        // Children is one-based: the first child is at index 1 and the last at ChildCount.
        for (std::int32_t i = 1; i <= p.ChildCount; ++i)
            out.push_back(tree.Node(p.Children[static_cast<std::size_t>(i)]).Text);
        return out;
    }
};

TEST(TreeModel, AddNodeBuildsLevelsParentsAndChildLists)
{
    SmallTree t;
    EXPECT_EQ(t.root, 0);
    EXPECT_EQ(t.tree.Node(0).Parent, -1);
    EXPECT_EQ(t.tree.Node(0).Level, 0);
    EXPECT_EQ(t.tree.Node(t.system).Level, 3);
    EXPECT_EQ(t.tree.Node(t.system).Parent, t.windows);
    EXPECT_EQ(t.tree.Node(t.drive).ChildCount, 1);
    EXPECT_EQ(t.tree.Node(t.drive).Children.at(1), t.windows);
    EXPECT_GT(t.tree.Node(t.windows).TextWidth, 0);
    // A parent of -1 once the root exists adds nothing.
    EXPECT_EQ(t.tree.AddNode(-1, "", "stray", "", ""), 0);
    EXPECT_EQ(t.tree.NodeCount(), 4);
    // A parent given by key.
    std::int32_t byKey = t.tree.AddNode("c:\\", "", "Program Files", "File folder", "");
    EXPECT_EQ(t.tree.Node(byKey).Parent, t.drive);
}

TEST(TreeModel, NodePathOfRootDriveAndDeepFolder)
{
    SmallTree t;
    EXPECT_EQ(t.tree.NodePath(t.root), "Computer");
    EXPECT_EQ(t.tree.NodePath(t.drive), "C:\\");
    EXPECT_EQ(t.tree.NodePath(t.system), "C:\\WINDOWS\\SYSTEM\\");
    EXPECT_EQ(t.tree.NodePath(-1), "Computer"); // the current node starts as the root
}

// Regression: a folder name with ":" (legal on this file system) must not be taken for a drive.
TEST(TreeModel, NodePathOfFolderWhoseNameHasAColon)
{
    SmallTree t;
    std::int32_t odd = t.tree.AddNode(t.windows, "", "12:30 backup", "File folder", "");
    EXPECT_EQ(t.tree.NodePath(odd), "C:\\WINDOWS\\12:30 backup\\");
}

TEST(TreeModel, FindNodeByPath)
{
    SmallTree t;
    // The expected node is a pointer to a SmallTree field, because the ids only exist in the built
    // tree. The matched text joins the drive's stored key with the folder names as the caller
    // spelled them, closed by a backslash. childrenLoaded is false for SYSTEM, which has no child
    // nodes, and when nothing matched.
    struct Case {
        const char* path;
        std::int32_t SmallTree::*node;
        const char* matched;
        bool childrenLoaded;
    } cases[] = {
        {"Computer", &SmallTree::root, "Computer", true},
        {"C:\\", &SmallTree::drive, "c:\\", true},
        {"c:\\windows\\system\\", &SmallTree::system, "c:\\windows\\system\\", false},
        {"C:\\WINDOWS\\SYSTEM", &SmallTree::system, "c:\\WINDOWS\\SYSTEM\\", false},
        {"C:\\WINDOWS\\NOSUCH\\DEEPER\\", &SmallTree::windows, "c:\\WINDOWS\\", true}, // partly there
        {"Q:\\WINDOWS\\", &SmallTree::root, "", false},                                // drive not in the tree
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        PathMatch m = t.tree.FindNodeByPath(c.path);
        EXPECT_EQ(m.node, t.*(c.node));
        EXPECT_EQ(m.matched, c.matched);
        EXPECT_EQ(m.childrenLoaded, c.childrenLoaded);
    }
}

TEST(TreeModel, FindNodeByKeyIsExactAndGivesRootWhenMissing)
{
    SmallTree t;
    EXPECT_EQ(t.tree.FindNodeByKey("c:\\"), t.drive);
    // Key lookup minds case, unlike path lookup. The 0 for a miss is also the root's id, so the
    // result alone cannot tell the two apart.
    EXPECT_EQ(t.tree.FindNodeByKey("C:\\"), 0);
    EXPECT_EQ(t.tree.FindNodeByKey("nothing"), 0);
}

TEST(TreeModel, RemoveNodeFreesTheSubtreeAndNeverReusesSlots)
{
    SmallTree t;
    // TEMP takes slot 4 and is the drive's second child, behind WINDOWS.
    std::int32_t sibling = t.tree.AddNode(t.drive, "", "TEMP", "File folder", "");
    t.tree.RemoveNode(t.windows);
    // An Index of -1 marks a freed slot; SYSTEM is freed along with its parent.
    EXPECT_EQ(t.tree.Node(t.windows).Index, -1);
    EXPECT_EQ(t.tree.Node(t.system).Index, -1);
    EXPECT_EQ(t.tree.Node(t.drive).ChildCount, 1);
    // The child list closes up, so TEMP moves from position 2 to position 1.
    EXPECT_EQ(t.tree.Node(t.drive).Children.at(1), sibling);
    // The current node was the root before, so the removal moves it even though the removed folder
    // was not current.
    EXPECT_EQ(t.tree.CurrentNode(), t.drive); // the parent of the removed node
    // NodeCount counts slots, not live nodes: the four of the fixture plus TEMP, with the two
    // freed ones still included.
    EXPECT_EQ(t.tree.NodeCount(), 5);

    std::int32_t next = t.tree.AddNode(t.drive, "", "NEW", "File folder", "");
    EXPECT_EQ(next, 5); // appended after the freed slots
    EXPECT_EQ(t.tree.FindNodeByPath("C:\\WINDOWS\\").node, t.drive);
    EXPECT_EQ(t.tree.FindNodeByPath("C:\\NEW\\").node, next);
}

TEST(TreeModel, RemoveChildrenEmptiesTheNodeAndClearsItsPlusBox)
{
    SmallTree t;
    // Set by hand so that the check below proves the flag is cleared and was not merely unset from
    // the start.
    t.tree.SetHasUnloaded(t.drive, true);
    t.tree.RemoveChildren(t.drive);
    EXPECT_EQ(t.tree.Node(t.drive).ChildCount, 0);
    EXPECT_FALSE(t.tree.Node(t.drive).HasUnloaded);
    EXPECT_EQ(t.tree.Node(t.system).Index, -1);
}

TEST(TreeModel, ClearTreeEmptiesEverything)
{
    SmallTree t;
    // Lays out two rows first, so that the zero RowCount below shows they were dropped.
    t.tree.Redraw();
    t.tree.ClearTree();
    EXPECT_EQ(t.tree.NodeCount(), 0);
    EXPECT_EQ(t.tree.RowCount(), 0);
    EXPECT_EQ(t.tree.CurrentNode(), 0);
    // Unlike RemoveNode, clearing starts the slots again at 0, so ids kept from before must not be
    // used afterwards. A parent of -1 is accepted here because the table is empty.
    EXPECT_EQ(t.tree.AddNode(-1, "Computer", "Computer", "", ""), 0); // a new root
}

// Captions in the order they are added, and the order expected after layout.
struct SortCase {
    const char* name;
    std::vector<std::string> in;
    std::vector<std::string> out;
};

class TreeChildSort : public ::testing::TestWithParam<SortCase> {};

TEST_P(TreeChildSort, ChildrenAreSortedWithoutRegardToCaseWhenLaidOut)
{
    SmallTree t;
    t.tree.SetSortChildren(true);
    for (const std::string& caption : GetParam().in)
        t.tree.AddNode(t.system, "", caption, "File folder", "");
    // One child needs no sorting, so the flag stays off in the "Single" case.
    EXPECT_EQ(t.tree.Node(t.system).SortPending, GetParam().in.size() >= 2);
    // Nothing moves until the children are laid out.
    EXPECT_EQ(t.Captions(t.system), GetParam().in);
    // SYSTEM's children are laid out only when it and the folders above it are open; the root
    // already is.
    for (std::int32_t n : {t.drive, t.windows, t.system})
        t.tree.SetExpanded(n, TreeRedraw::No, true);
    t.tree.Redraw();
    EXPECT_EQ(t.Captions(t.system), GetParam().out);
    EXPECT_FALSE(t.tree.Node(t.system).SortPending);
}

// "Reversed" is the case that catches a comparison by bytes, which would put Beta and Epsilon
// before alpha. "Umlaut" does the same for letters outside ASCII, whose UTF-8 bytes rank above
// "Z". The names become part of the test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, TreeChildSort,
    ::testing::Values(SortCase{"Mixed", {"b", "A", "c"}, {"A", "b", "c"}},
                      SortCase{"Reversed",
                               {"zeta", "Epsilon", "delta", "Beta", "alpha"},
                               {"alpha", "Beta", "delta", "Epsilon", "zeta"}},
                      SortCase{"Single", {"only"}, {"only"}},
                      SortCase{"Umlaut", {"Zebra", "äpfel", "Birne"}, {"äpfel", "Birne", "Zebra"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TreeModel, WithoutSortFlagChildrenKeepInsertionOrder)
{
    SmallTree t;
    for (const char* caption : {"b", "A", "c"})
        t.tree.AddNode(t.system, "", caption, "File folder", "");
    // Three children would set the flag if sorting were on; it is off unless asked for.
    EXPECT_FALSE(t.tree.Node(t.system).SortPending);
    for (std::int32_t n : {t.drive, t.windows, t.system})
        t.tree.SetExpanded(n, TreeRedraw::No, true);
    t.tree.Redraw();
    EXPECT_EQ(t.Captions(t.system), (std::vector<std::string>{"b", "A", "c"}));
}

TEST(TreeModel, LayoutGivesRowsOnlyToShownNodes)
{
    SmallTree t;
    t.tree.Redraw();
    ASSERT_EQ(t.tree.RowCount(), 2); // root and the closed drive
    EXPECT_EQ(t.tree.RowNode(1), t.drive);
    EXPECT_FALSE(t.tree.IsNodeShown(t.windows));
    // TreeRedraw::Yes lays the rows out at once, so no Redraw call is needed before reading them.
    t.tree.SetExpanded(t.drive, TreeRedraw::Yes, true);
    EXPECT_EQ(t.tree.RowCount(), 3);
    EXPECT_EQ(t.tree.NodeRow(t.windows), 2);
    // Rows count from 0, so with three rows the last is 2 and row 3 gives -1.
    EXPECT_EQ(t.tree.RowNode(3), -1);
}

TEST(TreeModel, SelectRowRaisesFolderSelectedAlsoForAnInvalidRow)
{
    SmallTree t;
    t.tree.SetExpanded(t.drive, TreeRedraw::No, true);
    t.tree.Redraw();
    std::vector<std::string> selected;
    t.tree.Events().FolderSelected = [&](const std::string& folder) { selected.push_back(folder); };
    // Outside folder mode no drive is tested, so the fixed tree works without a file system.
    EXPECT_EQ(t.tree.SelectRow(2), t.windows);
    // There are only rows 0 to 2. The call keeps WINDOWS current but still raises the event with
    // its path, hence the second entry below.
    EXPECT_EQ(t.tree.SelectRow(7), -1);
    EXPECT_EQ(t.tree.CurrentNode(), t.windows);
    EXPECT_EQ(selected, (std::vector<std::string>{"C:\\WINDOWS\\", "C:\\WINDOWS\\"}));
}

TEST(TreeModel, ToggleNodeOpensAndClosesLoadedNodes)
{
    SmallTree t;
    t.tree.Redraw();
    EXPECT_TRUE(t.tree.ToggleNode(t.drive));
    EXPECT_TRUE(t.tree.Node(t.drive).Expanded);
    EXPECT_FALSE(t.tree.ToggleNode(t.system)); // neither children nor unloaded ones
    EXPECT_FALSE(t.tree.Node(t.system).Expanded);

    // Closing the drive while a folder under it is current makes the drive current.
    t.tree.SetExpanded(t.windows, TreeRedraw::Yes, true);
    std::vector<std::string> selected;
    t.tree.Events().FolderSelected = [&](const std::string& folder) { selected.push_back(folder); };
    t.tree.SelectRow(t.tree.NodeRow(t.system));
    EXPECT_TRUE(t.tree.ToggleNode(t.drive));
    EXPECT_EQ(t.tree.CurrentNode(), t.drive);
    // Selecting SYSTEM reported first, so only the last entry belongs to the closing.
    EXPECT_EQ(selected.back(), "C:\\");
}

TEST(TreeModel, ToggleInFolderModeLoadsThroughTheLoaderOnce)
{
    SmallTree t;
    // Adds one child per call and counts the calls, so a repeated load would show. It opens the
    // node itself when asked to, and leaves HasUnloaded alone.
    struct CountingLoader : TreeLoader {
        int calls = 0;
        std::string lastPath;
        void LoadFolderChildren(TreeModel& tree, std::int32_t node, const std::string& path, bool open) override
        {
            ++calls;
            lastPath = path;
            tree.AddNode(node, "", "child", "File folder", "");
            if (open)
                tree.SetExpanded(node, TreeRedraw::No, true);
        }
    } loader;
    t.tree.SetLoader(&loader);
    t.tree.SetFolderMode(true);
    std::int32_t leaf = t.system;
    // Without this flag a node with no children has nothing to toggle and the loader would not be
    // reached.
    t.tree.SetHasUnloaded(leaf, true);
    // The call that loads returns false although the node ends up open, so the result does not
    // tell the open state.
    EXPECT_FALSE(t.tree.ToggleNode(leaf));
    EXPECT_EQ(loader.calls, 1);
    EXPECT_EQ(loader.lastPath, "C:\\WINDOWS\\SYSTEM\\");
    EXPECT_FALSE(t.tree.Node(leaf).HasUnloaded);
    EXPECT_TRUE(t.tree.Node(leaf).Expanded);
    EXPECT_TRUE(t.tree.ToggleNode(leaf)); // loaded now: closes without loading again
    EXPECT_EQ(loader.calls, 1);
}

} // namespace
