// vexlor-cli open [--dry-run] [--verb VERB] PATH [FOLDER]: opening as the window's Open does it.
// The dry run prints what would start: how the application was found and its desktop file id,
// the working folder, and one line per program with its arguments, tab-separated and escaped.
#include "Commands.h"
#include "HostPath.h"
#include "Messages.h"
#include "TextEscape.h"

#include "platform/DesktopApps.h"
#include "platform/ShellOpen.h"

#include <cstdio>

namespace cli {
namespace {

// Gathers the whole plan in one string. Each later line begins with its own line break, and puts
// adds the last one, so a plan without commands still ends properly after the folder line.
void PrintPlan(const platform::LaunchPlan& plan)
{
    std::string text;
    AppendEscaped(text, plan.how);
    if (!plan.application.empty()) {
        text += '\t';
        AppendEscaped(text, plan.application);
    }
    text += "\nfolder\t";
    AppendEscaped(text, plan.workingFolder);
    for (const std::vector<std::string>& command : plan.commands) {
        text += "\ncommand";
        for (const std::string& arg : command) {
            text += '\t';
            AppendEscaped(text, arg);
        }
    }
    std::puts(text.c_str());
}

} // namespace

// Translates the paths, makes a launch plan, and then either prints or starts that same plan, so a
// dry run shows what a real run would use.
int RunOpen(const Args& args)
{
    bool dryRun = false, bad = false;
    std::string verb;
    std::vector<std::string> paths;
    // Options and paths may come in any order. A --verb in last place has no value, fails the
    // second test and falls into the "--" branch, which ends in the usage text.
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--dry-run")
            dryRun = true;
        else if (args[i] == "--verb" && i + 1 < args.size())
            verb = args[++i];
        else if (args[i].starts_with("--"))
            bad = true;
        else
            paths.push_back(args[i]);
    }
    // The first path is what to open, the optional second one the working folder; without it
    // folder stays empty.
    if (bad || paths.empty() || paths.size() > 2) {
        std::fprintf(stderr, "usage: vexlor-cli open [--dry-run] [--verb VERB] PATH [FOLDER]\n");
        return kBadArguments;
    }
    std::string file, folder, error;
    if (!ArgumentToWindowsPath(paths[0], file, error))
        return Fail(paths[0], error);
    if (paths.size() == 2 && !ArgumentToWindowsPath(paths[1], folder, error))
        return Fail(paths[1], error);
    // Set ahead of planning so that a box raised from here on names the file, in its Windows form.
    SetMessageSubject(file);
    const platform::LaunchPlan plan = verb.empty() ? platform::PlanShellOpenFile(file, folder)
                                                   : platform::PlanShellExecute(verb, file, folder);
    // Tested before the dry run, so a missing file fails in both modes. The more exact reason is
    // preferred when UnreachableReason has one.
    if (plan.code == platform::SE_ERR_FNF)
        return Fail(paths[0], UnreachableReason(file).empty() ? "The system cannot find the file specified."
                                                              : UnreachableReason(file));
    if (dryRun) {
        PrintPlan(plan);
        return 0;
    }
    // Tested after the dry run, which therefore still prints a plan and returns 0 when no
    // application was found.
    if (plan.code == platform::SE_ERR_NOASSOC)
        return Fail(paths[0], verb.empty() ? "No application is associated with this file (type " +
                                                 platform::MimeTypeOfFile(plan.file) + ")."
                                           : "No application is installed as " + verb + ".");
    // As with ShellExecute, a result above 32 means success and 32 or less is an error code.
    return platform::StartPlan(plan) > 32 ? 0 : kFailed;
}

} // namespace cli
