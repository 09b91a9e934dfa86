#pragma once
// Opening a file or folder with an application, as ShellExecute and the shell's Open With dialog
// do. The applications and their order come from the desktop (DesktopApps.h); an application's
// desktop file id is the verb. Programs are started detached, in the working folder, with an
// argument vector built from the entry's Exec value: never through a shell command line.
#include <functional>
#include <string>
#include <vector>

namespace platform {

// ShellExecute's results: above 32 means the program was started.
inline constexpr int SE_ERR_FNF = 2;          // the file (or the program) is not there
inline constexpr int SE_ERR_ACCESSDENIED = 5; // the path cannot be reached
inline constexpr int SE_ERR_NOASSOC = 31;     // no application for the type (or the verb)
inline constexpr int SE_ERR_CANCELLED = 32;   // the Open With dialog was cancelled
inline constexpr int SE_STARTED = 42;

// What opening would start.
struct LaunchPlan {
    int code = SE_ERR_NOASSOC;
    // How the application was found: "default" (the type's chosen default), "registered" (the
    // first one registered for the type), "verb" (the verb's application), "openwith" (none:
    // the Open With dialog comes next), or empty.
    std::string how;
    std::string application;                        // desktop file id
    std::string file;                               // host path of the item
    std::string workingFolder;                      // host folder the programs start in
    std::vector<std::vector<std::string>> commands; // one argument vector per program
};

// What ShellExecute(verb, file, folder) starts: an empty verb or "open" takes the default
// application of the item's type (the chosen default, else the first application registered
// for it), any other verb the application of that desktop file id. file and
// folder are Windows paths; a folder that cannot be reached is replaced by the file's folder.
LaunchPlan PlanShellExecute(const std::string& verb, const std::string& file, const std::string& folder);
// Carries the plan out; a program that cannot be started shows an error box and gives SE_ERR_FNF.
int StartPlan(const LaunchPlan& plan);
int ShellExecute(const std::string& verb, const std::string& file, const std::string& folder);

// The first verb registered for the file type of the path's extension: the desktop file id of
// the first application registered for the type the extension stands for. False for a path
// without an extension, an unknown extension, or a type without applications.
bool AssociationVerb(const std::string& path, std::string& verb);

// The Open With dialog's question and answer. The desktop installs a real dialog; without one
// (the engine tool) the dialog counts as cancelled.
struct OpenWithRequest {
    std::string path; // Windows path of the item
    std::string hostPath;
    std::string typeName; // MIME type
};
struct OpenWithChoice {
    std::string application; // a desktop file id, or
    std::string command;     // a command by the Exec rules; the file is added when it names none
    bool empty() const { return application.empty() && command.empty(); }
};
using OpenWithPresenter = std::function<OpenWithChoice(const OpenWithRequest&)>;
// Installs a presenter and returns the previous one.
OpenWithPresenter SetOpenWithPresenter(OpenWithPresenter presenter);

// Asks which application opens the item and starts it: SE_STARTED, SE_ERR_CANCELLED, or the
// error of the start.
int ShowOpenWith(const std::string& file, const std::string& folder);

// Opening as the window's Open does it: the item type's default application; failing that,
// the application of the first verb of its extension's type (AssociationVerb); failing that,
// how is "openwith".
LaunchPlan PlanShellOpenFile(const std::string& file, const std::string& folder);
// Carries that out, with the Open With dialog in the last case.
int ShellOpenFile(const std::string& file, const std::string& folder);

} // namespace platform
