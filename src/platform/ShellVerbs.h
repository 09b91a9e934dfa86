#pragma once
// The Explorer verb "Vexlor..." for folders and drives, kept where a freedesktop desktop looks
// for it: a desktop entry in $XDG_DATA_HOME/applications (offered for the type's "Open With")
// and a Dolphin service menu in $XDG_DATA_HOME/kio/servicemenus (in its context menu itself).
// The shell class "Directory" stands for inode/directory, "Drive" for inode/mount-point. Results
// are the registry's codes (ERROR_SUCCESS, ERROR_FILE_NOT_FOUND, ERROR_ACCESS_DENIED, ...), so
// the program's messages read as they do for the registry.
#include <cstdint>
#include <string>

namespace platform {

// $XDG_DATA_HOME (absolute, else ~/.local/share) with "applications/" or "kio/servicemenus/".
std::string DesktopApplicationsFolder();
std::string ServiceMenusFolder();
// The file name of a class's entries ("vexlorv3-directory.desktop"); empty for another class.
std::string ShellVerbFileName(const std::string& shellClass);

// The program the verb starts: vexlorv3 beside the running executable (the engine tool
// registers the window program, not itself).
std::string WindowProgramPath();

// One argument of an Exec line, quoted as the Desktop Entry rules ask: in double quotes, with
// '"', '`', '$' and '\' escaped by a backslash, then the backslashes doubled as a string value
// needs, line breaks written as the string escapes "\n" and "\r", and '%' written "%%".
std::string QuoteExecArgument(const std::string& argument);
// The texts of a class's desktop entry and service menu for the program.
std::string DesktopEntryText(const std::string& shellClass, const std::string& program);
std::string ServiceMenuText(const std::string& shellClass, const std::string& program);

// ERROR_SUCCESS when the class's desktop entry exists and its Exec line starts the program;
// ERROR_FILE_NOT_FOUND when there is none or it names another program.
std::uint32_t QueryShellVerb(const std::string& shellClass, const std::string& program);
// Writes both entries (each replaced atomically, the service menu executable, as Dolphin asks),
// then lets update-desktop-database refresh the type cache when it is installed.
std::uint32_t RegisterShellVerb(const std::string& shellClass, const std::string& program);
// Removes both entries; ERROR_FILE_NOT_FOUND when there was none.
std::uint32_t RemoveShellVerb(const std::string& shellClass);

} // namespace platform
