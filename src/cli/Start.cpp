/*
 * Finds the command named by the first argument, runs it and turns its result into the exit
 * status. A command that needs the GUI is handed to another program when no GuiSupport was given;
 * otherwise an application object is made, message boxes are routed to stderr and the runner is
 * called. Its status then passes two checks, for errors the engine reported and for output that
 * did not get written, so a runner's 0 is not final.
 */
#include "Start.h"

#include "Messages.h"

#include "platform/Locations.h"

#include <QCoreApplication>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>

namespace cli {

namespace {

void PrintHelp()
{
    std::puts("usage: vexlor-cli COMMAND [OPTIONS] ARGUMENTS\n\ncommands:");
    for (const Command& c : AllCommands())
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
    // Cleared so that an old value is not taken for the cause: if only the stream's error flag is
    // set, error stays 0 and the message says "write error".
    errno = 0;
    bool written = std::fflush(stdout) == 0 && !std::ferror(stdout);
    int error = errno;
    // The close is tried in any case, but its errno counts only when nothing failed before, so the
    // first cause is the one reported.
    if (std::fclose(stdout) != 0 && written) {
        written = false;
        error = errno;
    }
    if (written || status != 0)
        return status;
    return FailOutput(error);
}

// The folder of this program (argv[0] may be a bare name found on the PATH).
std::string ProgramFolder()
{
    // "/usr/bin/vexlor-cli" gives "/usr/bin" and "/vexlor-cli" gives "/"; a name without a slash
    // gives the working folder.
    const std::string self = platform::ModuleFileName();
    const std::size_t slash = self.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? std::string("/") : self.substr(0, slash);
}

// Replaces this process with vexlor-cli-gui; returns only when neither place has it.
int HandToGuiProgram(const char* command, char** argv)
{
    const std::string folder = ProgramFolder();
    const std::string candidates[] = {folder + "/vexlor-cli-gui", folder + "/../libexec/vexlorv3/vexlor-cli-gui"};
    // A candidate that exists but cannot be started, for instance for lack of permission, says
    // more than "not found", so ENOENT never replaces such an error.
    int error = ENOENT;
    for (const std::string& program : candidates) {
        // Only argv[0] changes; the command and its options reach the new program as they were
        // given. execv comes back only on failure, so reaching the next line means trying the
        // other place.
        argv[0] = const_cast<char*>(program.c_str());
        execv(program.c_str(), argv);
        if (errno != ENOENT)
            error = errno;
    }
    std::fprintf(stderr, "vexlor-cli: the command '%s' needs vexlor-cli-gui, which cannot be started from %s: %s\n",
                 command, folder.c_str(), std::strerror(error));
    return kFailed;
}

} // namespace

int Main(int argc, char** argv, const GuiSupport* gui)
{
    if (argc < 2) {
        PrintHelp();
        // A call without a command prints the same help as --help but counts as bad arguments:
        // status 2 instead of 0.
        return FinishOutput(kBadArguments);
    }
    const std::string name = argv[1];
    if (name == "--help" || name == "-h" || name == "help") {
        PrintHelp();
        return FinishOutput(0);
    }
    for (const Command& c : AllCommands()) {
        if (name != c.name)
            continue;
        if (c.usesGui && !gui)
            return HandToGuiProgram(c.name, argv);
        // After the test above, gui is not null for a command that uses the GUI.
        const Runner run = c.run ? c.run : gui->runnerFor(c.name);
        if (!run) {
            std::fprintf(stderr, "vexlor-cli: the command '%s' is not built into this program\n", c.name);
            return kFailed;
        }
        // Made before the runner is called and kept in a local, so that it outlives both the run
        // and the final output check.
        const auto app = c.usesGui ? gui->makeApplication(argc, argv) : std::make_unique<QCoreApplication>(argc, argv);
        InstallMessageLines(name);
        // Skips the program and command names: "vexlor-cli open a.txt" passes just "a.txt".
        int status = run(Args(argv + 2, argv + argc));
        // Only a 0 is turned into a failure; a 2 from the runner stays 2.
        if (status == 0 && EngineReportedError())
            status = kFailed;
        return FinishOutput(status);
    }
    std::fprintf(stderr, "vexlor-cli: unknown command '%s' (see vexlor-cli --help)\n", name.c_str());
    return kBadArguments;
}

} // namespace cli
