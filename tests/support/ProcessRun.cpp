#include "support/ProcessRun.h"

#include <QProcess>
#include <QProcessEnvironment>

namespace testsupport {

ProcessRun RunProgram(const QString& program, const QStringList& args, const std::string& drives)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!drives.empty())
        env.insert("VEXLOR_DRIVES", QString::fromStdString(drives));
    env.insert("QT_QPA_PLATFORM", "offscreen");
    p.setProcessEnvironment(env);
    p.start(program, args);
    p.waitForFinished(60000);
    ProcessRun r;
    r.status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = p.readAllStandardOutput().toStdString();
    r.err = p.readAllStandardError().toStdString();
    return r;
}

} // namespace testsupport
