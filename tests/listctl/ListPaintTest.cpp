// The list painted into its surface's back buffer over real folders: header, background, name
// boxes and selection looks, the sort arrow, scrolling by moving pixels, the scroll bars and
// transparent icons.
#include "listctl/CKivList.h"

#include "listing/modBrowseList.h"
#include "platform/Desktop.h"
#include "platform/Drives.h"
#include "platform/ShellInfo.h"
#include "support/TempDir.h"
#include "widgets/DrawSurface.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <memory>
#include <string>

using platform::Colour;
using platform::GetSysColor;

namespace {

enum Col { Name = 0, Size = 1, Type = 2, Created = 3, Modified = 4, Accessed = 5, Attr = 6 };

class ListPaint : public ::testing::Test {
protected:
    ListPaint() : m_env("VEXLOR_DRIVES", "C:=/;T:=" + m_dir.path()) { platform::ReloadDriveMap(); }
    ~ListPaint() override { platform::ReloadDriveMap(); }

    // A surface of width x height with the Browse columns at the given widths.
    void build(int width, int height, std::initializer_list<int> widths = {120, 70, 90, 60, 60, 60, 40})
    {
        surface.SetBufferSize(width, height);
        list.SetLoader(&loader);
        list.SortFoldersApart(true);
        list.KeepSort(true);
        list.InitIcons(16, 16, true, -1);
        list.Attach(&surface, hbar, vbar, nullptr, edit);
        const char* titles[] = {"Name", "Size", "Type", "Created", "Modified", "Accessed", "Attr"};
        const char* formats[] = {"", "n10", "", "d", "d", "d", ""};
        list.ResetFieldMap();
        int f = 0;
        for (int w : widths) {
            list.AddColumn(titles[f], formats[f], w, f == Size, list.FieldMapEntry(f));
            ++f;
        }
    }
    void load(const std::string& folder = "T:\\")
    {
        int flags = RedrawHeader | RedrawLayout;
        ASSERT_TRUE(list.LoadJob(ListJob::Browse, folder, "*.*", AllDrives::No, flags));
    }
    void files(int count)
    {
        for (int i = 0; i < count; ++i)
            m_dir.writeFile("file" + std::to_string(100 + i) + ".txt", std::string(static_cast<std::size_t>(i), 'x'));
    }
    Colour pixel(int x, int y) const { return surface.GetPixel(x, y); }
    int positionOf(const std::string& name) const
    {
        for (int p = 0; p < list.RowCount(); ++p)
            if (list.Name(list.RowAt(p)) == name)
                return p;
        return -1;
    }

    testsupport::TempDir m_dir;
    testsupport::ScopedEnv m_env;
    modBrowseList::BrowseLoader loader;
    widgets::DrawSurface surface;
    QScrollBar* hbar = new QScrollBar(Qt::Horizontal, &surface);
    QScrollBar* vbar = new QScrollBar(Qt::Vertical, &surface);
    QLineEdit* edit = new QLineEdit(&surface);
    CKivList list;
    const Colour window = GetSysColor(platform::COLOR_WINDOW);
    const Colour face = GetSysColor(platform::COLOR_BTNFACE);
    const Colour highlight = GetSysColor(platform::COLOR_HIGHLIGHT);
    const Colour highlightText = GetSysColor(platform::COLOR_HIGHLIGHTTEXT);
};

TEST_F(ListPaint, EmptyListShowsHeaderAndBackgroundWithoutScrollBars)
{
    m_dir.makeDir("empty");
    build(600, 200);
    load("T:\\empty");
    ASSERT_EQ(list.RowCount(), 0);
    const int total = list.View().totalWidth;
    ASSERT_LT(total, 600);
    // Header band: button face inside the buttons, right of the last column too.
    EXPECT_EQ(pixel(total + 20, 8), face);
    EXPECT_EQ(pixel(list.Column(Name).right - 3, 8), face);
    // The band's last row before the edges is repainted too (a stale pixel there once stayed).
    const int bandLast = list.Metrics().headerHeight - 3;
    surface.SetPixel(total + 20, bandLast, 0x000000FF);
    list.Redraw(RedrawHeader);
    EXPECT_EQ(pixel(total + 20, bandLast), face);
    // Everything under the header is background.
    for (int y = list.Metrics().headerHeight; y < 200; y += 3)
        for (int x = 0; x < 600; x += 7)
            ASSERT_EQ(pixel(x, y), window) << x << "," << y;
    EXPECT_FALSE(list.View().hShown);
    EXPECT_FALSE(list.View().vShown);
    EXPECT_TRUE(hbar->isHidden());
    EXPECT_TRUE(vbar->isHidden());
}

TEST_F(ListPaint, SelectedNameShowsButtonFaceUnfocusedAndHighlightWithFocusRectangleFocused)
{
    files(3);
    m_dir.writeFile("a very long name that cannot fit into the name column at all.txt");
    build(600, 200);
    load();
    const int p = positionOf("file101.txt");
    ASSERT_GE(p, 0);
    list.SetSelected(list.RowAt(p), Selection::Set);
    list.SetCursor(p);
    list.Redraw(0);

    const ListRect box = list.NameRectAt(p);
    const ListColumn& c0 = list.Column(Name);
    // The box begins after the icon and is as wide as the name + 8.
    EXPECT_EQ(box.left, c0.left + 2 + 16);
    EXPECT_EQ(box.top, list.Metrics().headerHeight + p * 17);
    EXPECT_EQ(box.right, box.left + surface.TextWidth("file101.txt") + 8);
    EXPECT_EQ(pixel(box.right - 2, box.top + 1), face);
    EXPECT_EQ(pixel(box.right + 2, box.top + 1), window); // only the name, never the row
    EXPECT_EQ(pixel(box.left, box.top), face);            // no focus rectangle without focus

    list.OnFocusChanged(true);
    EXPECT_EQ(pixel(box.right - 2, box.top + 2), highlight);
    // The focus rectangle's dots show the highlight text colour on the highlight.
    int dots = 0;
    for (int x = box.left; x < box.right; ++x)
        dots += pixel(x, box.top) == highlightText;
    EXPECT_GT(dots, (box.right - box.left) / 3);
    EXPECT_EQ(pixel(box.right + 2, box.top + 1), window);

    // A name too long for its column is cut at the column's edge.
    const int longPos = positionOf("a very long name that cannot fit into the name column at all.txt");
    EXPECT_EQ(list.NameRectAt(longPos).right, c0.right);

    // Losing the focus brings the button face back.
    list.OnFocusChanged(false);
    EXPECT_EQ(pixel(box.right - 2, box.top + 2), face);
}

TEST_F(ListPaint, WithoutIconsTheNameStartsTwoPixelsIn)
{
    files(1);
    build(600, 200);
    list.StyleBits(StyleColumnDrag | StyleMultiSelect);
    load();
    EXPECT_EQ(list.NameRectAt(0).left, list.Column(Name).left + 2);
}

TEST_F(ListPaint, SortArrowSitsBesideTheTitle)
{
    files(2);
    build(700, 200, {120, 90, 90, 60, 60, 60, 30});
    load();
    struct Case {
        const char* what;
        int column;
        bool descending;
    } cases[] = {{"right-aligned Size", Size, false},
                 {"right-aligned Size, descending", Size, true},
                 {"left-aligned Type", Type, false},
                 {"narrow right-aligned Attr stays inside", Attr, false}};
    list.Column(Attr).rightAligned = true; // narrower than title + 20
    for (const Case& c : cases) {
        list.SortColumn(c.column | (c.descending ? kSortDescending : 0));
        list.Redraw(RedrawHeader);
        const ListColumn& col = list.Column(c.column);
        const ListRect t = col.textRect;
        const int title = surface.TextWidth(col.title);
        const int x = col.rightAligned ? std::max(t.right - title - 20, t.left)
                                       : std::min(title + t.left + 16, t.right - 10);
        const int y = t.bottom - 12;
        const int narrowY = c.descending ? y + 6 : y;
        const int wideY = c.descending ? y : y + 6;
        EXPECT_EQ(pixel(x + 4, narrowY), 0u) << c.what;
        EXPECT_NE(pixel(x, narrowY), 0u) << c.what;
        EXPECT_EQ(pixel(x, wideY), 0u) << c.what;
        EXPECT_EQ(pixel(x + 7, wideY), 0u) << c.what;
        EXPECT_GE(x, col.left) << c.what;
        if (c.column == Size) {
            EXPECT_EQ(x, t.right - title - 20) << c.what;
        }
        if (c.column == Attr) {
            EXPECT_EQ(x, t.left) << c.what;
        }
    }
    // An unsorted header has no arrow left anywhere.
    list.SortColumn(-1);
    list.Redraw(RedrawHeader);
    const ListRect t = list.Column(Size).textRect;
    const int x = t.right - surface.TextWidth("Size") - 20;
    for (int yy = t.bottom - 12; yy <= t.bottom - 6; ++yy)
        EXPECT_NE(pixel(x + 4, yy), 0u);
}

TEST_F(ListPaint, ScrollingOneRowMovesThePageAndPaintsOnlyTheExposedRows)
{
    files(40);
    build(600, 200);
    load();
    ASSERT_TRUE(list.View().vShown);
    const int header = list.Metrics().headerHeight;
    // A mark in page row 3 that no repaint would draw: it survives only if pixels are moved.
    const int markX = 300, markY = header + 3 * 17 + 8;
    surface.SetPixel(markX, markY, 0x00FF00FF);

    struct Step {
        int top;
        int markMovedBy;
    } steps[] = {{1, -17}, {0, 17}};
    int markAt = markY;
    for (const Step& s : steps) {
        vbar->setValue(s.top); // as a click on the bar's arrow does
        EXPECT_EQ(list.View().topRow, s.top);
        markAt += s.markMovedBy;
        EXPECT_EQ(pixel(markX, markAt), 0x00FF00FFu) << "top " << s.top;
        const QImage scrolled = surface.buffer().copy();
        list.Redraw(0); // the same top row again: the whole page is painted
        QImage full = surface.buffer().copy();
        full.setPixel(markX, markAt, scrolled.pixel(markX, markAt));
        EXPECT_TRUE(scrolled == full) << "top " << s.top;
        surface.SetPixel(markX, markAt, 0x00FF00FF);
    }
}

TEST_F(ListPaint, HorizontalBarMaximumCountsTheVerticalBar)
{
    const int extent = platform::GetSystemMetrics(platform::SM_CYVTHUMB);
    struct Case {
        const char* what;
        int files;
        bool vShown;
    } cases[] = {{"few rows", 2, false}, {"many rows", 30, true}};
    for (const Case& c : cases) {
        testsupport::TempDir dir;
        for (int i = 0; i < c.files; ++i)
            dir.writeFile("f" + std::to_string(i));
        testsupport::ScopedEnv env("VEXLOR_DRIVES", "C:=/;U:=" + dir.path());
        platform::ReloadDriveMap();
        CKivList wide;
        widgets::DrawSurface s;
        s.SetBufferSize(400, 200);
        auto* h = new QScrollBar(Qt::Horizontal, &s);
        auto* v = new QScrollBar(Qt::Vertical, &s);
        wide.SetLoader(&loader);
        wide.Attach(&s, h, v, nullptr, nullptr);
        wide.ResetFieldMap();
        wide.AddColumn("Name", "", 300, false, wide.FieldMapEntry(0));
        wide.AddColumn("Size", "n10", 250, true, wide.FieldMapEntry(1));
        int flags = RedrawHeader | RedrawLayout;
        ASSERT_TRUE(wide.LoadJob(ListJob::Browse, "U:\\", "*.*", AllDrives::No, flags));
        EXPECT_TRUE(wide.View().hShown) << c.what;
        EXPECT_EQ(wide.View().vShown, c.vShown) << c.what;
        EXPECT_EQ(h->maximum(), 550 - 400 + (c.vShown ? extent : 0)) << c.what;
        EXPECT_EQ(h->width(), 400 - (c.vShown ? extent : 0)) << c.what;
        EXPECT_EQ(h->pageStep(), 400) << c.what;
        if (c.vShown) {
            EXPECT_EQ(v->maximum(), c.files - wide.View().rowsPerPage) << c.what;
            EXPECT_EQ(v->height(), 200 - extent) << c.what;
        }
        // Scrolling right moves the columns left by the bar's value.
        h->setValue(40);
        EXPECT_EQ(wide.Column(0).left, -40) << c.what;
        EXPECT_EQ(wide.Column(1).left, 260) << c.what;
    }
    platform::ReloadDriveMap();
}

TEST_F(ListPaint, IconsAreDrawnTransparentlyOnAnotherBackground)
{
    m_dir.makeDir("folder");
    build(600, 200);
    load();
    ASSERT_EQ(list.RowCount(), 1);
    const QImage icon = platform::ImageListImage(platform::IconSize::Small, list.Tag(list.RowAt(0)).iconIndex);
    int tx = -1, ty = -1, ox = -1, oy = -1;
    for (int y = 0; y < icon.height(); ++y)
        for (int x = 0; x < icon.width(); ++x) {
            const int alpha = qAlpha(icon.pixel(x, y));
            if (alpha == 0 && tx < 0)
                tx = x, ty = y;
            if (alpha == 255 && ox < 0)
                ox = x, oy = y;
        }
    ASSERT_GE(tx, 0) << "the folder icon has no transparent pixel";
    ASSERT_GE(ox, 0);
    const Colour yellow = 0x0000FFFF;
    list.SetBackColor(Repaint::Yes, yellow);
    const int x0 = list.Column(Name).left + 2;
    const int y0 = list.Metrics().headerHeight;
    EXPECT_EQ(pixel(x0 + tx, y0 + ty), yellow);
    EXPECT_NE(pixel(x0 + ox, y0 + oy), yellow);
    // Beside the icon the row is the new background too.
    EXPECT_EQ(pixel(500, y0 + 5), yellow);
}

// Stored colours may be system colour references (the default Highlight Row fill is "button
// face", 0x8000000F); painting resolves them instead of taking the code for RGB, which paints
// almost black. The icon on the filled row shows the fill around it, not a window-coloured box.
TEST_F(ListPaint, HighlightRowAndBackColourResolveSystemColourReferences)
{
    m_dir.makeDir("folder");
    files(2);
    build(600, 200);
    load();
    ASSERT_EQ(list.RowCount(), 3);
    const QImage icon = platform::ImageListImage(platform::IconSize::Small, list.Tag(list.RowAt(0)).iconIndex);
    int tx = -1, ty = -1;
    for (int y = 0; y < icon.height() && tx < 0; ++y)
        for (int x = 0; x < icon.width() && tx < 0; ++x)
            if (qAlpha(icon.pixel(x, y)) == 0)
                tx = x, ty = y;
    ASSERT_GE(tx, 0) << "the folder icon has no transparent pixel";
    ASSERT_NE(face, window);

    list.StyleBits(StyleShowIcons | StyleHighlightRow);
    list.colSelRow = 0x8000000Fu;
    list.SetCursor(0);
    list.Redraw(0);
    const int rowTop = list.Metrics().headerHeight;
    const int cellX = list.Column(Size).left + 3; // a folder has no size: the fill shows
    EXPECT_EQ(pixel(cellX, rowTop + 2), face);
    EXPECT_EQ(pixel(list.Column(Name).left + 2 + tx, rowTop + ty), face);
    EXPECT_EQ(pixel(cellX, rowTop + list.Metrics().rowHeight + 2), window); // the next row

    const struct {
        Colour stored;
        Colour painted;
    } backs[] = {
        {0x80000005u, window}, // -2147483643, the window colour
        {0x8000000Fu, face},
        {0x8000000Du, highlight},
        {0x0000FF00u, 0x0000FF00u}, // plain RGB stays as it is
    };
    for (const auto& b : backs) {
        list.SetBackColor(Repaint::Yes, b.stored);
        EXPECT_EQ(pixel(500, 190), b.painted) << std::hex << b.stored;
        EXPECT_EQ(pixel(cellX, rowTop + list.Metrics().rowHeight + 2), b.painted) << std::hex << b.stored;
    }
}

TEST_F(ListPaint, EnsureVisibleBringsARowOntoThePage)
{
    files(40);
    build(600, 200);
    load();
    const int rows = list.View().rowsPerPage;
    list.EnsureVisible(30);
    EXPECT_EQ(list.View().topRow, 30 - rows + 1);
    list.EnsureVisible(5);
    EXPECT_EQ(list.View().topRow, 5);
    list.EnsureVisible(6); // already shown: nothing moves
    EXPECT_EQ(list.View().topRow, 5);
    // A new listing starts at its first row again.
    load();
    EXPECT_EQ(list.View().topRow, 0);
    EXPECT_EQ(vbar->value(), 0);
}

} // namespace

namespace {

TEST_F(ListPaint, RedrawReachedWhilePendingInputRunsReturnsAtOnce)
{
    files(3);
    build(600, 200);
    load();
    int reports = 0;
    list.Events().StatusObjects = [&](const std::string&) { ++reports; };
    // A new row makes a status report due; the cursor has just jumped several rows.
    list.AddRow("added.txt", 0, 0);
    list.SetCursorJumped(true);
    int reportsInside = -1;
    // A key repeat already waiting: its Redraw runs while the outer one lets input run.
    QMetaObject::invokeMethod(
        &surface,
        [&] {
            list.Redraw(0);
            reportsInside = reports;
        },
        Qt::QueuedConnection);
    list.Redraw(0);
    list.SetCursorJumped(false);
    EXPECT_EQ(reportsInside, 0) << "the inner Redraw reported the status itself";
    EXPECT_EQ(reports, 1);
}

TEST(ListSurfaceLifetime, EitherTheListOrItsSurfaceMayGoFirst)
{
    for (const bool surfaceFirst : {true, false}) {
        auto list = std::make_unique<CKivList>();
        auto surface = std::make_unique<widgets::DrawSurface>();
        surface->SetBufferSize(200, 100);
        list->Attach(surface.get(), new QScrollBar(Qt::Horizontal, surface.get()),
                     new QScrollBar(Qt::Vertical, surface.get()), nullptr, nullptr);
        if (surfaceFirst) {
            surface.reset();
            EXPECT_EQ(list->Surface(), nullptr);
            list.reset();
        } else {
            list.reset();
            // The list let go of the surface's hooks: focus changes reach nothing.
            QFocusEvent in(QEvent::FocusIn);
            QCoreApplication::sendEvent(surface.get(), &in);
            surface.reset();
        }
    }
}

} // namespace
