#pragma once
// Permission checks that only bind an ordinary user: root reads and writes past every mode
// bit, and the suite runs as root in CI. RunWithoutRoot runs a part of a test as the user
// "nobody" in a child process when the test runs as root (directly otherwise), so those
// checks are exercised either way.
#include "TempDir.h"

#include <functional>
#include <string>

namespace testsupport {

// A folder inside dir that the user running RunWithoutRoot's body owns (dir is opened for
// passing through). Returns its host path.
std::string FolderWithoutRoot(const TempDir& dir, const std::string& relative);

// Runs body as that user; a failed expectation inside fails the calling test. True when the
// body ran to its end.
bool RunWithoutRoot(const std::function<void()>& body);

} // namespace testsupport
