#pragma once
// Runs one of the built programs as a user would, and collects what it wrote.
#include <QProcessEnvironment>
#include <QStringList>

#include <string>
#include <utility>
#include <vector>

namespace testsupport {

struct ProcessRun {
    bool started = false;
    int status = -1; // the exit code; -1 when the program crashed, could not start or did not end in time
    std::string out;
    std::string err;
};

struct RunOptions {
    std::string drives; // VEXLOR_DRIVES when not empty
    // Run as an ordinary user even when the test runs as root, so that file permissions
    // apply to the program (see HandToRunUser).
    bool unprivileged = false;
    std::string stdoutFile;                               // standard output goes there when set
    std::vector<std::pair<std::string, std::string>> env; // further variables
};

// Starts program with args, headless (QT_QPA_PLATFORM=offscreen) and, when drives is not empty,
// with VEXLOR_DRIVES set to it; everything else comes from this process's environment. Waits up
// to a minute for the program to end.
ProcessRun RunProgram(const QString& program, const QStringList& args, const std::string& drives = {});
// The same with the further choices of options.
ProcessRun RunProgram(const QString& program, const QStringList& args, const RunOptions& options);

// Starts program with args in exactly that environment, standard input closed, and waits up to
// a minute for it to end.
ProcessRun RunProgramWith(const QString& program, const QStringList& args, const QProcessEnvironment& env);

// Gives a fixture folder and everything in it to the user an unprivileged run uses, so that
// such a run may reach it; nothing to do when the tests do not run as root.
void HandToRunUser(const std::string& hostPath);

} // namespace testsupport
