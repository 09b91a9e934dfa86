/*
 * Lets a test running as root check permissions as an ordinary user: one function prepares a
 * folder that user owns, the other forks, drops root in the child and runs the body there. The
 * child's failures reach the parent only through its exit status.
 */
#include "WithoutRoot.h"

#include <gtest/gtest.h>

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testsupport {

namespace {

constexpr uid_t kNobody = 65534;

bool IsRoot() { return ::geteuid() == 0; }

} // namespace

std::string FolderWithoutRoot(const TempDir& dir, const std::string& relative)
{
    const std::string folder = dir.makeDir(relative);
    if (IsRoot()) {
        ::chmod(dir.path().c_str(), 0711);
        if (::chown(folder.c_str(), kNobody, kNobody) != 0)
            ADD_FAILURE() << "cannot give " << folder << " to nobody";
    }
    return folder;
}

bool RunWithoutRoot(const std::function<void()>& body)
{
    if (!IsRoot()) {
        body();
        return true;
    }
    // Text still buffered at the fork would otherwise be printed by both processes.
    std::fflush(stdout);
    const pid_t child = ::fork();
    if (child < 0) {
        ADD_FAILURE() << "fork failed";
        return false;
    }
    if (child == 0) {
        if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)
            ::_exit(3);
        body();
        // _exit does not flush stdio, so the child's failure messages would be lost.
        std::fflush(stdout);
        ::_exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "the part run as nobody failed (status " << status << ")";
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace testsupport
