// The repaints a load makes every RepaintEvery rows, over a real folder: after each of them the
// surface must hold what a full repaint of the same rows would paint, however the page, the
// scroll bars and the list's state changed since the repaint before.
#include "listctl/CKivList.h"

#include "listing/modBrowseList.h"
#include "platform/Drives.h"
#include "support/TempDir.h"
#include "widgets/DrawSurface.h"

#include <QImage>
#include <QLineEdit>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

class ListLoadPaint : public ::testing::Test {
protected:
    ListLoadPaint() : m_env("VEXLOR_DRIVES", "C:=/;T:=" + m_dir.path())
    {
        platform::ReloadDriveMap();
        // Folders first (their own kind prefix), names of many widths, one too long for its
        // column, sizes of many digits; enough rows for several pages.
        for (int i = 0; i < 6; ++i)
            m_dir.makeDir("folder" + std::to_string(i));
        m_dir.writeFile("a name far too long for the name column of this list, cut with dots.txt", "x");
        for (int i = 0; i < 90; ++i)
            m_dir.writeFile("f" + std::string(static_cast<std::size_t>(i % 13), 'w') + std::to_string(i) + ".dat",
                            std::string(static_cast<std::size_t>(i * 37 % 1000), 'x'));
    }
    ~ListLoadPaint() override { platform::ReloadDriveMap(); }

    void build(int width, int height, int columnWidth)
    {
        surface.SetBufferSize(width, height);
        list.SetLoader(&loader);
        list.SortFoldersApart(true);
        list.InitIcons(16, 16, true, -1);
        list.Attach(&surface, hbar, vbar, nullptr, edit);
        const char* titles[] = {"Name", "Size", "Type", "Created", "Modified", "Accessed", "Attr"};
        const char* formats[] = {"", "n10", "", "d", "d", "d", ""};
        list.ResetFieldMap();
        for (int f = 0; f < 7; ++f)
            list.AddColumn(titles[f], formats[f], f == 0 ? 2 * columnWidth : columnWidth, f == 1,
                           list.FieldMapEntry(f));
    }

    // Loads the folder; at every periodic repaint, change(k) may alter the list or the surface,
    // and at every third one the surface is compared with a full repaint. Returns the repaints.
    int loadComparing(const std::string& what, const std::function<void(int)>& change = {})
    {
        int repaints = 0;
        list.Events().LoadProgress = [&] {
            ++repaints;
            if (repaints % 3 == 0) {
                // The same repaint, of the whole page.
                const QImage periodic = pixels().copy();
                list.Redraw(RedrawNoStatusBytes);
                EXPECT_TRUE(periodic == pixels()) << what << ", repaint " << repaints;
            }
            if (change)
                change(repaints);
        };
        int flags = RedrawHeader | RedrawLayout;
        EXPECT_TRUE(list.LoadJob(ListJob::Browse, "T:\\", "*.*", AllDrives::No, flags));
        list.Events().LoadProgress = nullptr;
        return repaints;
    }

    // Read without touching: taking the buffer to draw on would make the next repaint a full one.
    const QImage& pixels() const { return surface.buffer(); }

    testsupport::TempDir m_dir;
    testsupport::ScopedEnv m_env;
    modBrowseList::BrowseLoader loader;
    widgets::DrawSurface surface;
    QScrollBar* hbar = new QScrollBar(Qt::Horizontal, &surface);
    QScrollBar* vbar = new QScrollBar(Qt::Vertical, &surface);
    QLineEdit* edit = new QLineEdit(&surface);
    CKivList list;
};

TEST_F(ListLoadPaint, EachPeriodicRepaintShowsWhatAFullRepaintShows)
{
    struct Case {
        const char* what;
        int width, height, columnWidth, repaintEvery, styleBits;
        bool focus;
    } cases[] = {
        {"page filled over several repaints", 700, 330, 60, 5, 7, true},
        {"a repaint per row", 700, 200, 60, 1, 7, false},
        {"more rows per repaint than a page", 700, 200, 60, 23, 7, true},
        {"columns wider than the surface, dates cut", 300, 260, 45, 4, 7, true},
        {"highlighted cursor row, no icons", 700, 260, 60, 3, StyleHighlightRow | StyleMultiSelect, true},
    };
    for (const Case& c : cases) {
        build(c.width, c.height, c.columnWidth);
        list.RepaintEvery(c.repaintEvery);
        list.StyleBits(c.styleBits);
        list.SetHasFocus(c.focus);
        const int repaints = loadComparing(c.what);
        EXPECT_GE(repaints, 97 / c.repaintEvery) << c.what;
        EXPECT_EQ(list.RowCount(), 97) << c.what;
    }
}

TEST_F(ListLoadPaint, WhatChangedBetweenTwoRepaintsIsPaintedToo)
{
    struct Case {
        const char* what;
        std::function<void(CKivList&, widgets::DrawSurface&)> change;
    } cases[] = {
        {"something else drew on the rows",
         [](CKivList&, widgets::DrawSurface& s) {
             s.FillRect({0, 30, 200, 60}, 0x000000FF);
         }},
        {"a row selected without a repaint",
         [](CKivList& l, widgets::DrawSurface&) { l.SetSelected(1, Selection::Set); }},
        {"the focus arrived without a repaint", [](CKivList& l, widgets::DrawSurface&) { l.SetHasFocus(true); }},
        {"the cursor moved without a repaint", [](CKivList& l, widgets::DrawSurface&) { l.SetCursor(2); }},
        {"scrolled down", [](CKivList& l, widgets::DrawSurface&) { l.ScrollToRow(3); }},
        {"a column hidden", [](CKivList& l, widgets::DrawSurface&) { l.SetColumnVisible(2, false); }},
        {"the surface grew", [](CKivList&, widgets::DrawSurface& s) { s.SetBufferSize(720, 300); }},
    };
    for (const Case& c : cases) {
        build(700, 260, 60);
        list.RepaintEvery(4);
        list.SetHasFocus(false);
        // The change falls between two comparisons, so the repaint after it is the one compared.
        loadComparing(c.what, [&](int repaint) {
            if (repaint % 3 == 2)
                c.change(list, surface);
        });
    }
}

} // namespace
