// The drawing surface's primitives at the sizes a list page uses: 40 rows of 7 cells of text,
// 40 masked icons, one row of scrolling, focus rectangles.
#include "widgets/CImgList.h"
#include "widgets/DrawSurface.h"

#include "BenchSupport.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

using namespace widgets;

namespace {

constexpr int kRows = 40;
constexpr int kRowHeight = 17;

// The surface is created on the first call and deliberately never deleted: the QApplication is a
// local of RunBenchmarks and is gone before static destructors would run. All benchmarks here
// share it, so each one starts on the pixels the previous one left.
DrawSurface& Page()
{
    static DrawSurface* surface = [] {
        auto* s = new DrawSurface;
        // 17 pixels above the rows plus 40 rows of 17 give a height of 697.
        s->SetBufferSize(900, 17 + kRows * kRowHeight);
        return s;
    }();
    return *surface;
}

void BM_TextCellsOfAPage(benchmark::State& state)
{
    DrawSurface& s = Page();
    const std::vector<std::string> cells{"A rather long file name of a document.txt",
                                         "1,234 KB",
                                         "Text Document",
                                         "2024-03-05 14:22",
                                         "2024-03-05 14:22",
                                         "2024-03-05",
                                         "A"};
    const int widths[] = {180, 80, 140, 120, 120, 90, 40};
    for (auto _ : state) {
        for (int r = 0; r < kRows; ++r) {
            int x = 0;
            for (size_t c = 0; c < cells.size(); ++c) {
                // For row 0 and column 1, x is 180 and the width 80, so the text box runs from 182
                // to 254 across and from 19 to 34 down.
                const Rect rect{x + 2, 17 + r * kRowHeight + 2, x + widths[c] - 6, 17 + (r + 1) * kRowHeight};
                std::uint32_t flags = DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP | DT_END_ELLIPSIS;
                if (c == 1)
                    flags |= DT_RIGHT;
                s.DrawText(cells[c], rect, flags);
                x += widths[c];
            }
        }
        benchmark::DoNotOptimize(s.buffer().constBits());
    }
    // One pass counts 40 rows of 7 cells, 280 items.
    state.SetItemsProcessed(state.iterations() * kRows * static_cast<int64_t>(cells.size()));
}
BENCHMARK(BM_TextCellsOfAPage)->Unit(benchmark::kMicrosecond);

void BM_MaskedIconsOfAPage(benchmark::State& state)
{
    DrawSurface& s = Page();
    DrawSurface scratch;
    // The background must be the same colour that Init receives as the mask colour below.
    scratch.SetBackColor(0x0080C0FF);
    CImgList list;
    list.Init(scratch, 16, 16, StripMask::Masked, 0x0080C0FF);
    QImage icon(16, 16, QImage::Format_ARGB32);
    icon.fill(Qt::transparent);
    // Only a block 10 wide and 12 high is opaque; the border around it stays transparent, so the
    // mask has both kinds of pixel to handle.
    for (int y = 2; y < 14; ++y)
        for (int x = 3; x < 13; ++x)
            icon.setPixel(x, y, qRgb(40, 90, 200));
    for (int i = 0; i < 20; ++i)
        list.AddPicture("icon" + std::to_string(i), &icon, 0);
    for (auto _ : state) {
        // Indexes run from 1 to 20, matching the twenty pictures added, and each is drawn twice:
        // rows 0 and 20 both use index 1.
        for (int r = 0; r < kRows; ++r)
            list.Draw(1 + r % 20, s, 2, 17 + r * kRowHeight);
        benchmark::DoNotOptimize(s.buffer().constBits());
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_MaskedIconsOfAPage)->Unit(benchmark::kMicrosecond);

void BM_ScrollOneRow(benchmark::State& state)
{
    DrawSurface& s = Page();
    // The rectangle leaves out the top 17 pixels and the rightmost 17 of the 900, so those stay in
    // place while the rows move up by one.
    const Rect page{0, 17, 883, 17 + kRows * kRowHeight};
    for (auto _ : state)
        s.ScrollRect(page, 0, -kRowHeight);
}
BENCHMARK(BM_ScrollOneRow)->Unit(benchmark::kMicrosecond);

void BM_FillAndFocusRectangles(benchmark::State& state)
{
    DrawSurface& s = Page();
    for (auto _ : state) {
        for (int r = 0; r < kRows; ++r) {
            const Rect name{18, 17 + r * kRowHeight, 170, 17 + (r + 1) * kRowHeight};
            // Filling first gives the focus rectangle the same background on every pass.
            s.FillRect(name, 0x00C08040);
            s.DrawFocusRect(name);
        }
    }
}
BENCHMARK(BM_FillAndFocusRectangles)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) { return bench::RunBenchmarks<QApplication>(argc, argv); }
