// Moving around in the folder tree as the host and the user do: browsing to paths, refreshing a
// folder, the key table and the mouse, on a real surface with synthesized Qt events over drives
// that the tests put on temporary folders.
#include "treectl/CKivTree.h"
#include "treectl/TreeSetup.h"
#include "treemodel/modBrowseTree.h"

#include "platform/Drives.h"
#include "platform/MessageBox.h"
#include "support/TempDir.h"
#include "widgets/DrawSurface.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using testsupport::ScopedEnv;
using testsupport::TempDir;

namespace {

constexpr int kRowHeight = 16;

// C: A/B/C, A/Other, Many/f00..f29, Zed/z1, Zed/z2; D: data. The tree sits on a surface 300
// pixels wide (no horizontal bar) and rows + 4 pixels high.
class TreeNavigationTest : public ::testing::Test {
protected:
    TempDir dir;
    std::unique_ptr<ScopedEnv> drives, configHome;
    std::vector<std::string> messages;
    platform::MessagePresenter previous;
    widgets::DrawSurface surface;
    widgets::DrawSurface scratch;
    QScrollBar* horizontal = nullptr;
    QScrollBar* vertical = nullptr;
    CKivTree tree;
    std::vector<std::string> reported;
    struct Popup {
        bool fullHit;
        int x, y;
    };
    std::vector<Popup> popups;

    void SetUp() override
    {
        dir.makeDir("c/A/B/C");
        dir.makeDir("c/A/Other");
        for (int i = 0; i < 30; ++i)
            dir.makeDir("c/Many/f" + std::string(i < 10 ? "0" : "") + std::to_string(i));
        dir.makeDir("c/Zed/z1");
        dir.makeDir("c/Zed/z2");
        dir.makeDir("d/data");
        drives = std::make_unique<ScopedEnv>("VEXLOR_DRIVES",
                                             "C:=" + dir.host("c") + ":fixed;D:=" + dir.host("d") + ":fixed");
        configHome = std::make_unique<ScopedEnv>("XDG_CONFIG_HOME", dir.host("config"));
        platform::ReloadDriveMap();
        previous = platform::SetMessagePresenter([this](const platform::MessageBoxRequest& r) {
            messages.push_back(r.text);
            return static_cast<int>(platform::IDOK);
        });
        SetRows(20);
        tree.Events().FolderSelected = [this](const std::string& folder) { reported.push_back(folder); };
        tree.Events().QueryPopup = [this](bool fullHit, int x, int y) { popups.push_back({fullHit, x, y}); };
        modBrowseTree::BindTree(tree);
    }
    void TearDown() override
    {
        modBrowseTree::ReleaseTree();
        platform::SetMessagePresenter(previous);
        drives.reset();
        platform::ReloadDriveMap();
    }
    // Puts the tree on a surface that shows this many full rows.
    void SetRows(int rows)
    {
        const int height = rows * kRowHeight + 4;
        surface.SetBufferSize(300, height);
        surface.resize(300, height);
        if (!horizontal) {
            horizontal = new QScrollBar(Qt::Horizontal, &surface);
            vertical = new QScrollBar(Qt::Vertical, &surface);
        }
        TreeSetup setup;
        setup.picTree = &surface;
        setup.scrollTreeX = horizontal;
        setup.scrollTreeY = vertical;
        setup.picImageListTree = &scratch;
        setup.width = 300;
        SetUpTree(tree, setup);
        tree.Move(std::nullopt, std::nullopt, std::nullopt, height, TreeRedraw::Yes);
    }
    void Browse(const std::string& path)
    {
        tree.BrowseFolders(path, true);
        reported.clear();
    }
    std::int32_t NodeAt(const std::string& path) const
    {
        PathMatch m = tree.FindNodeByPath(path);
        return m.matched == path ? m.node : -1;
    }
    void Key(int qtKey, QEvent::Type type = QEvent::KeyPress, bool autoRepeat = false)
    {
        QKeyEvent e(type, qtKey, Qt::NoModifier, QString(), autoRepeat);
        QApplication::sendEvent(&surface, &e);
    }
    void Press(int qtKey)
    {
        Key(qtKey);
        Key(qtKey, QEvent::KeyRelease);
    }
    void Mouse(QEvent::Type type, Qt::MouseButton button, int x, int y)
    {
        const QPointF at(x, y);
        QMouseEvent e(type, at, surface.mapToGlobal(at), button,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button), Qt::NoModifier);
        QApplication::sendEvent(&surface, &e);
    }
    void Click(Qt::MouseButton button, int x, int y)
    {
        Mouse(QEvent::MouseButtonPress, button, x, y);
        Mouse(QEvent::MouseButtonRelease, button, x, y);
    }
    // The point of a node's caption or plus/minus box in surface pixels.
    std::pair<int, int> CaptionPoint(std::int32_t node) const
    {
        NodeGeometry g = tree.GeometryOf(node);
        return {g.caption.left + 3, g.y0 + kRowHeight / 2};
    }
    std::pair<int, int> BoxPoint(std::int32_t node) const
    {
        NodeGeometry g = tree.GeometryOf(node);
        return {g.plusMinus.left + 4, g.plusMinus.top + 4};
    }
};

TEST_F(TreeNavigationTest, BrowseFoldersToADeepPathLoadsOpensSelectsAndReportsIt)
{
    tree.BrowseFolders("c:\\a\\b\\c", true);
    EXPECT_EQ(reported, (std::vector<std::string>{"C:\\A\\B\\C\\"})); // as the captions spell it
    const std::int32_t c = NodeAt("C:\\A\\B\\C\\");
    ASSERT_GE(c, 0);
    EXPECT_EQ(tree.CurrentNode(), c);
    for (const char* path : {"C:\\", "C:\\A\\", "C:\\A\\B\\", "C:\\A\\B\\C\\"})
        EXPECT_TRUE(tree.Node(NodeAt(path)).Expanded) << path;
    EXPECT_TRUE(tree.Node(0).Expanded);
    EXPECT_TRUE(tree.IsNodeShown(c));
    // Only the path is loaded: its siblings were probed, not read.
    EXPECT_EQ(tree.Node(NodeAt("C:\\Many\\")).ChildCount, 0);
    EXPECT_TRUE(tree.Node(NodeAt("C:\\Many\\")).HasUnloaded);
    EXPECT_EQ(tree.Node(NodeAt("D:\\")).ChildCount, 0);
    EXPECT_TRUE(messages.empty());

    // A second BrowseFolders rebuilds the tree from scratch.
    tree.BrowseFolders("D:\\data", true);
    EXPECT_EQ(reported.back(), "D:\\data\\");
    EXPECT_EQ(NodeAt("C:\\A\\"), -1);
}

TEST_F(TreeNavigationTest, BrowseToPathEndsAtTheDeepestFolderThatExists)
{
    struct Case {
        const char* path;
        const char* reached;
    } cases[] = {
        {"C:\\A\\Nosuch\\Below", "C:\\A\\"},
        {"C:\\A\\B\\C\\D\\E\\", "C:\\A\\B\\C\\"},
        {"C:\\A\\Other", "C:\\A\\Other\\"},
        {"Q:\\Elsewhere", "Computer"},
        {"Computer", "Computer"},
        {"C:", "C:\\"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        Browse("Computer");
        tree.BrowseToPath(c.path, true, true);
        ASSERT_FALSE(reported.empty());
        EXPECT_EQ(reported.back(), c.reached);
        EXPECT_EQ(tree.NodePath(-1), c.reached);
    }
    EXPECT_TRUE(messages.empty());

    // Without select the path is loaded but nothing is opened above it or reported.
    Browse("Computer");
    tree.SetExpanded(0, TreeRedraw::Yes, false);
    tree.BrowseToPath("C:\\Zed\\z1", false, true);
    EXPECT_TRUE(reported.empty());
    EXPECT_EQ(tree.CurrentNode(), 0);
    EXPECT_GE(NodeAt("C:\\Zed\\z1\\"), 0);
    EXPECT_FALSE(tree.Node(0).Expanded);
}

TEST_F(TreeNavigationTest, BrowsingToADriveThatIsNotReadyEndsAtTheRoot)
{
    Browse("C:\\");
    fs::rename(dir.host("d"), dir.host("d-away"));
    tree.BrowseToPath("D:\\data", true, true);
    EXPECT_EQ(reported.back(), "Computer");
    EXPECT_TRUE(tree.Node(NodeAt("D:\\")).Unavailable);
    EXPECT_TRUE(messages.empty());
}

TEST_F(TreeNavigationTest, NothingHappensOutsideFolderMode)
{
    modBrowseTree::LoadTree(tree); // roots only, folder mode still off
    tree.BrowseToPath("C:\\A", true, true);
    tree.RefreshFolder("C:\\", true);
    EXPECT_EQ(tree.Node(NodeAt("C:\\")).ChildCount, 0);
    EXPECT_TRUE(reported.empty());
    tree.BrowseFolders("C:\\A", false);
    EXPECT_FALSE(tree.FolderMode());
    EXPECT_TRUE(reported.empty());
}

TEST_F(TreeNavigationTest, RefreshFolderReadsTheFolderAgainAndKeepsTheCurrentFolder)
{
    Browse("C:\\A\\B\\");
    dir.makeDir("c/A/New/inner");
    fs::remove_all(dir.host("c/A/Other"));

    // Refreshing another folder than the current one: its children are read again, the
    // current folder stays current and shown, nothing is reported.
    tree.RefreshFolder("C:\\A\\", true);
    const std::int32_t a = NodeAt("C:\\A\\");
    std::vector<std::string> children;
    for (std::int32_t i = 1; i <= tree.Node(a).ChildCount; ++i)
        children.push_back(tree.Node(tree.Node(a).Children[static_cast<std::size_t>(i)]).Text);
    tree.Redraw();
    std::sort(children.begin(), children.end());
    EXPECT_EQ(children, (std::vector<std::string>{"B", "New"}));
    EXPECT_TRUE(tree.Node(NodeAt("C:\\A\\New\\")).HasUnloaded);
    EXPECT_EQ(tree.NodePath(-1), "C:\\A\\B\\");
    EXPECT_TRUE(tree.IsNodeShown(tree.CurrentNode()));
    EXPECT_TRUE(tree.Node(tree.CurrentNode()).Expanded); // re-walked with its open state
    EXPECT_TRUE(reported.empty());

    // A folder that is not in the tree as a whole changes nothing, nor does the root, whose
    // drives only a reload reads again.
    const std::int32_t count = tree.NodeCount();
    tree.RefreshFolder("C:\\A\\Nosuch\\", true);
    tree.RefreshFolder("Computer", true);
    EXPECT_EQ(tree.NodeCount(), count);
    EXPECT_TRUE(messages.empty());
}

TEST_F(TreeNavigationTest, RefreshingAnAncestorKeepsAClosedCurrentFolderShown)
{
    Browse("C:\\A\\B\\C\\");
    Press(Qt::Key_Left); // to B
    Press(Qt::Key_Left); // B closes
    Press(Qt::Key_Left); // to A
    Press(Qt::Key_Down); // B again, closed
    ASSERT_EQ(tree.NodePath(-1), "C:\\A\\B\\");
    ASSERT_FALSE(tree.Node(tree.CurrentNode()).Expanded);
    reported.clear();

    tree.RefreshFolder("C:\\", true);
    EXPECT_EQ(tree.NodePath(-1), "C:\\A\\B\\");
    EXPECT_TRUE(tree.IsNodeShown(tree.CurrentNode()));
    EXPECT_FALSE(tree.Node(tree.CurrentNode()).Expanded);
    Press(Qt::Key_Down); // the keys go on from the row the current folder is shown in
    EXPECT_EQ(reported, (std::vector<std::string>{"C:\\A\\Other\\"}));
}

TEST_F(TreeNavigationTest, ParentFolderPathAndSelectNodeByPathOrKey)
{
    Browse("C:\\A\\B\\C\\");
    struct Case {
        const char* path;
        const char* parent;
    } cases[] = {
        {"C:\\A\\B\\C\\", "C:\\A\\B\\"},
        {"C:\\A\\", "C:\\"},
        {"C:\\", "Computer"},
        {"Computer", "C:\\A\\B\\C\\"}, // the root has no parent: the current folder
    };
    for (const Case& c : cases)
        EXPECT_EQ(tree.ParentFolderPath(c.path), c.parent) << c.path;

    tree.SelectNode(true, "c:\\a\\");
    EXPECT_EQ(reported.back(), "C:\\A\\");
    tree.SelectNode(false, "D:\\");
    EXPECT_EQ(reported.back(), "D:\\");
    tree.SelectNode(false, "Computer");
    EXPECT_EQ(reported.back(), "Computer");
}

// One case: browse to start, press the keys, then the current folder, whether the last key
// reported it (opening and closing in place report nothing) and the current node's open state.
enum class Reports { No, Yes };
struct KeyCase {
    const char* name;
    const char* start;
    std::vector<int> keys;
    const char* current;
    Reports reports;
    std::optional<bool> expanded;
};

TEST_F(TreeNavigationTest, KeyTableAtTheEdges)
{
    SetRows(5);
    // After browsing to C:\A\B\ the rows are: Computer, C:, A, B, C, Other, Many, Zed, D:; a
    // page is five rows.
    const KeyCase cases[] = {
        {"Down on the last row stays", "D:\\data\\", {Qt::Key_Down}, "D:\\data\\", Reports::Yes, {}},
        {"Up on row 0 stays", "Computer", {Qt::Key_Up}, "Computer", Reports::Yes, {}},
        {"Down and Up move a row",
         "C:\\A\\B\\",
         {Qt::Key_Down, Qt::Key_Down, Qt::Key_Up},
         "C:\\A\\B\\C\\",
         Reports::Yes,
         {}},
        {"Left on a closed folder goes to its parent",
         "C:\\A\\B\\",
         {Qt::Key_Down, Qt::Key_Down, Qt::Key_Left},
         "C:\\A\\",
         Reports::Yes,
         {}},
        {"Left on an open folder closes it", "C:\\A\\B\\", {Qt::Key_Left}, "C:\\A\\B\\", Reports::No, false},
        {"Left on an open folder without children goes up",
         "C:\\A\\B\\C\\",
         {Qt::Key_Left},
         "C:\\A\\B\\",
         Reports::Yes,
         {}},
        {"Left on the closed root selects row 0",
         "Computer",
         {Qt::Key_Left, Qt::Key_Left},
         "Computer",
         Reports::Yes,
         false},
        {"Right opens a closed folder, loading it",
         "C:\\",
         {Qt::Key_Down, Qt::Key_Right},
         "C:\\A\\",
         Reports::No,
         true},
        {"Right on an open folder goes to its first child",
         "C:\\",
         {Qt::Key_Down, Qt::Key_Right, Qt::Key_Right},
         "C:\\A\\B\\",
         Reports::Yes,
         {}},
        {"Right on an open folder without children stays",
         "C:\\A\\B\\C\\",
         {Qt::Key_Right},
         "C:\\A\\B\\C\\",
         Reports::Yes,
         true},
        {"Enter toggles", "C:\\A\\B\\", {Qt::Key_Return}, "C:\\A\\B\\", Reports::No, false},
        {"Home", "C:\\A\\B\\", {Qt::Key_Home}, "Computer", Reports::Yes, {}},
        {"End", "C:\\A\\B\\", {Qt::Key_End}, "D:\\", Reports::Yes, {}},
        {"Page Down moves a page less one",
         "C:\\A\\B\\",
         {Qt::Key_Home, Qt::Key_PageDown},
         "C:\\A\\B\\C\\",
         Reports::Yes,
         {}},
        {"Page Down near the end stops at the last row",
         "C:\\A\\B\\",
         {Qt::Key_End, Qt::Key_Up, Qt::Key_PageDown},
         "D:\\",
         Reports::Yes,
         {}},
        {"Page Up moves a page less one",
         "C:\\A\\B\\",
         {Qt::Key_End, Qt::Key_PageUp},
         "C:\\A\\B\\C\\",
         Reports::Yes,
         {}},
        {"Page Up near the start stops at row 0", "C:\\A\\B\\", {Qt::Key_PageUp}, "Computer", Reports::Yes, {}},
        {"Other keys do nothing", "C:\\A\\B\\", {Qt::Key_X, Qt::Key_F2}, "C:\\A\\B\\", Reports::No, {}},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        Browse(c.start);
        for (int key : c.keys) {
            reported.clear();
            Press(key);
        }
        EXPECT_EQ(tree.NodePath(-1), c.current);
        if (c.reports == Reports::Yes) {
            EXPECT_EQ(reported, (std::vector<std::string>{c.current}));
        } else {
            EXPECT_TRUE(reported.empty());
        }
        if (c.expanded) {
            EXPECT_EQ(tree.Node(tree.CurrentNode()).Expanded, *c.expanded);
        }
        EXPECT_FALSE(tree.KeyHeld());
    }
    EXPECT_TRUE(messages.empty());
}

TEST_F(TreeNavigationTest, KeyHeldFromKeyDownToReleaseAndTheHostMayDiscardKeys)
{
    Browse("C:\\A\\B\\");
    std::vector<bool> heldWhenReported;
    tree.Events().FolderSelected = [&](const std::string&) { heldWhenReported.push_back(tree.KeyHeld()); };
    Key(Qt::Key_Down);
    Key(Qt::Key_Down, QEvent::KeyRelease, true); // auto-repeat: the key is still down
    Key(Qt::Key_Down, QEvent::KeyPress, true);
    EXPECT_TRUE(tree.KeyHeld());
    Key(Qt::Key_Down, QEvent::KeyRelease);
    EXPECT_FALSE(tree.KeyHeld());
    EXPECT_EQ(heldWhenReported, (std::vector<bool>{true, true}));
    EXPECT_EQ(tree.NodePath(-1), "C:\\A\\Other\\");

    // The host sees each key first, with its virtual code, and can discard it.
    std::vector<int> codes;
    tree.Events().KeyDown = [&](int code, int) {
        codes.push_back(code);
        return false;
    };
    Press(Qt::Key_Up);
    Press(Qt::Key_PageDown);
    EXPECT_EQ(codes, (std::vector<int>{38, 34}));
    EXPECT_EQ(tree.NodePath(-1), "C:\\A\\Other\\");
}

TEST_F(TreeNavigationTest, MouseBoxesCaptionsAndTheSpaceBesideThem)
{
    Browse("C:\\");
    const std::int32_t a = NodeAt("C:\\A\\");
    const std::int32_t zed = NodeAt("C:\\Zed\\");

    // A click right of a caption selects nothing and reports the current folder again; a right
    // click there asks for the menu without a full hit.
    const NodeGeometry g = tree.GeometryOf(a);
    Click(Qt::LeftButton, g.caption.right + 12, g.y0 + 5);
    EXPECT_EQ(reported, (std::vector<std::string>{"C:\\"}));
    Click(Qt::RightButton, g.caption.right + 12, g.y0 + 5);
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_FALSE(popups[0].fullHit);
    EXPECT_EQ(popups[0].x, g.caption.right + 12);
    EXPECT_EQ(tree.NodePath(-1), "C:\\");

    // A right click on a caption makes that folder current first, then asks with a full hit.
    auto [zx, zy] = CaptionPoint(zed);
    Click(Qt::RightButton, zx, zy);
    EXPECT_EQ(reported.back(), "C:\\Zed\\");
    ASSERT_EQ(popups.size(), 2u);
    EXPECT_TRUE(popups[1].fullHit);

    // The plus box opens without selecting; the far left of the root's row hits no box.
    auto [bx, by] = BoxPoint(a);
    Click(Qt::LeftButton, bx, by);
    EXPECT_TRUE(tree.Node(a).Expanded);
    EXPECT_EQ(tree.NodePath(-1), "C:\\Zed\\");
    EXPECT_EQ(tree.PlusMinusHitTest(1, kRowHeight / 2), -1);

    // A double click on a caption toggles the folder after the first click selected it.
    auto [ax, ay] = CaptionPoint(a);
    Click(Qt::LeftButton, ax, ay);
    Mouse(QEvent::MouseButtonDblClick, Qt::LeftButton, ax, ay);
    EXPECT_EQ(tree.NodePath(-1), "C:\\A\\");
    EXPECT_FALSE(tree.Node(a).Expanded);
}

TEST_F(TreeNavigationTest, OpeningAFolderNearTheBottomScrollsItsSubtreeIntoView)
{
    SetRows(5);
    // Rows: Computer, C:, A, Many, Zed, D: - one more than the view holds.
    Browse("C:\\");
    ASSERT_TRUE(tree.VerticalBarShown());
    ASSERT_EQ(tree.View().rowsPerPage, 5);
    ASSERT_EQ(tree.View().topRow, 0);

    // Two subfolders: the last one comes to the last full row.
    const std::int32_t zed = NodeAt("C:\\Zed\\");
    auto [zx, zy] = BoxPoint(zed);
    Click(Qt::LeftButton, zx, zy);
    const std::int32_t z2 = NodeAt("C:\\Zed\\z2\\");
    ASSERT_GE(z2, 0);
    EXPECT_EQ(tree.NodeRow(z2) - tree.View().topRow, 4);
    EXPECT_EQ(tree.View().topRow, 2);

    // Thirty subfolders: the folder stops at the top row.
    tree.SelectNode(0);
    const std::int32_t many = NodeAt("C:\\Many\\");
    tree.EnsureRowVisible(many);
    auto [mx, my] = BoxPoint(many);
    Click(Qt::LeftButton, mx, my);
    EXPECT_EQ(tree.Node(many).ChildCount, 30);
    EXPECT_EQ(tree.View().topRow, tree.NodeRow(many));

    // A folder already in the top row does not scroll.
    const std::int32_t top = tree.View().topRow;
    tree.EnsureExpandedVisible(many);
    EXPECT_EQ(tree.View().topRow, top);
}

TEST_F(TreeNavigationTest, MovingTheCurrentNodeOutOfViewScrollsToIt)
{
    SetRows(5);
    Browse("C:\\Many\\");
    // Browsing put Many in the top row; End goes to the last row at the bottom of the view.
    Press(Qt::Key_End);
    EXPECT_EQ(tree.NodePath(-1), "D:\\");
    EXPECT_EQ(tree.NodeRow(tree.CurrentNode()) - tree.View().topRow, 4);
    Press(Qt::Key_Home);
    EXPECT_EQ(tree.View().topRow, 0);
}

} // namespace
