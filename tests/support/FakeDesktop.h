#pragma once
// A desktop of the test's own: data, configuration and applications folders in a temporary
// folder (the system's MIME database still reached through a link), with applications whose
// Exec starts a small recorder script. A run of the recorder leaves a file named after the
// application with its working folder on the first line and its arguments on the others.
#include "TempDir.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

class FakeDesktop {
public:
    // Points the XDG variables of this process at the folders (restored at the end).
    FakeDesktop();
    ~FakeDesktop();

    // An application "ID.desktop" named name for the MIME types (each ending in ';' in the
    // entry); its Exec is the recorder followed by execTail (field codes and all). extra: further
    // lines of the entry.
    void addApplication(const std::string& id, const std::string& name, const std::string& execTail,
                        const std::string& mimeTypes, const std::string& extra = {});
    // A raw desktop entry (for an Exec of the test's own choosing).
    void writeEntry(const std::string& id, const std::string& text);
    // The applications folder's type cache: "type=ids" lines.
    void writeCache(const std::string& lines);
    // The user's mimeapps.list in the configuration folder.
    void writeMimeApps(const std::string& text);

    // The recorded run of an application: its working folder, then its arguments. Waits for it
    // up to ten seconds (the program is started detached); empty when it did not run.
    std::vector<std::string> waitForRun(const std::string& id) const;
    bool ran(const std::string& id) const;

    // The variables a child process needs to see the same desktop.
    std::vector<std::pair<std::string, std::string>> environment() const;
    const TempDir& folder() const { return m_dir; }
    std::string recorder() const { return m_dir.host("recorder.sh"); }

private:
    TempDir m_dir;
    std::vector<std::unique_ptr<ScopedEnv>> m_env;
};

} // namespace testsupport
