#pragma once
// The path arguments of the engine tool's commands. An argument that starts with a drive
// letter and a colon is a Windows path; any other is a host path, absolute or relative to the
// working folder, and becomes the Windows path of the drive that holds it.
#include <string>

namespace cli {

// The Windows path of a path argument. False with the reason when a host path cannot be
// written as a Windows path: a name in it holds a backslash (it would name another place), or
// no drive holds it.
bool ArgumentToWindowsPath(const std::string& argument, std::string& windowsPath, std::string& error);

// The Windows path of a FILE argument that exists, is no folder and may be read. False with the
// reason otherwise.
bool ReadableFileArgument(const std::string& argument, std::string& windowsPath, std::string& error);

// Why a Windows path cannot be reached, in the system's words ("The system cannot find the
// path specified.", "The filename or extension is too long.", "Access is denied."); empty when
// its attributes can be read.
std::string UnreachableReason(const std::string& windowsPath);

} // namespace cli
