// The Browse job end to end: LoadJob of a real folder of 10,000 and 101,000 entries into a
// headless list, with every Browse column and with the Name column alone. Each figure is the
// whole load (enumeration, shell queries, cells, the periodic repaint points, the sort by Name
// the window does afterwards); rows/s is the rate a user waits for.
#include "listing/ListingPrefetch.h"
#include "listing/modBrowseList.h"
#include "listmodel/ListLoader.h"
#include "listmodel/ListModel.h"

#include "BenchSupport.h"
#include "BrowseColumns.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <thread>

#include <fcntl.h>

namespace fs = std::filesystem;

namespace {

// Names as a real download or project folder mixes them: several extensions in varied case,
// shortcuts (which take the overlay path), hidden dot files, names without extension and one
// entry in fifty a folder. Sizes vary; the files are sparse so creating them is cheap.
void MakeFolder(const fs::path& folder, int entries)
{
    static const char* const kStems[] = {"Report", "image", "IMG_", "notes", "Budget", "setup", "README", "data"};
    static const char* const kExts[] = {".txt", ".png", ".JPG", ".pdf", ".cpp", ".h", "", ".lnk", ".Mp3", ".tar.gz"};
    fs::create_directories(folder);
    for (int i = 0; i < entries; ++i) {
        std::string name = i % 97 == 0 ? "." : "";
        name += kStems[i % 8];
        name += std::to_string(i);
        if (i % 50 == 0) {
            fs::create_directory(folder / name);
            continue;
        }
        name += kExts[(i / 8) % 10];
        const int fd = ::open((folder / name).c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        if (fd < 0)
            continue;
        if (::ftruncate(fd, static_cast<off_t>(i) * 37 % 5000000) != 0) {
            // a zero-length file lists just as well
        }
        ::close(fd);
    }
}

// C: is a temporary folder holding one folder per size, created on first use.
std::string FolderOf(int entries)
{
    static std::map<int, std::string> made;
    auto it = made.find(entries);
    if (it != made.end())
        return it->second;
    std::string name = "n";
    name += std::to_string(entries);
    MakeFolder(bench::TemporaryDriveC("listingbench") / name, entries);
    std::string folder = "C:\\";
    folder += name;
    folder += '\\';
    return made[entries] = folder;
}

enum class Columns { AllBrowse, NameOnly };
enum class SortAfter { Name, None };

void AddColumns(ListModel& list, Columns columns)
{
    list.ClearColumns();
    bench::AddBrowseColumns(list, 80, columns == Columns::AllBrowse ? bench::kBrowseColumnCount : 1);
}

void LoadFolder(benchmark::State& state, Columns columns, SortAfter sort)
{
    const int entries = static_cast<int>(state.range(0));
    const std::string folder = FolderOf(entries);

    ListModel list;
    modBrowseList::BrowseLoader loader;
    list.SetLoader(&loader);
    list.SortFoldersApart(true);
    list.KeepSort(true);
    list.StatusFlags(3);
    list.RepaintEvery(256);
    AddColumns(list, columns);
    if (sort == SortAfter::Name)
        list.SortColumn(0);

    std::int64_t rows = 0;
    for (auto _ : state) {
        int redrawFlags = 0;
        if (!list.LoadJob(ListJob::Browse, folder, "*.*", AllDrives::No, redrawFlags)) {
            state.SkipWithError("the benchmark folder is not a folder");
            break;
        }
        rows += list.RowCount();
    }
    if (list.RowCount() != entries)
        state.SkipWithError(
            ("listed " + std::to_string(list.RowCount()) + " rows of " + std::to_string(entries)).c_str());
    state.counters["rows/s"] = benchmark::Counter(static_cast<double>(rows), benchmark::Counter::kIsRate);
}

void BM_LoadAllBrowseColumns(benchmark::State& state) { LoadFolder(state, Columns::AllBrowse, SortAfter::Name); }
void BM_LoadNameOnly(benchmark::State& state) { LoadFolder(state, Columns::NameOnly, SortAfter::Name); }
// The same load without the sort, to tell the listing's own cost from the sort's.
void BM_LoadAllBrowseColumnsUnsorted(benchmark::State& state)
{
    LoadFolder(state, Columns::AllBrowse, SortAfter::None);
}

// The list's own share of a folder read ahead: the records (and their types) read to the end
// first, as the window's start folder mostly is by the time its list loads, then every Browse
// column of every row built from them on this thread, with the periodic repaint points; no
// sort. ns/row is what a row costs the thread that shows the list.
void BM_RowsFromRecordsReadAhead(benchmark::State& state)
{
    const int entries = static_cast<int>(state.range(0));
    const std::string folder = FolderOf(entries);
    ListModel list;
    list.SortFoldersApart(true);
    list.RepaintEvery(256);
    AddColumns(list, Columns::AllBrowse);
    std::int64_t rows = 0;
    for (auto _ : state) {
        state.PauseTiming();
        list.ClearRows(Repaint::No);
        {
            // Room for the whole folder, so the helper never waits for the list.
            const auto batches = static_cast<std::size_t>(entries) / 512 + 2;
            modBrowseList::ListingAhead ahead(folder + "*.*", 512, batches);
            while (!ahead.ReadToEnd())
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            state.ResumeTiming();
            modBrowseList::ListFolder(list, folder, ahead);
            state.PauseTiming();
        }
        rows += list.RowCount();
        state.ResumeTiming();
    }
    if (list.RowCount() != entries)
        state.SkipWithError(
            ("listed " + std::to_string(list.RowCount()) + " rows of " + std::to_string(entries)).c_str());
    state.counters["ns/row"] = benchmark::Counter(static_cast<double>(rows),
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

} // namespace

BENCHMARK(BM_RowsFromRecordsReadAhead)->Arg(101000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LoadAllBrowseColumns)->Arg(10000)->Arg(101000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LoadNameOnly)->Arg(10000)->Arg(101000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LoadAllBrowseColumnsUnsorted)->Arg(10000)->Arg(101000)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) { return bench::RunBenchmarks<QApplication>(argc, argv); }
