#pragma once
// The options of vexlorv3 itself, read before any window exists so that --help and --version
// work without a display.
#include <string>
#include <vector>

namespace app {

struct CommandLine {
    enum class Action { Run, ShowHelp, ShowVersion, Fail };
    Action action = Action::Run;
    // The start folder's words joined by blanks, as a Windows command line hands them over (a
    // path with blanks needs no quotes); empty when none was given.
    std::string folder;
    // --quit-after-load: exit right after the first paint of the start folder's list.
    bool quitAfterLoad = false;
    // For Fail: what was wrong, without the program name.
    std::string error;
};

// Reads the arguments after the program name. A word that starts with "-" is an option wherever
// it stands, until "--"; Qt's own options (-platform NAME, -style NAME, ...) are accepted and left
// to Qt. Any other option is an error.
CommandLine ParseCommandLine(const std::vector<std::string>& args);

// What --help prints.
std::string HelpText();

} // namespace app
