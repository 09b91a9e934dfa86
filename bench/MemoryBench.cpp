// What a Browse row costs in the list: heap bytes for 100,000 rows, measured with mallinfo2().
// Reported as counters (bytes per row, all in and without the names' own text).
#include "listmodel/ListLoader.h"
#include "listmodel/ListModel.h"

#include "BrowseColumns.h"

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <random>

namespace {

std::size_t HeapInUse()
{
    malloc_trim(0);
    // Blocks past the mmap threshold (the large column arrays) are counted apart from the rest.
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

void BM_BrowseRowMemory(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    double perRow = 0, perRowWithoutNames = 0;
    for (auto _ : state) {
        std::mt19937_64 rng(7);
        std::size_t nameHeap = 0;
        const std::size_t before = HeapInUse();
        {
            auto list = std::make_unique<ListModel>();
            list->RepaintEvery(0);
            list->SortFoldersApart(true);
            bench::AddBrowseColumns(*list, 60);
            for (int i = 0; i < rows; ++i) {
                const std::string name = "document-" + std::to_string(rng() % 1000000) + ".txt";
                nameHeap += name.size();
                list->SetRowKind('1');
                list->AddRow(name, 5, 0);
                list->SetCell(1, -1, std::to_string(rng() % 100000000));
                list->SetCell(2, -1, "Text document");
                for (int c = 3; c <= 5; ++c)
                    list->SetTimeCell(c, 0x01D90000u, static_cast<std::uint32_t>(rng()), -1);
                list->SetCell(6, -1, "----A");
            }
            const std::size_t after = HeapInUse();
            perRow = static_cast<double>(after - before) / rows;
            perRowWithoutNames = static_cast<double>(after - before - nameHeap) / rows;
            benchmark::DoNotOptimize(list.get());
        }
    }
    state.counters["bytes_per_row"] = perRow;
    state.counters["bytes_per_row_beyond_name"] = perRowWithoutNames;
}

} // namespace

BENCHMARK(BM_BrowseRowMemory)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
