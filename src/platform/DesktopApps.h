#pragma once
// The desktop's applications and which of them open a type, as freedesktop desktops keep them:
// desktop entries in the "applications" folders of the data directories (most personal first),
// the type caches (mimeinfo.cache) or, where a folder has none, the entries' own MimeType lists,
// and the user's and system's choices in mimeapps.list ([Default Applications], [Added
// Associations], [Removed Associations]). This is what stands in for the file types' verbs of
// the registry; an application's desktop file id ("org.example.Editor.desktop") is its verb.
#include <optional>
#include <string>
#include <vector>

namespace platform {

struct DesktopApplication {
    std::string id;    // desktop file id: the path below "applications", '/' written '-'
    std::string file;  // host path of the entry
    std::string name;  // Name
    std::string exec;  // Exec, the string value's escapes undone (the quoting rules still apply)
    bool shown = true; // false for NoDisplay=true: it opens types, it is not offered in lists
};

// The installed entry of a desktop file id: the first folder's entry of that id wins. None when
// no folder has it, or it is hidden (Hidden=true), not an application, has no Exec, or its
// TryExec program is not there.
std::optional<DesktopApplication> FindDesktopApplication(const std::string& id);

// The program and arguments a desktop entry file's Exec value starts when given no files; empty
// when the file has no such value.
std::vector<std::string> DesktopEntryCommand(const std::string& file);

// The MIME type of a host file or folder, from its name and, where that is not enough, its
// contents ("inode/directory" for a folder); empty for a path that does not exist.
std::string MimeTypeOfFile(const std::string& hostPath);
// The MIME type the name's extension (".txt") stands for; empty for an unknown extension.
std::string MimeTypeOfExtension(const std::string& extension);

// The default application of a type: the first installed entry named for it under [Default
// Applications] in the mimeapps.list files, in their order of precedence; the type's own default
// first, then those of the types it is a kind of (text/x-csrc is a kind of text/plain).
std::optional<DesktopApplication> DefaultApplicationFor(const std::string& mimeType);

// The applications registered for a type, in order: the added associations of the mimeapps.list
// files, then the type caches of the applications folders; associations removed in a
// mimeapps.list are left out for the files after it. The type's own first, then those of the
// types it is a kind of; each application once.
std::vector<DesktopApplication> ApplicationsFor(const std::string& mimeType);

// The default application (when there is one) followed by the other registered ones.
std::vector<DesktopApplication> ApplicationsForFile(const std::string& hostPath);

// Every installed application that is shown in lists, sorted by name.
std::vector<DesktopApplication> AllApplications();

// The programs an Exec value starts for the files (host paths), each as an argument vector:
// the value split by the quoting rules (double quotes; '"', '`', '$' and '\' escaped inside
// them), "%%" as "%", %f and %u replaced by one file (one program per file when there are
// several), %F and %U by all of them, every other field code dropped. No vector when the value
// holds no program. Never a shell command line.
std::vector<std::vector<std::string>> ExecArgumentVectors(const std::string& exec,
                                                          const std::vector<std::string>& files);

// True when an Exec value takes files (holds %f, %F, %u or %U).
bool ExecTakesFiles(const std::string& exec);

} // namespace platform
