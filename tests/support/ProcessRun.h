#pragma once
// Runs one of the built programs as a user would, and collects what it wrote.
#include <QProcessEnvironment>
#include <QStringList>

#include <string>

namespace testsupport {

struct ProcessRun {
    int status = -1; // the exit code; -1 when the program crashed or could not start
    std::string out;
    std::string err;
};

// Starts program with args, headless (QT_QPA_PLATFORM=offscreen) and, when drives is not empty,
// with VEXLOR_DRIVES set to it; everything else comes from this process's environment. Waits up
// to a minute for the program to end.
ProcessRun RunProgram(const QString& program, const QStringList& args, const std::string& drives = {});

// Starts program with args in exactly that environment, standard input closed, and waits up to
// a minute for it to end.
ProcessRun RunProgramWith(const QString& program, const QStringList& args, const QProcessEnvironment& env);

} // namespace testsupport
