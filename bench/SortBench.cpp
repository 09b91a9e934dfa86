// Sorting synthetic Browse rows by Name (locale collation), Size, Modified and Type. The name
// keys are built on several threads: read the real time, not the CPU time of the main thread.
#include "listmodel/ListLoader.h"
#include "listmodel/ListModel.h"

#include "BrowseColumns.h"

#include <benchmark/benchmark.h>
#include <random>

namespace {

// Rows as a real folder gives them: a tenth folders, mixed-case names with shared stems.
void Fill(ListModel& list, int rows)
{
    std::mt19937_64 rng(42);
    const char* stems[] = {"Report", "image", "IMG_", "notes", "Budget", "setup", "README", "data", "Äpfel", "zeta"};
    const char* exts[] = {".txt", ".png", ".JPG", ".pdf", ".cpp", ".h", ""};
    const char* types[] = {"Text document", "PNG image", "JPEG image", "PDF document", "C++ source code", "C header"};
    list.RepaintEvery(0);
    list.SortFoldersApart(true);
    bench::AddBrowseColumns(list, 60);
    for (int i = 0; i < rows; ++i) {
        const bool folder = rng() % 10 == 0;
        std::string name = std::string(stems[rng() % 10]) + std::to_string(rng() % 100000);
        if (!folder)
            name += exts[rng() % 7];
        list.SetRowKind(folder ? '0' : '1');
        list.AddRow(name, static_cast<int>(rng() % 40), 0);
        list.SetCell(1, -1, folder ? std::string() : std::to_string(rng() % 50000000));
        list.SetCell(2, -1, folder ? "File folder" : types[rng() % 6]);
        const std::uint64_t t = 0x01D0000000000000ull + rng() % 0x0010000000000000ull;
        for (int c = 3; c <= 5; ++c)
            list.SetTimeCell(c, static_cast<std::uint32_t>(t >> 32), static_cast<std::uint32_t>(t), -1);
        list.SetCell(6, -1, folder ? "---D-" : "----A");
    }
}

void SortByColumn(benchmark::State& state, int column)
{
    ListModel list;
    Fill(list, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        list.OriginalOrder();
        list.SortColumn(-1);
        state.ResumeTiming();
        list.SortBy(column, SortToggle::Toggle);
        benchmark::DoNotOptimize(list.DisplayOrder().data());
    }
}

void BM_SortByName(benchmark::State& state) { SortByColumn(state, 0); }
void BM_SortBySize(benchmark::State& state) { SortByColumn(state, 1); }
void BM_SortByModified(benchmark::State& state) { SortByColumn(state, 4); }
// Few distinct types: nearly every row ties, so the names decide.
void BM_SortByType(benchmark::State& state) { SortByColumn(state, 2); }

// A second click on the same header only reverses.
void BM_ReverseName(benchmark::State& state)
{
    ListModel list;
    Fill(list, static_cast<int>(state.range(0)));
    list.SortBy(0, SortToggle::Toggle);
    for (auto _ : state)
        list.SortBy(0, SortToggle::Toggle);
}

} // namespace

BENCHMARK(BM_SortByName)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortBySize)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortByModified)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortByType)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReverseName)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
