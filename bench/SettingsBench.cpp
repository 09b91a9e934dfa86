// Saving the settings at exit: the whole walk written to a fresh file, and to a large file
// (a user's settings file with 10 MB of sections of other programs around the program's own).
#include "app/settings/SettingsEngine.h"
#include "platform/PrivateProfile.h"

#include <QApplication>

#include "BenchSupport.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace {

std::string BenchFile()
{
    static const std::filesystem::path file = bench::TemporaryDriveC("settings") / "VexlorV3.ini";
    return file.string();
}

void SaveAll(benchmark::State& state, std::size_t otherBytes)
{
    const std::string file = BenchFile();
    std::string others;
    for (int section = 0; others.size() < otherBytes; ++section) {
        others += "[Other" + std::to_string(section) + "]\r\n";
        for (int key = 0; key < 100; ++key)
            others += "Key" + std::to_string(key) + "=some value of another program\r\n";
    }
    settings::SettingsEngine engine({1920, 1080}, file);
    for (auto _ : state) {
        state.PauseTiming();
        std::ofstream(file, std::ios::binary | std::ios::trunc) << others;
        platform::FlushPrivateProfileCache();
        engine.LoadSettings(settings::LoadMode::Start);
        state.ResumeTiming();
        benchmark::DoNotOptimize(engine.SaveAtExit(engine.UnchangedWindow(settings::JobBrowse)));
    }
}

void BM_FirstSaveOfEverySetting(benchmark::State& state) { SaveAll(state, 0); }
void BM_SaveIntoA10MBFile(benchmark::State& state) { SaveAll(state, 10u << 20); }

BENCHMARK(BM_FirstSaveOfEverySetting)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveIntoA10MBFile)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return bench::RunBenchmarks<QApplication>(argc, argv); }
