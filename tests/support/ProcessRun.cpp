/*
 * Runs a program in a child process with no standard input, waits for it and returns its exit
 * status and both output streams. The public functions differ only in the environment they build;
 * the one internal Run does the starting, waiting and collecting. As root, Run can drop the child
 * to an ordinary user, and HandToRunUser gives fixture files to that same user, so it has to be
 * called before such a run.
 */
#include "support/ProcessRun.h"

#include <QProcess>

#include <filesystem>
#include <grp.h>
#include <unistd.h>

namespace testsupport {

namespace {

// "nobody" on Debian and most other systems.
constexpr uid_t kRunUser = 65534;
constexpr gid_t kRunGroup = 65534;

ProcessRun Run(const QString& program, const QStringList& args, const QProcessEnvironment& env,
               const RunOptions& options)
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.setStandardInputFile(QProcess::nullDevice());
    if (!options.stdoutFile.empty())
        p.setStandardOutputFile(QString::fromStdString(options.stdoutFile));
    // The modifier runs in the child between fork and exec, so the test itself stays root. Groups
    // go before the user id, because after setuid the child may no longer change them.
    if (options.unprivileged && ::geteuid() == 0) {
        p.setChildProcessModifier([] {
            if (::setgroups(0, nullptr) != 0 || ::setgid(kRunGroup) != 0 || ::setuid(kRunUser) != 0)
                ::_exit(127);
        });
    }
    p.start(program, args);
    ProcessRun r;
    if (!p.waitForStarted()) {
        // A program that is not there must never pass for one that ran and succeeded.
        r.err = "cannot start " + program.toStdString() + ": " + p.errorString().toStdString();
        return r;
    }
    r.started = true;
    const bool ended = p.waitForFinished(60000);
    if (!ended) {
        // The second wait lets the killed program end, so that what it wrote until then can still
        // be read below.
        p.kill();
        p.waitForFinished();
    }
    r.status = ended && p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = p.readAllStandardOutput().toStdString();
    r.err = p.readAllStandardError().toStdString();
    return r;
}

} // namespace

ProcessRun RunProgram(const QString& program, const QStringList& args, const RunOptions& options)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!options.drives.empty())
        env.insert("VEXLOR_DRIVES", QString::fromStdString(options.drives));
    env.insert("QT_QPA_PLATFORM", "offscreen");
    // Inserted last, so a test's own variables win over the ones set above.
    for (const auto& [name, value] : options.env)
        env.insert(QString::fromStdString(name), QString::fromStdString(value));
    return Run(program, args, env, options);
}

ProcessRun RunProgram(const QString& program, const QStringList& args, const std::string& drives)
{
    RunOptions options;
    options.drives = drives;
    return RunProgram(program, args, options);
}

ProcessRun RunProgramWith(const QString& program, const QStringList& args, const QProcessEnvironment& env)
{
    return Run(program, args, env, {});
}

void HandToRunUser(const std::string& hostPath)
{
    if (::geteuid() != 0)
        return;
    (void)::lchown(hostPath.c_str(), kRunUser, kRunGroup);
    // The error code overloads end the walk quietly instead of throwing.
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(hostPath, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
        (void)::lchown(it->path().c_str(), kRunUser, kRunGroup);
}

} // namespace testsupport
