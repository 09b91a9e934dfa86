// The tree as a drop target, driven with Qt's drag events sent to its real surface over drives on
// temporary folders: the operation a drop would mean over each kind of folder, the provisional
// current node that reports nothing, the scroll zones, leaving, the edge pixels and the drop
// that hands the data on and returns to the folder of the start.
#include "treectl/CKivTree.h"
#include "treectl/TreeSetup.h"
#include "treemodel/modBrowseTree.h"

#include "platform/Drives.h"
#include "platform/MessageBox.h"
#include "support/TempDir.h"
#include "widgets/DrawSurface.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using testsupport::ScopedEnv;
using testsupport::TempDir;

namespace {

constexpr int kRowHeight = 16;
constexpr int kWidth = 300;
constexpr int kRows = 12;

// C: A/B, A/Other, Many/f00..f29, Zed; D: data. The surface shows 12 full rows.
class TreeDropTest : public ::testing::Test {
protected:
    TempDir dir;
    std::unique_ptr<ScopedEnv> drives, configHome;
    platform::MessagePresenter previous;
    widgets::DrawSurface surface;
    widgets::DrawSurface scratch;
    CKivTree tree;
    QMimeData data;
    std::vector<std::string> reported;
    struct Dropped {
        std::string folder;
        const QMimeData* data;
        int op;
    };
    std::vector<Dropped> drops;
    std::vector<std::string> messages;

    void SetUp() override
    {
        dir.makeDir("c/A/B");
        dir.makeDir("c/A/Other");
        for (int i = 0; i < 30; ++i)
            dir.makeDir("c/Many/f" + std::string(i < 10 ? "0" : "") + std::to_string(i));
        dir.makeDir("c/Zed");
        dir.makeDir("d/data");
        drives = std::make_unique<ScopedEnv>("VEXLOR_DRIVES",
                                             "C:=" + dir.host("c") + ":fixed;D:=" + dir.host("d") + ":fixed");
        configHome = std::make_unique<ScopedEnv>("XDG_CONFIG_HOME", dir.host("config"));
        platform::ReloadDriveMap();
        previous = platform::SetMessagePresenter([this](const platform::MessageBoxRequest& r) {
            messages.push_back(r.text);
            return static_cast<int>(platform::IDOK);
        });
        const int height = kRows * kRowHeight + 4;
        surface.SetBufferSize(kWidth, height);
        surface.resize(kWidth, height);
        surface.setAcceptDrops(true); // as the host puts it at start-up
        TreeSetup setup;
        setup.picTree = &surface;
        setup.scrollTreeX = new QScrollBar(Qt::Horizontal, &surface);
        setup.scrollTreeY = new QScrollBar(Qt::Vertical, &surface);
        setup.picImageListTree = &scratch;
        setup.width = kWidth;
        SetUpTree(tree, setup);
        tree.Move(std::nullopt, std::nullopt, std::nullopt, height, TreeRedraw::Yes);
        tree.Events().FolderSelected = [this](const std::string& folder) { reported.push_back(folder); };
        tree.Events().Drop = [this](const std::string& folder, const QMimeData* d, int op) {
            drops.push_back({folder, d, op});
        };
        modBrowseTree::BindTree(tree);
        data.setText("anything: the tree does not look at the data");
    }
    void TearDown() override
    {
        modBrowseTree::ReleaseTree();
        platform::SetMessagePresenter(previous);
        drives.reset();
        platform::ReloadDriveMap();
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
    // The surface point in the middle of a shown node's row.
    QPoint RowPoint(std::int32_t node) const
    {
        return {60, (tree.NodeRow(node) - tree.View().topRow) * kRowHeight + kRowHeight / 2};
    }
    // Qt follows every enter with a move at the same point.
    bool Enter(QPoint at, Qt::MouseButtons buttons = Qt::LeftButton)
    {
        QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &data, buttons, Qt::NoModifier);
        QApplication::sendEvent(&surface, &enter);
        return enter.isAccepted() && Over(at, buttons);
    }
    bool Over(QPoint at, Qt::MouseButtons buttons = Qt::LeftButton)
    {
        QDragMoveEvent move(at, Qt::CopyAction | Qt::MoveAction, &data, buttons, Qt::NoModifier);
        QApplication::sendEvent(&surface, &move);
        // The tree copies or moves itself; the source is never told to remove its files.
        return move.isAccepted() && move.dropAction() == Qt::CopyAction;
    }
    void Leave()
    {
        QDragLeaveEvent leave;
        QApplication::sendEvent(&surface, &leave);
    }
    void Drop(QPoint at)
    {
        QDropEvent drop(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&surface, &drop);
        EXPECT_EQ(drop.dropAction(), Qt::CopyAction);
    }
};

TEST_F(TreeDropTest, TheOperationFollowsTheFolderUnderThePointerAndTheButton)
{
    Browse("C:\\A");
    const std::int32_t a = NodeAt("C:\\A\\");
    ASSERT_EQ(tree.DropOp(), -1);
    ASSERT_TRUE(Enter(RowPoint(a)));
    EXPECT_TRUE(tree.Dragging());
    EXPECT_EQ(tree.DragStartNode(), a);
    const struct {
        const char* folder;
        Qt::MouseButtons buttons;
        int op;
    } cases[] = {
        {"C:\\Zed\\", Qt::LeftButton, 1},                               // the same drive moves
        {"C:\\A\\B\\", Qt::LeftButton, 1}, {"D:\\", Qt::LeftButton, 0}, // another drive copies
        {"C:\\A\\", Qt::LeftButton, 3},                                 // the folder the drag started from
        {"Computer", Qt::LeftButton, 3},                                // the root holds no files
        {"C:\\Zed\\", Qt::RightButton, 2},                              // the right button always asks
        {"C:\\A\\", Qt::RightButton, 2},   {"Computer", Qt::RightButton, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder);
        const std::int32_t node = c.folder == std::string("Computer") ? 0 : NodeAt(c.folder);
        ASSERT_GE(node, 0);
        ASSERT_TRUE(Over(RowPoint(node), c.buttons));
        EXPECT_EQ(tree.CurrentNode(), node);
        EXPECT_EQ(tree.DropOp(), c.op);
    }
    // The provisional current node is no folder choice: nothing was reported, and the drive of
    // D: was not tested on the way.
    EXPECT_TRUE(reported.empty());
    EXPECT_EQ(tree.DragStartNode(), a);
    EXPECT_TRUE(messages.empty());
}

TEST_F(TreeDropTest, RestingInAZoneScrollsOnEveryNotificationUntilTheEnd)
{
    Browse("C:\\Many");
    ASSERT_GT(tree.RowCount(), 30);
    QScrollBar& bar = *tree.VerticalBar();
    bar.setValue(10);
    ASSERT_EQ(tree.View().topRow, 10);
    const QPoint top(60, 4);
    ASSERT_TRUE(Enter(top));
    EXPECT_EQ(tree.DragScrollDirection(), -1);
    // The row above the view becomes current and is scrolled into view.
    std::vector<std::int32_t> tops{tree.View().topRow};
    EXPECT_LT(tops.back(), 10);
    EXPECT_EQ(tree.NodeRow(tree.CurrentNode()), tops.back() + 1);
    EXPECT_TRUE(tree.DragRepeatActive()) << "the desktop sends nothing while the pointer rests";
    while (tree.View().topRow > 0 && tops.size() < 20) {
        if (tops.size() % 2)
            Over(top);
        else
            tree.RepeatDragOver(); // what the repeat does while the pointer rests
        ASSERT_LT(tree.View().topRow, tops.back()) << "every notification scrolls further";
        tops.push_back(tree.View().topRow);
    }
    ASSERT_EQ(tree.View().topRow, 0);
    // At the top the first row becomes current and nothing scrolls any more.
    Over(top);
    EXPECT_EQ(tree.CurrentNode(), 0);
    EXPECT_EQ(tree.View().topRow, 0);
    EXPECT_EQ(tree.DragScrollDirection(), 0);

    // The bottom row scrolls down; the middle stops the repeat.
    const QPoint bottom(60, kRows * kRowHeight - 7);
    Over(bottom);
    EXPECT_EQ(tree.DragScrollDirection(), 1);
    EXPECT_GT(tree.View().topRow, 0);
    EXPECT_TRUE(tree.DragRepeatActive());
    Over(QPoint(60, 5 * kRowHeight + 8));
    EXPECT_EQ(tree.DragScrollDirection(), 0);
    EXPECT_FALSE(tree.DragRepeatActive());
    EXPECT_TRUE(reported.empty());
}

TEST_F(TreeDropTest, LeavingMakesTheFolderOfTheStartCurrentAndReportsIt)
{
    Browse("C:\\A");
    const std::int32_t a = NodeAt("C:\\A\\");
    ASSERT_TRUE(Enter(RowPoint(a)));
    Over(RowPoint(NodeAt("C:\\Zed\\")));
    Over(QPoint(60, 4)); // in the top zone: the repeat runs
    Leave();
    EXPECT_EQ(tree.CurrentNode(), a);
    EXPECT_EQ(reported, std::vector<std::string>{"C:\\A\\"});
    EXPECT_FALSE(tree.Dragging());
    EXPECT_EQ(tree.DropOp(), -1);
    EXPECT_EQ(tree.DragScrollDirection(), 0);
    EXPECT_FALSE(tree.DragRepeatActive());

    // Passing over the start folder only: it is still current, nothing to report.
    reported.clear();
    ASSERT_TRUE(Enter(RowPoint(a)));
    Leave();
    EXPECT_EQ(tree.CurrentNode(), a);
    EXPECT_TRUE(reported.empty());
}

TEST_F(TreeDropTest, ADropHandsOnTheFolderDataAndOperationThenReturnsToTheStart)
{
    Browse("C:\\A");
    // The host's operation changes the folder the drag came from and reads its drive again,
    // which leaves that folder's node unloaded.
    tree.Events().Drop = [this](const std::string& folder, const QMimeData* d, int op) {
        drops.push_back({folder, d, op});
        dir.makeDir("c/A/Arrived");
        tree.RefreshFolder("C:\\", false);
    };
    const struct {
        const char* folder;
        int op;
    } cases[] = {{"C:\\Zed\\", 1}, {"D:\\", 0}, {"C:\\A\\", 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder);
        drops.clear();
        ASSERT_TRUE(Enter(RowPoint(tree.CurrentNode())));
        const QPoint at = RowPoint(NodeAt(c.folder));
        Over(at);
        Drop(at);
        ASSERT_EQ(drops.size(), 1u);
        EXPECT_EQ(drops[0].folder, c.folder);
        EXPECT_EQ(drops[0].data, &data); // the data object as it came
        EXPECT_EQ(drops[0].op, c.op);    // a refused drop is raised all the same
        EXPECT_EQ(tree.NodePath(-1), "C:\\A\\");
        EXPECT_FALSE(tree.Dragging());
        EXPECT_EQ(tree.DropOp(), -1);
    }
    // Back without a report, the start folder loaded again with what arrived in it.
    EXPECT_EQ(tree.CurrentNode(), NodeAt("C:\\A\\"));
    EXPECT_TRUE(tree.IsNodeShown(tree.CurrentNode()));
    EXPECT_GE(NodeAt("C:\\A\\Arrived\\"), 0);
    EXPECT_TRUE(reported.empty());
}

TEST_F(TreeDropTest, TheLastThreePixelsMoveNothingButTheOperationIsDecidedAgain)
{
    Browse("C:\\A");
    const std::int32_t a = NodeAt("C:\\A\\");
    const std::int32_t zed = NodeAt("C:\\Zed\\");
    ASSERT_TRUE(Enter(RowPoint(a)));
    ASSERT_EQ(tree.DropOp(), 3);
    const int zedY = RowPoint(zed).y();
    const struct {
        const char* name;
        QPoint at;
        Qt::MouseButtons buttons;
        int op;
    } cases[] = {
        {"right edge", {kWidth - 3, zedY}, Qt::LeftButton, 3},
        {"right edge, right button", {kWidth - 1, zedY}, Qt::RightButton, 2},
        {"bottom edge", {60, kRows * kRowHeight + 4 - 3}, Qt::LeftButton, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int top = tree.View().topRow;
        Over(c.at, c.buttons);
        EXPECT_EQ(tree.CurrentNode(), a);
        EXPECT_EQ(tree.View().topRow, top);
        EXPECT_EQ(tree.DropOp(), c.op);
    }
    // One pixel further in, the row under the pointer counts.
    Over(QPoint(kWidth - 4, zedY));
    EXPECT_EQ(tree.CurrentNode(), zed);
    EXPECT_EQ(tree.DropOp(), 1);
}

} // namespace
