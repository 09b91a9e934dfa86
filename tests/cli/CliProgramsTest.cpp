// The engine tool's two programs: vexlor-cli loads no GUI library, so a small command starts in
// a few milliseconds, and hands the commands that need one to vexlor-cli-gui beside it.
#include "support/ProcessRun.h"
#include "support/TempDir.h"

#include <QProcessEnvironment>
#include <QStringList>
#include <gtest/gtest.h>

#include <filesystem>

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
    const QStringList args{QStringLiteral("settings"), QStringLiteral("--defaults")};
    const testsupport::ProcessRun handed = testsupport::RunProgram(QStringLiteral(VEXLOR_CLI_PATH), args);
    const testsupport::ProcessRun direct = testsupport::RunProgram(QStringLiteral(VEXLOR_CLI_GUI_PATH), args);
    ASSERT_EQ(handed.status, 0) << handed.err;
    EXPECT_EQ(handed.out, direct.out);
    EXPECT_NE(handed.out.find("[General]"), std::string::npos) << handed.out;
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
