#pragma once
// Runs one of the built programs as a user would, and collects what it wrote.
#include <QStringList>

#include <string>

namespace testsupport {

struct ProcessRun {
    int status = -1; // the exit code; -1 when the program crashed
    std::string out;
    std::string err;
};

// Starts program with args, headless (QT_QPA_PLATFORM=offscreen) and, when drives is not empty,
// with VEXLOR_DRIVES set to it; everything else comes from this process's environment. Waits up
// to a minute for the program to end.
ProcessRun RunProgram(const QString& program, const QStringList& args, const std::string& drives = {});

} // namespace testsupport
