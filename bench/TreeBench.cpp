// The folder tree: opening a folder with 10,000 subfolders (each probed for subfolders of its
// own), opening a folder beside whose subfolders lies one of 100,000 files, and a full repaint
// of a 40-row page.
#include "treectl/CKivTree.h"
#include "treectl/TreeSetup.h"
#include "treemodel/modBrowseTree.h"

#include "widgets/DrawSurface.h"

#include "BenchSupport.h"

#include <QApplication>
#include <QScrollBar>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// C: holds "big" with 10,000 subfolders; every second one has a subfolder, so half the probes
// stop at their first entry and half read a whole (empty) folder.
void BigDrive()
{
    [[maybe_unused]] static const bool made = [] {
        const fs::path& base = bench::TemporaryDriveC("treebench");
        for (int i = 0; i < 10000; ++i) {
            fs::path folder = base / "big" / ("folder " + std::to_string(i));
            fs::create_directories(i % 2 ? folder / "inner" : folder);
        }
        return true;
    }();
}

// The tree as the window sets it up with C: open; the node of a folder on C:.
std::int32_t LoadWithDriveOpen(CKivTree& tree, const char* folder)
{
    tree.SetSortChildren(true);
    modBrowseTree::LoadTree(tree);
    tree.SetFolderMode(true);
    tree.ToggleNode(tree.FindNodeByKey("C:\\"));
    return tree.FindNodeByPath(folder).node;
}

void BM_OpenFolderWith10000Subfolders(benchmark::State& state)
{
    BigDrive();
    std::uint64_t reads = 0;
    std::int64_t opened = 0;
    for (auto _ : state) {
        state.PauseTiming();
        CKivTree tree;
        std::int32_t big = LoadWithDriveOpen(tree, "C:\\big\\");
        std::uint64_t before = modBrowseTree::DirectoryReads();
        state.ResumeTiming();

        tree.ToggleNode(big); // read, probe each subfolder, sort and lay out

        state.PauseTiming();
        reads += modBrowseTree::DirectoryReads() - before;
        ++opened;
        benchmark::DoNotOptimize(tree.RowCount());
        modBrowseTree::ReleaseTree();
        state.ResumeTiming();
    }
    state.counters["dir_reads_per_open"] = static_cast<double>(reads) / static_cast<double>(opened);
}
BENCHMARK(BM_OpenFolderWith10000Subfolders)->Unit(benchmark::kMillisecond);

// C: also holds "side" with two subfolders: "files" with 100,000 files and no subfolder (its
// probe reads every entry) and "empty".
void SideDrive()
{
    BigDrive();
    [[maybe_unused]] static const bool made = [] {
        const fs::path base = bench::TemporaryDriveC("treebench") / "side";
        fs::create_directories(base / "files");
        fs::create_directories(base / "empty");
        for (int i = 0; i < 100000; ++i)
            std::ofstream(base / "files" / ("file " + std::to_string(i) + ".dat"));
        return true;
    }();
}

// Argument 0: the entry types as the directory reports them; 1: every entry looked up, as on a
// file system that keeps no types.
void BM_OpenFolderBesideAFolderOf100000Files(benchmark::State& state)
{
    SideDrive();
    modBrowseTree::SetEntryTypes(state.range(0) == 0 ? platform::SubfolderScan::EntryTypes::FromDirectory
                                                     : platform::SubfolderScan::EntryTypes::LookedUp);
    for (auto _ : state) {
        state.PauseTiming();
        CKivTree tree;
        std::int32_t side = LoadWithDriveOpen(tree, "C:\\side\\");
        state.ResumeTiming();

        tree.ToggleNode(side); // reads side, probes files (100,000 entries) and empty

        state.PauseTiming();
        benchmark::DoNotOptimize(tree.RowCount());
        modBrowseTree::ReleaseTree();
        state.ResumeTiming();
    }
    modBrowseTree::SetEntryTypes(platform::SubfolderScan::EntryTypes::FromDirectory);
}
BENCHMARK(BM_OpenFolderBesideAFolderOf100000Files)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_RepaintPageOf40Rows(benchmark::State& state)
{
    widgets::DrawSurface surface;
    widgets::DrawSurface scratch;
    surface.SetBufferSize(300, 40 * 16);
    auto* horizontal = new QScrollBar(Qt::Horizontal, &surface);
    auto* vertical = new QScrollBar(Qt::Vertical, &surface);
    CKivTree tree;
    TreeSetup setup;
    setup.picTree = &surface;
    setup.scrollTreeX = horizontal;
    setup.scrollTreeY = vertical;
    setup.picImageListTree = &scratch;
    setup.width = 300;
    SetUpTree(tree, setup);
    QImage icon(16, 16, QImage::Format_RGB32);
    icon.fill(qRgb(200, 160, 40));
    tree.AddImage("folder", &icon, 0);
    tree.AddImage("folder*", &icon, 0);
    std::int32_t root = tree.AddNode(0, "Computer", "Computer", "folder", "folder");
    std::int32_t drive = tree.AddNode(root, "C:\\", "Local Disk (C:)", "folder", "folder");
    for (int i = 0; i < 200; ++i) {
        std::int32_t f = tree.AddNode(drive, "", "Folder number " + std::to_string(i), "folder", "");
        tree.SetHasUnloaded(f, true);
    }
    tree.SetExpanded(root, TreeRedraw::No, true);
    tree.SetExpanded(drive, TreeRedraw::No, true);
    tree.Redraw();
    tree.SelectRow(5);
    tree.SetFocused(true);
    for (auto _ : state) {
        tree.Redraw();
        benchmark::DoNotOptimize(surface.GetPixel(10, 10));
    }
}
BENCHMARK(BM_RepaintPageOf40Rows)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) { return bench::RunBenchmarks<QApplication>(argc, argv); }
