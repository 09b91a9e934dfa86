// GetVersionInfo over a corpus of real PE files: what the Version tab and the reports pay per file.
// The corpus is every *.exe and *.dll under VEXLOR_BENCH_CORPUS (a ':'-separated folder list;
// default: Wine's PE libraries and the test fixtures), reached through the drive map's C:.
#include "fileinfo/modGFVI_3.h"
#include "platform/Drives.h"
#include "platform/IconExtract.h"

#include "BenchSupport.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Each call returns a copy of the list, so the benchmarks take it once, before their timed loops.
std::vector<std::string> Corpus()
{
    // The folders are scanned on the first call only; later calls, from any of the benchmarks, see
    // the same files in the same order.
    static const std::vector<std::string> files = [] {
        const char* env = std::getenv("VEXLOR_BENCH_CORPUS");
        std::string folders = env ? env
                                  : "/usr/lib/x86_64-linux-gnu/wine/x86_64-windows:/usr/lib/x86_64-linux-gnu/wine/"
                                    "i386-windows:" VEXLOR_SOURCE_DIR "/tests/data";
        std::vector<std::string> out;
        std::stringstream list(folders);
        for (std::string folder; std::getline(list, folder, ':');) {
            std::error_code ec;
            // With the error code passed in, a folder that cannot be opened gives an empty
            // iteration instead of an exception, so a missing default folder only shrinks the
            // corpus. Subfolders are not entered.
            for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
                const std::string ext = entry.path().extension().string();
                if (entry.is_regular_file() && (ext == ".exe" || ext == ".dll")) {
                    const std::string windows = platform::ToWindowsPath(entry.path().string());
                    // An empty result means there is no Windows path to hand to the readers, so
                    // the file is left out.
                    if (!windows.empty())
                        out.push_back(windows);
                }
            }
        }
        return out;
    }();
    return files;
}

void BM_GetVersionInfo(benchmark::State& state)
{
    const std::vector<std::string>& files = Corpus();
    // This has to come before the timed loop: the benchmark is reported as an error rather than as
    // a very fast run over nothing.
    if (files.empty()) {
        state.SkipWithError("no corpus (set VEXLOR_BENCH_CORPUS)");
        return;
    }
    std::size_t withInfo = 0;
    for (auto _ : state) {
        for (const std::string& file : files) {
            // A fresh list for each file keeps results from piling up; building and freeing it is
            // part of the measured time.
            modGFVI_3::VersionItemList items;
            withInfo += modGFVI_3::GetVersionInfo(file, items);
            benchmark::DoNotOptimize(items.values.data());
        }
    }
    // One iteration is a pass over the whole corpus, so the reported time is per pass while the
    // item rate is per file: 10 passes over 300 files count as 3000 items.
    state.SetItemsProcessed(std::int64_t(state.iterations() * files.size()));
    state.counters["files"] = double(files.size());
    // The sum runs over all passes, so dividing gives the figure for one pass: 2500 after 10
    // passes is shown as 250.
    state.counters["with_info"] = double(withInfo) / double(state.iterations());
}
BENCHMARK(BM_GetVersionInfo)->Unit(benchmark::kMillisecond);

void BM_FileVersionSuffix(benchmark::State& state)
{
    const std::vector<std::string>& files = Corpus();
    for (auto _ : state) {
        for (const std::string& file : files)
            benchmark::DoNotOptimize(modGFVI_3::VersionSuffix(modGFVI_3::VersionSource::StringItem, file, ", ver "));
    }
    state.SetItemsProcessed(std::int64_t(state.iterations() * files.size()));
}
BENCHMARK(BM_FileVersionSuffix)->Unit(benchmark::kMillisecond);

void BM_IconCount(benchmark::State& state)
{
    const std::vector<std::string>& files = Corpus();
    for (auto _ : state) {
        for (const std::string& file : files)
            benchmark::DoNotOptimize(platform::ExtractIconCount(file));
    }
    state.SetItemsProcessed(std::int64_t(state.iterations() * files.size()));
}
BENCHMARK(BM_IconCount)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return bench::RunBenchmarks<QGuiApplication>(argc, argv); }
