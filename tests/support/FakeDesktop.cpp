/*
 * Builds a throwaway desktop in a temporary folder and lets a test see which applications were
 * started and with what. The constructor lays out the folders and the recorder script, then points
 * the XDG variables at them; the write methods put entries, type cache and choices there. An
 * application from addApplication hands the recorder a file under "runs" named after its id, and
 * ran and waitForRun look for that same file.
 */
#include "FakeDesktop.h"

#include <QThread>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>

namespace testsupport {

FakeDesktop::FakeDesktop()
{
    m_dir.makeDir("data/applications");
    m_dir.makeDir("config");
    // The recorder's redirection creates files but no folders, so this one must exist before a
    // run.
    m_dir.makeDir("runs");
    // The system's applications and choices stay out; its type database is still found.
    std::filesystem::create_directory_symlink("/usr/share/mime", m_dir.host("data/mime"));
    // The recorder writes next to its final name and renames, so a reader never sees half a run.
    m_dir.writeFile("recorder.sh",
                    "#!/bin/sh\nout=\"$1\"; shift\n{ pwd; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } "
                    "> \"$out.part\" && mv \"$out.part\" \"$out\"\n");
    ::chmod(recorder().c_str(), 0755);
    for (const auto& [name, value] : environment())
        m_env.push_back(std::make_unique<ScopedEnv>(name.c_str(), value));
}

FakeDesktop::~FakeDesktop() = default;

// With id "ed" and execTail "%F", Exec holds the recorder, the path of runs/ed and %F; the script
// shifts that path off as its output file and records the rest.
void FakeDesktop::addApplication(const std::string& id, const std::string& name, const std::string& execTail,
                                 const std::string& mimeTypes, const std::string& extra)
{
    writeEntry(id, "[Desktop Entry]\nType=Application\nName=" + name + "\nExec=" + recorder() + " " +
                       m_dir.host("runs/" + id) + " " + execTail + "\nMimeType=" + mimeTypes + "\n" + extra);
}

void FakeDesktop::writeEntry(const std::string& id, const std::string& text)
{
    m_dir.writeFile("data/applications/" + id + ".desktop", text);
}

void FakeDesktop::writeCache(const std::string& lines)
{
    m_dir.writeFile("data/applications/mimeinfo.cache", "[MIME Cache]\n" + lines);
}

void FakeDesktop::writeMimeApps(const std::string& text) { m_dir.writeFile("config/mimeapps.list", text); }

bool FakeDesktop::ran(const std::string& id) const
{
    struct stat st {};
    return ::stat(m_dir.host("runs/" + id).c_str(), &st) == 0;
}

// A file left by an earlier run of the same id is returned at once. An argument holding a line
// break comes back as several lines.
std::vector<std::string> FakeDesktop::waitForRun(const std::string& id) const
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!ran(id) && std::chrono::steady_clock::now() < end)
        QThread::msleep(20);
    std::vector<std::string> lines;
    std::ifstream in(m_dir.host("runs/" + id));
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// The folder "none" is not created here, which keeps system-wide entries and settings out.
std::vector<std::pair<std::string, std::string>> FakeDesktop::environment() const
{
    return {{"XDG_DATA_HOME", m_dir.host("data")},
            {"XDG_DATA_DIRS", m_dir.host("none")},
            {"XDG_CONFIG_HOME", m_dir.host("config")},
            {"XDG_CONFIG_DIRS", m_dir.host("none")},
            {"XDG_CURRENT_DESKTOP", ""}};
}

} // namespace testsupport
