// The list's painting: a full repaint of a 40-row page with every Browse column, scrolling by
// one row (pixels moved, one row painted), and the repaints every 256 rows while a folder's rows
// are appended.
#include "listctl/CKivList.h"

#include "platform/ShellInfo.h"
#include "widgets/DrawSurface.h"

#include "BenchSupport.h"
#include "BrowseColumns.h"

#include <QApplication>
#include <QScrollBar>

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

constexpr int kPageRows = 40;

// A list of rows rows on a surface that shows 40 of them, filled as the folder listing fills it.
struct PaintedList {
    widgets::DrawSurface surface;
    QScrollBar* hbar = new QScrollBar(Qt::Horizontal, &surface);
    QScrollBar* vbar = new QScrollBar(Qt::Vertical, &surface);
    CKivList list;

    explicit PaintedList(int rows)
    {
        surface.SetBufferSize(900, 17 + kPageRows * 17 + 17);
        list.InitIcons(16, 16, true, -1);
        list.Attach(&surface, hbar, vbar, nullptr, nullptr);
        list.SortFoldersApart(true);
        bench::AddBrowseColumns(list, {200, 90, 120, 120, 120, 120, 45});
        platform::ShellFileInfo info;
        list.SystemImageList(platform::SHGetFileInfo("C:\\x.txt", 0x80, info,
                                                     platform::SHGFI_SYSICONINDEX | platform::SHGFI_SMALLICON |
                                                         platform::SHGFI_USEFILEATTRIBUTES));
        list.RepaintEvery(0);
        for (int i = 0; i < rows; ++i) {
            const bool folder = i < 5;
            list.SetRowKind(folder ? '0' : '1');
            list.AddRow((folder ? "Folder " : "Document number ") + std::to_string(i) + (folder ? "" : ".txt"),
                        info.iconIndex, 0);
            list.SetCell(1, -1, folder ? std::string() : std::to_string(1000 + i * 7919));
            list.SetCell(2, -1, folder ? "File folder" : "Plain text document");
            for (int c = 3; c <= 5; ++c)
                list.SetTimeCell(c, 0x01D9A000 + static_cast<std::uint32_t>(i),
                                 0x12345678u * static_cast<std::uint32_t>(c));
            list.SetCell(6, -1, folder ? "---D-" : "----A");
        }
        list.SetSizeFormat(-1, 0);
        list.SetSelected(list.RowAt(3), Selection::Set);
        list.SetCursor(3);
        list.SetHasFocus(true);
        list.Redraw(RedrawHeader | RedrawLayout);
    }
};

void BM_FullRepaintOf40RowPage(benchmark::State& state)
{
    PaintedList p(200);
    for (auto _ : state) {
        p.list.Redraw(RedrawHeader);
        benchmark::DoNotOptimize(p.surface.buffer().constBits());
    }
}
BENCHMARK(BM_FullRepaintOf40RowPage)->Unit(benchmark::kMillisecond);

void BM_ScrollByOneRow(benchmark::State& state)
{
    PaintedList p(200);
    int top = 0;
    for (auto _ : state) {
        top = top == 0 ? 1 : 0;
        p.list.ScrollToRow(top);
        benchmark::DoNotOptimize(p.surface.buffer().constBits());
    }
}
BENCHMARK(BM_ScrollByOneRow)->Unit(benchmark::kMicrosecond);

// Rows appended as a folder listing appends them, with the repaint every 256 rows and the input
// run there, onto a page as the window shows it: columns as wide as their titles, so the time
// cells are cut with "...". The rows fill the first page, the rest fall below it.
void BM_AppendRowsWithPeriodicRepaints(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto surface = std::make_unique<widgets::DrawSurface>();
        surface->SetBufferSize(900, 17 + kPageRows * 17 + 17);
        auto list = std::make_unique<CKivList>();
        list->InitIcons(16, 16, true, -1);
        list->Attach(surface.get(), new QScrollBar(Qt::Horizontal, surface.get()),
                     new QScrollBar(Qt::Vertical, surface.get()), nullptr, nullptr);
        list->SortFoldersApart(true);
        bench::AddBrowseColumns(*list, {60, 40, 45, 60, 65, 65, 35});
        list->SetHasFocus(true);
        list->RepaintEvery(256);
        list->Redraw(RedrawHeader | RedrawLayout);
        state.ResumeTiming();
        for (int i = 0; i < rows; ++i) {
            list->SetRowKind('1');
            list->AddRow("Document number " + std::to_string(i) + ".txt", 0, 0);
            list->SetCell(1, -1, std::to_string(1000 + i * 7919));
            list->SetCell(2, -1, "Plain text document");
            for (int c = 3; c <= 5; ++c)
                list->SetTimeCell(c, 0x01D9A000 + static_cast<std::uint32_t>(i),
                                  0x12345678u * static_cast<std::uint32_t>(c));
            list->SetCell(6, -1, "----A");
        }
        benchmark::DoNotOptimize(surface->buffer().constBits());
        state.PauseTiming();
        list.reset();
        surface.reset();
        state.ResumeTiming();
    }
    state.counters["rows/s"] = benchmark::Counter(static_cast<double>(rows),
                                                  benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_AppendRowsWithPeriodicRepaints)->Arg(101000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return bench::RunBenchmarks<QApplication>(argc, argv); }
