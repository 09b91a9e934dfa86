#include "Commands.h"

namespace cli {

// Each command lives in a file of its own (ListCommand.cpp, VersionCommand.cpp, ...).
// Declare its entry point here and add one row to the table.
int RunList(const Args& args);
int RunSettings(const Args& args);

const std::vector<Command>& AllCommands()
{
    static const std::vector<Command> commands = {
        {"list", "FOLDER: the folder's entries, one tab-separated line per row", RunList},
        {"settings", "--defaults | --roundtrip FILE: the settings file walk", RunSettings},
    };
    return commands;
}

} // namespace cli
