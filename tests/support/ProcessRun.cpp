#include "support/ProcessRun.h"

#include <QProcess>
#include <QProcessEnvironment>

namespace testsupport {

ProcessRun RunProgram(const QString& program, const QStringList& args, const std::string& drives)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!drives.empty())
        env.insert("VEXLOR_DRIVES", QString::fromStdString(drives));
    env.insert("QT_QPA_PLATFORM", "offscreen");
    return RunProgramWith(program, args, env);
}

ProcessRun RunProgramWith(const QString& program, const QStringList& args, const QProcessEnvironment& env)
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.setStandardInputFile(QProcess::nullDevice());
    p.start(program, args);
    ProcessRun r;
    if (!p.waitForStarted()) {
        // A program that is not there must never pass for one that ran and succeeded.
        r.err = "cannot start " + program.toStdString() + ": " + p.errorString().toStdString();
        return r;
    }
    p.waitForFinished(60000);
    r.status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = p.readAllStandardOutput().toStdString();
    r.err = p.readAllStandardError().toStdString();
    return r;
}

} // namespace testsupport
