#pragma once
// What the benchmark programs share: main() under a headless Qt application, and a temporary
// folder mapped as drive C: for the benchmarks that list real folders.
#include "platform/Desktop.h"
#include "platform/Drives.h"

#include <QByteArray>
#include <QtGlobal>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

namespace bench {

namespace detail {
inline std::filesystem::path& TemporaryDriveRoot()
{
    static std::filesystem::path root;
    return root;
}
} // namespace detail

// The host folder behind drive C:, created and mapped (as a fixed drive) on the first call;
// RunBenchmarks removes it with everything in it when the benchmarks are done. name makes the
// folder's name tell which program left it behind should the run be killed.
inline const std::filesystem::path& TemporaryDriveC(const char* name)
{
    std::filesystem::path& root = detail::TemporaryDriveRoot();
    if (root.empty()) {
        root = std::filesystem::temp_directory_path() /
               (std::string("vexlor-") + name + "-" + std::to_string(::getpid()));
        std::filesystem::create_directories(root);
        const std::string driveMap = "C:=" + root.string() + ":fixed";
        ::setenv("VEXLOR_DRIVES", driveMap.c_str(), 1);
        platform::ReloadDriveMap();
    }
    return root;
}

// The body of main(): the benchmarks run headless (offscreen unless QT_QPA_PLATFORM names a
// platform) under the Qt application App the measured code needs.
template <class App>
int RunBenchmarks(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    platform::InstallGuiDesktop();
    App app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (!detail::TemporaryDriveRoot().empty())
        std::filesystem::remove_all(detail::TemporaryDriveRoot());
    return 0;
}

} // namespace bench
