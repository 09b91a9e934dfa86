/*
 * Turns registry result codes into texts and passes verb actions on to the platform layer, keeping
 * no state of its own. ShellExtForDrivesAndFolders runs ShellExtRegistration once per shell class,
 * and that call picks the platform function. Only a failed registration is shown to the user;
 * other codes just go back to the caller.
 */
#include "modReg.h"

#include "platform/MessageBox.h"
#include "platform/Policies.h"
#include "platform/ShellVerbs.h"

namespace modReg {

std::string RegErrorText(std::uint32_t code)
{
    switch (code) {
    case 2:
    case 1010: return "Bad Key Name, or Key Not Found";
    case 4:
    case 1012: return "Can't Read Key";
    case 5: return "Access to this key is denied";
    case 8:
    case 14: return "Out of memory";
    case 87: return "Invalid Parameter";
    case 234: return "Error - There is more data than the buffer can handle!";
    case 1009:
    case 1015: return "The Registry Database is corrupt!";
    case 1011: return "Can't Open Key";
    case 1013: return "Can't Write Key";
    default: return "Undefined Key Error Code " + std::to_string(code) + "!";
    }
}

std::uint32_t ShellExtRegistration(const std::string& shellClass, ShellExtAction action, const std::string& program)
{
    // Remove does not use the target: it takes the verb away whichever program it starts.
    const std::string target = program.empty() ? platform::WindowProgramPath() : program;
    switch (action) {
    case ShellExtAction::Query: return platform::QueryShellVerb(shellClass, target);
    case ShellExtAction::Register: {
        const std::uint32_t code = platform::RegisterShellVerb(shellClass, target);
        if (code != 0)
            platform::MessageBox(RegErrorText(code), "VexlorV3", platform::MB_OK);
        return code;
    }
    case ShellExtAction::Remove: return platform::RemoveShellVerb(shellClass);
    }
    // Reached only by a value outside the enumeration, which does nothing and returns 0.
    return 0;
}

std::uint32_t ShellExtForDrivesAndFolders(ShellExtAction action, const std::string& program)
{
    // The second call runs whatever this one returns, so a registration that fails for both
    // classes shows two boxes.
    ShellExtRegistration("Drive", action, program);
    return ShellExtRegistration("Directory", action, program);
}

std::uint32_t NoDrivesPolicy() { return platform::ReadNoDrivesPolicy(); }

} // namespace modReg
