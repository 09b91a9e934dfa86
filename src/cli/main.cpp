// vexlor-cli: the engine without a window, for scripts, tests and benchmarks.
#include "Commands.h"

#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>

namespace {

void PrintHelp()
{
    std::puts("usage: vexlor-cli COMMAND [OPTIONS] ARGUMENTS\n\ncommands:");
    for (const cli::Command& c : cli::AllCommands())
        std::printf("  %-10s %s\n", c.name, c.synopsis);
    std::puts("\nPaths are Windows paths (C:\\dir\\file); an existing host path (/dir/file) is translated.");
}

} // namespace

int main(int argc, char** argv)
{
    // Icons and fonts need a GUI application object, but never a screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    if (argc < 2) {
        PrintHelp();
        return 2;
    }
    const std::string name = argv[1];
    if (name == "--help" || name == "-h" || name == "help") {
        PrintHelp();
        return 0;
    }
    for (const cli::Command& c : cli::AllCommands()) {
        if (name == c.name)
            return c.run(cli::Args(argv + 2, argv + argc));
    }
    std::fprintf(stderr, "vexlor-cli: unknown command '%s' (see vexlor-cli --help)\n", name.c_str());
    return 2;
}
