// CKivTree painting, rendered into the surface's back buffer offscreen.
#include "treectl/CKivTree.h"
#include "treectl/TreeSetup.h"

#include "widgets/DrawSurface.h"

#include <QScrollBar>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using platform::Colour;
using SysColourIndex = platform::SysColour;

namespace {

constexpr Colour kWhite = 0x00FFFFFF;
// Colour keeps red in the lowest byte, so 0x000000FF is the same red that qRgb(255, 0, 0) puts
// into the test icon.
constexpr Colour kRed = 0x000000FF;

// Members are destroyed in reverse order: the tree goes first, while the surfaces and scroll bars
// it was set up with still exist. The bars are children of surface, which deletes them.
struct PaintedTree {
    widgets::DrawSurface surface;
    widgets::DrawSurface scratch;
    QScrollBar* horizontal;
    QScrollBar* vertical;
    CKivTree tree;
    // These stay -1 until AddStandardNodes runs; a test that adds its own nodes must not use them.
    std::int32_t root = -1, drive = -1, open = -1, closed = -1, leaf = -1;

    PaintedTree(int width, int height)
    {
        surface.SetBufferSize(width, height);
        horizontal = new QScrollBar(Qt::Horizontal, &surface);
        vertical = new QScrollBar(Qt::Vertical, &surface);
        TreeSetup setup;
        setup.picTree = &surface;
        setup.scrollTreeX = horizontal;
        setup.scrollTreeY = vertical;
        setup.picImageListTree = &scratch;
        setup.backColour = kWhite;
        setup.width = width;
        SetUpTree(tree, setup);
        // A solid red icon lets a test tell icon pixels from white background by one colour. Both
        // keys hold the same picture, so the result does not depend on which of the two is drawn.
        QImage red(16, 16, QImage::Format_RGB32);
        red.fill(qRgb(255, 0, 0));
        tree.AddImage("red", &red, 0);
        tree.AddImage("red*", &red, 0);
    }
    // Computer / Local Disk (C:) / {Open / Leaf, Unloaded (plus box, no children)}
    void AddStandardNodes()
    {
        // Each call returns the node number that the next level passes as its parent; 0 makes a
        // top node. The rows read Computer, Local Disk, Open, Leaf, Unloaded, so Leaf stands
        // between the two children of the drive.
        root = tree.AddNode(0, "Computer", "Computer", "red", "red");
        drive = tree.AddNode(root, "C:\\", "Local Disk (C:)", "red", "red");
        open = tree.AddNode(drive, "", "Open", "red", "");
        leaf = tree.AddNode(open, "", "Leaf", "red", "");
        closed = tree.AddNode(drive, "", "Unloaded", "red", "");
        tree.SetHasUnloaded(closed, true);
        // Unloaded is left out and so keeps its plus box. Nothing is painted here: a test changes
        // style or colours first if it needs to, then calls Redraw.
        for (std::int32_t n : {root, drive, open})
            tree.SetExpanded(n, TreeRedraw::No, true);
    }
    Colour At(int x, int y) const { return surface.GetPixel(x, y); }
    Colour Highlight() const { return platform::GetSysColor(platform::COLOR_HIGHLIGHT); }
    Colour Face() const { return platform::GetSysColor(platform::COLOR_BTNFACE); }
    Colour Line() const { return platform::GetSysColor(platform::COLOR_BTNSHADOW); }
    Colour Fore() const { return platform::GetSysColor(platform::COLOR_WINDOWTEXT); }
};

TEST(TreePaint, MetricsAtStandardDensity)
{
    PaintedTree t(200, 160);
    const TreeMetrics& m = t.tree.Metrics();
    // Row height and text offset depend on the screen density, so they are checked only at 96 dpi.
    // The ForDpi(120) checks below name their density and hold on any screen.
    if (platform::ScreenDpiX() == 96) {
        EXPECT_EQ(m.rowHeight, 16);
        EXPECT_EQ(m.textOffset, 1);
    }
    EXPECT_EQ(m.indent, 19);
    EXPECT_EQ(m.boxSize, 9);
    EXPECT_EQ(TreeMetrics::ForDpi(120).rowHeight, 18);
    EXPECT_EQ(TreeMetrics::ForDpi(120).textOffset, 0);
}

TEST(TreePaint, CurrentCaptionIsHighlightedOnlyWithFocus)
{
    PaintedTree t(200, 160);
    t.AddStandardNodes();
    t.tree.Redraw();
    // SelectRow takes a row, not a node number, hence the detour through NodeRow.
    t.tree.SelectRow(t.tree.NodeRow(t.open));
    widgets::Rect box = t.tree.GeometryOf(t.open).caption;
    widgets::Rect other = t.tree.GeometryOf(t.closed).caption;
    ASSERT_FALSE(box.isEmpty());

    // Without focus: the whole box in the face colour, no focus dots on its outline.
    EXPECT_EQ(t.At(box.left + 1, box.top + 1), t.Face());
    EXPECT_EQ(t.At(box.left, box.top), t.Face());
    EXPECT_EQ(t.At(box.left + 1, box.top), t.Face());
    // The right edge is exclusive: box.right is the first column outside the caption box.
    EXPECT_EQ(t.At(box.right, box.top + 1), kWhite); // nothing right of the box
    EXPECT_EQ(t.At(other.left + 1, other.top + 1), kWhite);

    // With focus: the highlight colour, and a dotted focus rectangle on the outline.
    t.tree.SetFocused(true);
    EXPECT_EQ(t.At(box.left + 1, box.top + 1), t.Highlight());
    // Counts the top edge pixels that are not in the highlight colour. Every second pixel should
    // be a dot, so a box 30 wide gives about 15 and passes with 14 to 16; the margin covers odd
    // widths and either starting pixel.
    int dotted = 0;
    for (int x = box.left; x < box.right; ++x)
        dotted += t.At(x, box.top) != t.Highlight();
    EXPECT_GE(dotted, box.width() / 2 - 1);
    EXPECT_LE(dotted, box.width() / 2 + 1);
    EXPECT_EQ(t.At(box.right, box.top + 1), kWhite);
    EXPECT_EQ(t.At(other.left + 1, other.top + 1), kWhite);

    t.tree.SetFocused(false);
    EXPECT_EQ(t.At(box.left + 1, box.top), t.Face());
}

// A stored "TreeBackColor" may be a system colour reference; the tree paints its colour.
TEST(TreePaint, BackColourReferencesPaintTheSystemColour)
{
    // The high bit marks a reference and the low byte is the system colour index: 0x8000000F is
    // index 15, COLOR_BTNFACE. Painted as a plain colour, the same value would come out as a dark
    // red.
    const struct {
        Colour stored;
        SysColourIndex index;
    } cases[] = {
        {0x80000005u, platform::COLOR_WINDOW},
        {0x8000000Fu, platform::COLOR_BTNFACE},
        {0x80000018u, platform::COLOR_INFOBK},
    };
    for (const auto& c : cases) {
        PaintedTree t(200, 160);
        t.AddStandardNodes();
        t.tree.SetBackColor(c.stored);
        t.tree.Redraw();
        // Five rows of 16 end at y 80, so this point lies in the empty area below them. The second
        // check reads beside a caption, because row backgrounds must use the resolved colour too.
        EXPECT_EQ(t.At(180, 150), platform::GetSysColor(c.index)) << std::hex << c.stored;
        const widgets::Rect box = t.tree.GeometryOf(t.leaf).caption;
        EXPECT_EQ(t.At(box.right + 2, box.top + 2), platform::GetSysColor(c.index)) << std::hex << c.stored;
    }
}

TEST(TreePaint, PlusAndMinusBoxPixels)
{
    PaintedTree t(200, 160);
    t.AddStandardNodes();
    t.tree.Redraw();
    struct Case {
        std::int32_t node;
        bool minus;
    } cases[] = {{t.open, true}, {t.closed, false}, {t.drive, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(t.tree.Node(c.node).Text);
        widgets::Rect b = t.tree.GeometryOf(c.node).plusMinus;
        ASSERT_EQ(b.width(), 9);
        ASSERT_EQ(b.height(), 9);
        int l = b.left, tp = b.top;
        // A box of 9 pixels has its frame at offsets 0 and 8 and its centre at 4. The horizontal
        // stroke covers offsets 2 to 6, which leaves one white pixel at 1 and 7 between sign and
        // frame.
        for (int i = 0; i <= 8; ++i) {
            EXPECT_EQ(t.At(l + i, tp), t.Line());
            EXPECT_EQ(t.At(l + i, tp + 8), t.Line());
            EXPECT_EQ(t.At(l, tp + i), t.Line());
            EXPECT_EQ(t.At(l + 8, tp + i), t.Line());
        }
        for (int x = l + 2; x <= l + 6; ++x)
            EXPECT_EQ(t.At(x, tp + 4), t.Fore());
        EXPECT_EQ(t.At(l + 1, tp + 4), kWhite);
        EXPECT_EQ(t.At(l + 7, tp + 4), kWhite);
        // Plus and minus share the centre pixel, so only the ends of the vertical stroke, at
        // offsets 2 and 6, tell them apart.
        Colour vertical = c.minus ? kWhite : t.Fore();
        EXPECT_EQ(t.At(l + 4, tp + 2), vertical);
        EXPECT_EQ(t.At(l + 4, tp + 6), vertical);
    }
    // A leaf without unloaded folders has no box.
    widgets::Rect none = t.tree.GeometryOf(t.leaf).plusMinus;
    EXPECT_NE(t.At(none.left, none.top), t.Line());
}

TEST(TreePaint, DottedLinesJoinChildrenToTheirParent)
{
    PaintedTree t(200, 160);
    t.AddStandardNodes();
    // The plus and minus boxes are left out of the style so that they cannot cover the dots being
    // checked.
    t.tree.SetStyle(TreeStyleLines | TreeStyleIcons);
    t.tree.Redraw();
    const TreeMetrics& m = t.tree.Metrics();
    NodeGeometry drive = t.tree.GeometryOf(t.drive);
    NodeGeometry closed = t.tree.GeometryOf(t.closed);
    // The line hangs from the middle of the drive's icon and runs from the bottom of its row to
    // the middle of its last child's row. With a base row height of 16 and a half row of 8, a
    // drive at y 16 and a last child at y 64 give y 32 to 72.
    int x = drive.x0 + m.halfIcon;
    int yStart = drive.y0 + m.baseRowHeight;
    int yEnd = closed.y0 + m.halfRow;
    // Dots fall on even distances from yStart. The connector loop below expects a dot at its own
    // first pixel, which is also (x, yEnd), so both hold only if yEnd - yStart is even, as with 72
    // - 32 = 40.
    for (int y = yStart; y <= yEnd; ++y)
        EXPECT_EQ(t.At(x, y), (y - yStart) % 2 == 0 ? t.Line() : kWhite) << "y " << y;
    // The pixel at yEnd + 1 would be a gap even in a line that ran on; yEnd + 2 is the first place
    // where an overlong line would show.
    EXPECT_EQ(t.At(x, yEnd + 2), kWhite); // stops at the last child's centre
    for (int dx = 0; dx < m.connectorLength; ++dx)
        EXPECT_EQ(t.At(x + dx, yEnd), dx % 2 == 0 ? t.Line() : kWhite) << "dx " << dx;

    // A folder with unloaded subfolders and no children has no line below it.
    int closedLineX = closed.x0 + m.halfIcon;
    // This is where the first dot of a line below the folder would be, so a line started by
    // mistake cannot hide in a gap.
    EXPECT_EQ(t.At(closedLineX, closed.y0 + m.baseRowHeight), kWhite);
}

TEST(TreePaint, IconsOffMovesCaptionsButNotBoxesAndDropsTheOverlay)
{
    PaintedTree t(200, 160);
    t.AddStandardNodes();
    t.tree.SetUnavailable(t.drive, true);
    t.tree.Redraw();
    NodeGeometry on = t.tree.GeometryOf(t.drive);
    // The caption starts after the 16 pixel icon and a gap of 3.
    EXPECT_EQ(on.caption.left, on.x0 + 16 + 3);
    EXPECT_EQ(t.At(on.x0 + 2, on.y0 + 2), kRed);     // the icon
    EXPECT_EQ(t.At(on.x0 + 11, on.y0 + 11), kWhite); // the cross of the unavailable overlay
    widgets::Rect boxOn = t.tree.GeometryOf(t.open).plusMinus;

    t.tree.SetStyle(TreeStylePlusMinus | TreeStyleLines);
    t.tree.Redraw();
    NodeGeometry off = t.tree.GeometryOf(t.drive);
    EXPECT_EQ(off.caption.left, off.x0);
    // Boxes are placed independently of the icon style, so switching icons off must not move the
    // area that takes clicks.
    EXPECT_EQ(t.tree.GeometryOf(t.open).plusMinus, boxOn);
    // Covers the whole former icon area. The assertion stops at the first red pixel instead of
    // reporting up to 256 of them.
    for (int y = off.y0; y < off.y0 + 16; ++y)
        for (int x = off.x0; x < off.x0 + 16; ++x)
            ASSERT_NE(t.At(x, y), kRed) << x << "," << y;
    EXPECT_EQ(t.At(boxOn.left, boxOn.top), t.Line());
}

TEST(TreePaint, ScrollBarsAndTheCornerBetweenThem)
{
    PaintedTree t(160, 120); // 7 rows of 16
    std::int32_t root = t.tree.AddNode(0, "Computer", "Computer", "red", "red");
    t.tree.SetExpanded(root, TreeRedraw::No, true);
    std::int32_t drive = t.tree.AddNode(root, "C:\\", "Local Disk (C:)", "red", "red");
    t.tree.Redraw();
    EXPECT_TRUE(t.vertical->isHidden());
    EXPECT_TRUE(t.horizontal->isHidden());
    EXPECT_EQ(t.tree.View().topRow, 0);

    // The drive is still closed, so these nodes add no rows yet. Expanding it with TreeRedraw::Yes
    // brings the bars up to date at once: 22 rows less 7 on a page give a maximum of 15.
    for (int i = 0; i < 20; ++i)
        t.tree.AddNode(drive, "", "Folder " + std::to_string(i), "red", "");
    t.tree.SetExpanded(drive, TreeRedraw::Yes, true);
    EXPECT_FALSE(t.vertical->isHidden());
    EXPECT_TRUE(t.horizontal->isHidden());
    EXPECT_EQ(t.vertical->maximum(), t.tree.RowCount() - t.tree.View().rowsPerPage);

    // Scrolling to the end, then closing the drive: the top row follows the shrunken range.
    t.vertical->setValue(t.vertical->maximum());
    EXPECT_EQ(t.tree.View().topRow, t.vertical->maximum());
    // Only two rows remain after closing. A top row left at 15 would scroll both out of sight, so
    // it has to fall back to 0.
    t.tree.ToggleNode(drive);
    EXPECT_TRUE(t.vertical->isHidden());
    EXPECT_EQ(t.tree.View().topRow, 0);

    // A caption wider than the surface shows the horizontal bar; with the vertical one the
    // corner between them is filled with the face colour.
    t.tree.AddNode(drive, "", std::string(60, 'W'), "red", "");
    t.tree.SetExpanded(drive, TreeRedraw::Yes, true);
    EXPECT_FALSE(t.horizontal->isHidden());
    EXPECT_FALSE(t.vertical->isHidden());
    const TreeView& v = t.tree.View();
    // The horizontal bar takes height from the rows, and the integer division drops a row that
    // fits only in part.
    EXPECT_EQ(v.rowsPerPage, (120 - v.horizontalBarHeight) / 16);
    EXPECT_EQ(t.At(v.clientWidth - 2, v.clientHeight - 2), t.Face());
    EXPECT_EQ(t.At(v.clientWidth - v.verticalBarWidth, v.clientHeight - v.horizontalBarHeight), t.Face());
    // The vertical bar hides part of the client width, so its width is added to the scroll range.
    // Content 500 wide with a bar of 16 in a client width of 160 gives 356.
    EXPECT_EQ(t.horizontal->maximum(), v.widestContent + v.verticalBarWidth - v.clientWidth);
    EXPECT_EQ(t.horizontal->width(), v.clientWidth - v.verticalBarWidth);
}

TEST(TreeInput, ClicksHitBoxesAndCaptionsFromThePaintedGeometry)
{
    PaintedTree t(200, 160);
    t.AddStandardNodes();
    t.tree.Redraw();
    std::vector<std::string> selected;
    std::vector<bool> popups;
    t.tree.Events().FolderSelected = [&](const std::string& folder) { selected.push_back(folder); };
    t.tree.Events().QueryPopup = [&](bool fullHit, int, int) { popups.push_back(fullHit); };

    NodeGeometry open = t.tree.GeometryOf(t.open);
    // Offset 8 is the last pixel of the 9 pixel box and offset 9 the first outside it. The hit
    // test returns a row, or -1 for a miss.
    EXPECT_EQ(t.tree.PlusMinusHitTest(open.plusMinus.left + 8, open.plusMinus.top + 8), t.tree.NodeRow(t.open));
    EXPECT_EQ(t.tree.PlusMinusHitTest(open.plusMinus.left + 9, open.plusMinus.top), -1);
    EXPECT_EQ(t.tree.PlusMinusHitTest(0, t.tree.Metrics().halfRow), -1); // the root has no box

    // A click on the caption selects; a right click there asks for the folder's menu.
    t.tree.OnMouseDown(open.caption.left + 3, open.y0 + 5);
    t.tree.OnMouseUp(Qt::RightButton, open.caption.left + 3, open.y0 + 5);
    EXPECT_EQ(t.tree.CurrentNode(), t.open);
    // The node was added with an empty key, so its path is put together from the drive's key and
    // its own caption, with a closing backslash.
    EXPECT_EQ(selected.back(), "C:\\Open\\");
    EXPECT_TRUE(popups.back());

    // Right of the caption: nothing is hit, the current folder is reported again.
    t.tree.OnMouseDown(open.caption.right + 10, open.y0 + 5);
    t.tree.OnMouseUp(Qt::RightButton, open.caption.right + 10, open.y0 + 5);
    EXPECT_EQ(t.tree.CurrentNode(), t.open);
    // One report for each of the two presses: a press that misses the caption keeps the current
    // node but still reports its folder.
    EXPECT_EQ(selected.size(), 2u);
    EXPECT_FALSE(popups.back());

    // A click on the minus box closes the folder; a double click on the caption opens it again.
    t.tree.OnMouseDown(open.plusMinus.left + 4, open.plusMinus.top + 4);
    EXPECT_FALSE(t.tree.Node(t.open).Expanded);
    t.tree.OnMouseDown(open.caption.left + 3, open.y0 + 5);
    // OnDoubleClick takes no position; the press on the caption comes first, as in a real double
    // click.
    t.tree.OnDoubleClick();
    EXPECT_TRUE(t.tree.Node(t.open).Expanded);
}

} // namespace
