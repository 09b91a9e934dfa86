#pragma once
// A temporary folder owned by one test; removed with everything in it when the fixture ends.
#include <string>

namespace testsupport {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    // Host path of the folder, without a trailing slash.
    const std::string& path() const { return m_path; }
    // Host path of a name inside the folder.
    std::string host(const std::string& relative) const { return m_path + "/" + relative; }

    // Create a file (and its parent folders) with the given bytes; returns its host path.
    std::string writeFile(const std::string& relative, const std::string& bytes = {}) const;
    // Create a folder (and its parents); returns its host path.
    std::string makeDir(const std::string& relative) const;

private:
    std::string m_path;
};

// Sets an environment variable for the lifetime of the object and restores the previous value.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value);
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string m_name;
    std::string m_old;
    bool m_hadOld = false;
};

} // namespace testsupport
