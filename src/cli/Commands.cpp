#include "Commands.h"

namespace cli {

// Each command lives in a file of its own (ListCommand.cpp, VersionCommand.cpp, ...).
// Declare its entry point here and add one row to the table.

const std::vector<Command>& AllCommands()
{
    static const std::vector<Command> commands = {
    };
    return commands;
}

} // namespace cli
