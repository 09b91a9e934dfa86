// vexlor-cli shellext query|register|remove: the folder-menu verb "Vexlor..." for drives and
// folders, as the Settings tab's "Vexlor in Explorer context menu" box handles it.
#include "Commands.h"
#include "Messages.h"

#include "shell/modReg.h"

#include <cstdio>
#include <string>

namespace cli {

int RunShellExt(const Args& args)
{
    using modReg::ShellExtAction;
    if (args.size() != 1 || (args[0] != "query" && args[0] != "register" && args[0] != "remove")) {
        std::fprintf(stderr, "usage: vexlor-cli shellext query|register|remove\n");
        return kBadArguments;
    }
    InstallMessageLines("shellext");
    const ShellExtAction action = args[0] == "query"      ? ShellExtAction::Query
                                  : args[0] == "register" ? ShellExtAction::Register
                                                          : ShellExtAction::Remove;
    const std::uint32_t code = modReg::ShellExtForDrivesAndFolders(action);
    if (action == ShellExtAction::Query) {
        std::printf("%u %s\n", code, code == 0 ? "registered" : "not registered");
        return 0;
    }
    std::printf("%u\n", code);
    // Removing what is not there leaves what was asked for.
    const bool done = code == 0 || (action == ShellExtAction::Remove && code == 2);
    if (!done && action == ShellExtAction::Remove)
        std::fprintf(stderr, "vexlor-cli shellext: %s\n", modReg::RegErrorText(code).c_str());
    return done ? 0 : kFailed;
}

} // namespace cli
