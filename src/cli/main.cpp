// vexlor-cli: the engine without a window, for scripts, tests and benchmarks.
#include "Commands.h"
#include "Messages.h"

#include <QGuiApplication>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

void PrintHelp()
{
    std::puts("usage: vexlor-cli COMMAND [OPTIONS] ARGUMENTS\n\ncommands:");
    for (const cli::Command& c : cli::AllCommands())
        std::printf("  %-10s %s\n", c.name, c.synopsis);
    std::puts("\n"
              "Paths that start with a drive letter (C:\\dir\\file) are Windows paths; any other path is\n"
              "a host path (/dir/file, or relative to the working folder) and is translated. A host path\n"
              "with a backslash in a name is refused: it cannot be written as a Windows path.\n"
              "\n"
              "Raw list cells and version items write backslash, tab, CR and LF as \\\\, \\t, \\r, \\n.\n"
              "\n"
              "Exit status: 0 done, 1 failed (a message on stderr names the path), 2 bad arguments.");
}

// Output that did not reach its file (a full disk, /dev/full, a closed pipe) fails the command;
// a command that failed already has told its reason.
int FinishOutput(int status)
{
    errno = 0;
    bool written = std::fflush(stdout) == 0 && !std::ferror(stdout);
    int error = errno;
    if (std::fclose(stdout) != 0 && written) {
        written = false;
        error = errno;
    }
    if (written || status != 0)
        return status;
    return cli::FailOutput(error);
}

// Icons, fonts and the screen's size need a GUI application object, but never a real screen; it
// costs most of the start of a small command, so only the commands that use it get one.
std::unique_ptr<QCoreApplication> MakeApplication(int& argc, char** argv, bool usesGui)
{
    if (!usesGui)
        return std::make_unique<QCoreApplication>(argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return std::make_unique<QGuiApplication>(argc, argv);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        PrintHelp();
        return FinishOutput(cli::kBadArguments);
    }
    const std::string name = argv[1];
    if (name == "--help" || name == "-h" || name == "help") {
        PrintHelp();
        return FinishOutput(0);
    }
    for (const cli::Command& c : cli::AllCommands()) {
        if (name != c.name)
            continue;
        const auto app = MakeApplication(argc, argv, c.usesGui);
        cli::InstallMessageLines(name);
        int status = c.run(cli::Args(argv + 2, argv + argc));
        if (status == 0 && cli::EngineReportedError())
            status = cli::kFailed;
        return FinishOutput(status);
    }
    std::fprintf(stderr, "vexlor-cli: unknown command '%s' (see vexlor-cli --help)\n", name.c_str());
    return cli::kBadArguments;
}
