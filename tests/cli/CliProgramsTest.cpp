// The engine tool's two programs: vexlor-cli loads no GUI library, so a small command starts in
// a few milliseconds, and hands the commands that need one to vexlor-cli-gui beside it.
#include "support/ProcessRun.h"
#include "support/TempDir.h"

#include <QProcessEnvironment>
#include <QStringList>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

using testsupport::TempDir;

namespace {

// The shared libraries the dynamic loader maps for the program, as ldd lists them.
std::string LoadedLibraries(const QString& program)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LD_TRACE_LOADED_OBJECTS"), QStringLiteral("1"));
    const testsupport::ProcessRun run = testsupport::RunProgramWith(program, {}, env);
    EXPECT_EQ(run.status, 0) << run.err;
    return run.out;
}

} // namespace

TEST(CliPrograms, OnlyTheGuiProgramLoadsTheGuiLibraries)
{
    const std::string core = LoadedLibraries(QStringLiteral(VEXLOR_CLI_PATH));
    EXPECT_NE(core.find("libQt6Core"), std::string::npos) << core;
    for (const char* library : {"libQt6Gui", "libQt6DBus", "libQt6Widgets", "libfontconfig", "libX11"})
        EXPECT_EQ(core.find(library), std::string::npos) << library << " in\n" << core;
    EXPECT_NE(LoadedLibraries(QStringLiteral(VEXLOR_CLI_GUI_PATH)).find("libQt6Gui"), std::string::npos);
}

TEST(CliPrograms, GuiCommandsGiveTheSameOutputThroughEitherProgram)
{
    // The icon of a small real executable, decoded and written as a PNG by the GUI libraries.
    TempDir dir;
    const QString exe = QStringLiteral(VEXLOR_TEST_DATA "/t32.exe");
    std::string pictures[2];
    const QString programs[2] = {QStringLiteral(VEXLOR_CLI_PATH), QStringLiteral(VEXLOR_CLI_GUI_PATH)};
    for (int i = 0; i < 2; ++i) {
        const std::string png = dir.host("icon" + std::to_string(i) + ".png");
        const testsupport::ProcessRun run = testsupport::RunProgram(programs[i],
                                                                    {QStringLiteral("icons"),
                                                                     QStringLiteral("--extract"), QStringLiteral("0"),
                                                                     QString::fromStdString(png), exe});
        ASSERT_EQ(run.status, 0) << run.err;
        std::ifstream in(png, std::ios::binary);
        pictures[i].assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    ASSERT_GT(pictures[0].size(), 8u);
    EXPECT_EQ(pictures[0].substr(1, 3), "PNG");
    EXPECT_EQ(pictures[0], pictures[1]);
}

TEST(CliPrograms, WithoutTheGuiProgramOnlyItsCommandsFail)
{
    TempDir dir;
    const std::filesystem::path alone = std::filesystem::path(dir.path()) / "vexlor-cli";
    std::filesystem::copy_file(VEXLOR_CLI_PATH, alone);
    const QString program = QString::fromStdString(alone.string());

    const testsupport::ProcessRun icons = testsupport::RunProgram(program, {QStringLiteral("icons"), program});
    EXPECT_EQ(icons.status, 1);
    EXPECT_NE(icons.err.find("'icons' needs vexlor-cli-gui"), std::string::npos) << icons.err;
    EXPECT_TRUE(icons.out.empty());

    const testsupport::ProcessRun list = testsupport::RunProgram(program, {QStringLiteral("list"),
                                                                           QString::fromStdString(dir.path())});
    EXPECT_EQ(list.status, 0) << list.err;
    EXPECT_NE(list.out.find("vexlor-cli"), std::string::npos) << list.out;
}
