#pragma once
// One function per vexlor-cli command. Each takes the arguments after the command name and
// returns the process exit status. Messages for the user go to stderr, results to stdout.
#include <string>
#include <vector>

namespace settings {
struct ScreenSize;
}

namespace cli {

using Args = std::vector<std::string>;

using Runner = int (*)(const Args& args);

struct Command {
    const char* name;
    const char* synopsis; // one line for --help
    // Null for a command only vexlor-cli-gui has (it draws pictures with the GUI libraries).
    Runner run;
    // Renders icons, measures text or reads the screen (the window's default place), so it
    // needs a GUI application object and runs in vexlor-cli-gui; the others start with a
    // plain core application in a program that loads no GUI library, a fraction of the
    // start-up cost of a small command. The tree's rows need no fonts: its captions are
    // measured only where it paints.
    bool usesGui = false;
};

// The table of commands, in the order --help lists them. Each command's file adds its entry
// in Commands.cpp.
const std::vector<Command>& AllCommands();

// The screen the settings' window geometry is checked against (SettingsCommand.cpp).
settings::ScreenSize SystemScreen();

} // namespace cli
