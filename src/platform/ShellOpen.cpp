/*
 * Opens items in two stages: a plan is worked out without starting anything, then StartPlan
 * launches its commands. Locate fills in the host paths first, and Take turns a chosen application
 * into commands and a result code. That code steers everything after it: SE_ERR_NOASSOC moves
 * ShellOpenFile on to the next way of finding an application and finally to the dialog, while
 * other codes end the search. The installed presenter is the one piece of state shared between
 * calls.
 */
#include "ShellOpen.h"

#include "DesktopApps.h"
#include "Drives.h"
#include "MessageBox.h"

#include <QFileInfo>
#include <QProcess>
#include <QStringList>

#include <optional>

namespace platform {

namespace {

// Handed out by reference so that SetOpenWithPresenter can replace it in place. An empty function
// means no dialog is installed, which ShowOpenWith tests before calling it.
OpenWithPresenter& Presenter()
{
    static OpenWithPresenter presenter;
    return presenter;
}

// From the last "." of the last component on; empty when that has no dot.
std::string Extension(const std::string& path)
{
    const std::size_t slash = path.find_last_of("\\/");
    const std::size_t dot = path.rfind('.');
    // A dot before the last separator belongs to a folder: in "C:\a.b\file" the dot is at 4 and
    // the slash at 6, so the result is empty.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return {};
    return path.substr(dot);
}

// exists() follows links, so isSymLink() is what lets a link with a missing target still count as
// present.
bool Exists(const QFileInfo& info) { return info.exists() || info.isSymLink(); }

// The item and the folder its programs start in; false (with the code in the plan) when the
// item cannot be reached.
bool Locate(const std::string& file, const std::string& folder, LaunchPlan& plan)
{
    if (!ToHostPath(file, plan.file) || !Exists(QFileInfo(QString::fromStdString(plan.file)))) {
        plan.code = SE_ERR_FNF;
        return false;
    }
    std::string host;
    if (ToHostPath(folder, host) && QFileInfo(QString::fromStdString(host)).isDir())
        plan.workingFolder = host;
    else
        plan.workingFolder = QFileInfo(QString::fromStdString(plan.file)).absolutePath().toStdString();
    return true;
}

// Expects plan.file to be set already, so Locate must have succeeded. An Exec value that yields no
// commands leaves SE_ERR_NOASSOC, as if no application had been found.
void Take(LaunchPlan& plan, const DesktopApplication& application, const std::string& how)
{
    plan.commands = ExecArgumentVectors(application.exec, {plan.file});
    plan.application = application.id;
    plan.how = how;
    plan.code = plan.commands.empty() ? SE_ERR_NOASSOC : SE_STARTED;
}

} // namespace

LaunchPlan PlanShellExecute(const std::string& verb, const std::string& file, const std::string& folder)
{
    LaunchPlan plan;
    if (!Locate(file, folder, plan))
        return plan;
    if (!verb.empty() && verb != "open") {
        if (const std::optional<DesktopApplication> application = FindDesktopApplication(verb))
            Take(plan, *application, "verb");
        // For an unknown verb the plan still holds its initial SE_ERR_NOASSOC; the type's default
        // is not tried instead.
        return plan;
    }
    // As the desktop's own launchers: the chosen default, else the first one registered.
    const std::string type = MimeTypeOfFile(plan.file);
    if (const std::optional<DesktopApplication> application = DefaultApplicationFor(type)) {
        Take(plan, *application, "default");
    } else {
        const std::vector<DesktopApplication> registered = ApplicationsFor(type);
        if (!registered.empty())
            Take(plan, registered.front(), "registered");
    }
    return plan;
}

int StartPlan(const LaunchPlan& plan)
{
    // Results up to 32 are errors, so a failed plan passes its code through and nothing starts.
    if (plan.code <= 32)
        return plan.code;
    for (const std::vector<std::string>& command : plan.commands) {
        QProcess process;
        process.setProgram(QString::fromStdString(command.front()));
        QStringList args;
        // Element 0 is the program itself, so the arguments begin at 1.
        for (std::size_t i = 1; i < command.size(); ++i)
            args << QString::fromStdString(command[i]);
        process.setArguments(args);
        process.setWorkingDirectory(QString::fromStdString(plan.workingFolder));
        // Does not wait for the program to finish. A failure here skips the remaining commands,
        // but those already started keep running.
        if (!process.startDetached()) {
            MessageBox("\"" + command.front() + "\" could not be started:\r\n" + process.errorString().toStdString(),
                       "Open", MB_OK | MB_ICONERROR);
            return SE_ERR_FNF;
        }
    }
    return SE_STARTED;
}

int ShellExecute(const std::string& verb, const std::string& file, const std::string& folder)
{
    return StartPlan(PlanShellExecute(verb, file, folder));
}

bool AssociationVerb(const std::string& path, std::string& verb)
{
    // Goes by the name's extension alone, whereas PlanShellExecute asks for the type of the host
    // file; the two can differ, which gives PlanShellOpenFile a second chance.
    const std::string type = MimeTypeOfExtension(Extension(path));
    if (type.empty())
        return false;
    const std::vector<DesktopApplication> applications = ApplicationsFor(type);
    if (applications.empty())
        return false;
    verb = applications.front().id;
    return true;
}

OpenWithPresenter SetOpenWithPresenter(OpenWithPresenter presenter)
{
    OpenWithPresenter previous = std::move(Presenter());
    Presenter() = std::move(presenter);
    return previous;
}

int ShowOpenWith(const std::string& file, const std::string& folder)
{
    LaunchPlan plan;
    if (!Locate(file, folder, plan))
        return plan.code;
    if (!Presenter())
        return SE_ERR_NOASSOC;
    const OpenWithChoice choice = Presenter()({file, plan.file, MimeTypeOfFile(plan.file)});
    if (choice.empty())
        return SE_ERR_CANCELLED;
    // An application id takes precedence when the choice carries a command too.
    if (!choice.application.empty()) {
        const std::optional<DesktopApplication> application = FindDesktopApplication(choice.application);
        if (!application)
            return SE_ERR_NOASSOC;
        Take(plan, *application, "openwith");
    } else if (QFileInfo(QString::fromStdString(choice.command)).isExecutable() &&
               QFileInfo(QString::fromStdString(choice.command)).isFile()) {
        // A program's path as it stands, blanks and all.
        plan.commands = {{choice.command, plan.file}};
        plan.code = SE_STARTED;
    } else {
        // A command with no place for files gets one appended: "viewer -x" becomes "viewer -x %f".
        const std::string command = ExecTakesFiles(choice.command) ? choice.command : choice.command + " %f";
        plan.commands = ExecArgumentVectors(command, {plan.file});
        plan.code = plan.commands.empty() ? SE_ERR_NOASSOC : SE_STARTED;
    }
    return StartPlan(plan);
}

LaunchPlan PlanShellOpenFile(const std::string& file, const std::string& folder)
{
    LaunchPlan plan = PlanShellExecute({}, file, folder);
    // A missing item also returns here, since another application could not help.
    if (plan.code != SE_ERR_NOASSOC)
        return plan;
    std::string verb;
    if (AssociationVerb(file, verb))
        plan = PlanShellExecute(verb, file, folder);
    // Replaces any "default", "registered" or "verb" left by an attempt that yielded no commands,
    // because ShellOpenFile looks at how, not at the code, to bring up the dialog.
    if (plan.code == SE_ERR_NOASSOC)
        plan.how = "openwith";
    return plan;
}

int ShellOpenFile(const std::string& file, const std::string& folder)
{
    const LaunchPlan plan = PlanShellOpenFile(file, folder);
    if (plan.how == "openwith")
        return ShowOpenWith(file, folder);
    return StartPlan(plan);
}

} // namespace platform
