// Formatting every cell of synthetic Browse rows: sizes with units, three file times per row in
// the default and in explicit patterns, and the whole list as text.
#include "listmodel/ListLoader.h"
#include "listmodel/ListModel.h"

#include "BrowseColumns.h"

#include <benchmark/benchmark.h>

#include <random>
#include <string>

namespace {

// Every random value comes from one generator with a fixed seed, so each run and each benchmark
// here formats identical rows. Adding or reordering a draw changes all later rows and makes old
// figures incomparable.
void Fill(ListModel& list, int rows)
{
    list.RepaintEvery(0);
    list.SortFoldersApart(true);
    bench::AddBrowseColumns(list, 60);
    std::mt19937_64 rng(7);
    for (int i = 0; i < rows; ++i) {
        const bool folder = rng() % 10 == 0;
        list.SetRowKind(folder ? '0' : '1');
        list.AddRow("file" + std::to_string(i) + (folder ? "" : ".txt"), 0, 0);
        // The modulus exceeds 32 bits, so the size goes in as decimal text built from a 64-bit
        // value; folders get an empty cell and draw no size.
        list.SetCell(1, -1, folder ? std::string() : std::to_string(rng() % 5000000000ull));
        list.SetCell(2, -1, folder ? "File folder" : "Text document");
        // The sum keeps the upper half between 0x01D00000 and 0x01DFFFFF; all three time columns
        // receive this same value, split into two 32-bit halves.
        const std::uint64_t t = 0x01D0000000000000ull + rng() % 0x0010000000000000ull;
        for (int c = 3; c <= 5; ++c)
            list.SetTimeCell(c, static_cast<std::uint32_t>(t >> 32), static_cast<std::uint32_t>(t), -1);
        list.SetCell(6, -1, folder ? "---D-" : "----A");
    }
}

// Filling and choosing formats happen before the loop, so only FormatCell is timed. The summed
// lengths give every returned string a use.
void FormatAllCells(benchmark::State& state, int sizeFormat, const char* dateFormat, const char* timeFormat)
{
    ListModel list;
    const int rows = static_cast<int>(state.range(0));
    Fill(list, rows);
    list.SetSizeFormat(-1, sizeFormat);
    list.DateFormat(dateFormat);
    list.TimeFormat(timeFormat);
    for (auto _ : state) {
        std::size_t chars = 0;
        for (int row = 0; row < rows; ++row) {
            for (int column = 0; column < list.ColumnCount(); ++column)
                chars += list.FormatCell(column, row).size();
        }
        benchmark::DoNotOptimize(chars);
    }
    // iterations() is 64-bit and comes first, which keeps the product from overflowing int:
    // 100,000 rows of 7 columns add 700,000 items per pass.
    state.SetItemsProcessed(state.iterations() * rows * list.ColumnCount());
}

void BM_FormatCellsDefault(benchmark::State& state) { FormatAllCells(state, 0, "", ""); }
void BM_FormatCellsFlexible(benchmark::State& state) { FormatAllCells(state, 5, "dd.mm.yyyy", "hh:mm am/pm"); }
void BM_FormatCellsMediumDateNoTime(benchmark::State& state) { FormatAllCells(state, 3, "Medium Date", " "); }

void BM_GetListTextPadded(benchmark::State& state)
{
    ListModel list;
    Fill(list, static_cast<int>(state.range(0)));
    list.SetSizeFormat(-1, 0);
    for (auto _ : state)
        benchmark::DoNotOptimize(list.GetListText("\t", false, true, true).size());
}

} // namespace

BENCHMARK(BM_FormatCellsDefault)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FormatCellsFlexible)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FormatCellsMediumDateNoTime)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GetListTextPadded)->Arg(100000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
