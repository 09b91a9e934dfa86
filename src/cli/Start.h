#pragma once
// The start of both engine tools: vexlor-cli, which links no GUI library, and vexlor-cli-gui,
// which runs the commands that render icons, measure text or read the screen.
#include "Commands.h"

#include <memory>

class QCoreApplication;

namespace cli {

// What vexlor-cli-gui adds.
struct GuiSupport {
    // A GUI application object (no real screen needed).
    std::unique_ptr<QCoreApplication> (*makeApplication)(int& argc, char** argv);
    // The commands whose table entry has no runner.
    Runner (*runnerFor)(const char* name);
};

// main of both programs. Without gui, a command that needs it is handed on to vexlor-cli-gui
// (the same arguments; the program beside this one, else the package's libexec folder).
int Main(int argc, char** argv, const GuiSupport* gui);

} // namespace cli
