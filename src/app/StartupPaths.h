#pragma once
// Start-up helpers that need no window: the command-line normaliser, the DPI ratio and
// whether the program runs as its built executable.
#include <string>

namespace startup {

// The shell's display name of one path (its last component), cut at the first NUL.
// A path that does not exist gives its last component as written.
std::string ShellDisplayName(const std::string& path);

// Normalises the command-line folder: text from the first "/" on is dropped (switches), each
// component takes the shell's display name, the drive is upper-cased, a trailing "\" is kept.
// An absolute host path that exists is first translated to its Windows path.
std::string DisplayPath(const std::string& text);

// True for an absolute host path that exists and has a backslash in a name. Its Windows
// spelling would name another folder (the backslash becomes a separator), so the program
// refuses it instead of translating it.
bool IsHostPathWithBackslash(const std::string& text);

// The Windows folder an absolute host path of the command line names, as stored on disk and
// ending in "\"; empty when the text names no existing host path the window would open.
std::string HostFolderToOpen(const std::string& text);

// True when the screen is at 96 DPI; scale receives its DPI divided by 96.
bool GetDpiScale(float& scale);

// True when the running module's file name contains the executable's own name.
bool IsRunningCompiled();

} // namespace startup
