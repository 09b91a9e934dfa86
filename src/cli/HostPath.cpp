/*
 * Turns path arguments into Windows paths and finds out why a path cannot be used. A drive-letter
 * argument passes through unchanged; any other is made absolute and then mapped to a drive.
 * ReadableFileArgument builds on that conversion and adds checks for existence, file type and read
 * permission, stopping at the first failure with its reason in error.
 */
#include "HostPath.h"
#include "Messages.h"

#include "platform/AsciiCase.h"
#include "platform/Drives.h"
#include "platform/FileSystem.h"
#include "platform/WinTypes.h"

#include <QFileInfo>
#include <QString>

#include <filesystem>

namespace cli {

namespace {

bool IsWindowsPath(const std::string& argument)
{
    // Two characters are enough, so "c:" and "C:name" count as Windows paths as well.
    return argument.size() >= 2 && platform::IsAsciiLetter(argument[0]) && argument[1] == ':';
}

// The argument as an absolute host path, "." and ".." resolved by name, no trailing slash.
std::string AbsoluteHostPath(const std::string& argument)
{
    // The error_code overload keeps a failure from throwing; the argument is then used as typed.
    std::error_code ec;
    std::string path = std::filesystem::absolute(argument, ec).lexically_normal().string();
    if (ec)
        path = argument;
    // The length test keeps the root "/" from becoming empty.
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

} // namespace

bool ArgumentToWindowsPath(const std::string& argument, std::string& windowsPath, std::string& error)
{
    if (IsWindowsPath(argument)) {
        windowsPath = argument;
        return true;
    }
    const std::string host = AbsoluteHostPath(argument);
    if (host.find('\\') != std::string::npos) {
        error = "a name with a backslash cannot be written as a Windows path";
        return false;
    }
    windowsPath = platform::ToWindowsPath(host);
    if (windowsPath.empty()) {
        error = "no drive holds this path";
        return false;
    }
    return true;
}

std::string UnreachableReason(const std::string& windowsPath)
{
    if (platform::GetFileAttributes(windowsPath) != platform::INVALID_FILE_ATTRIBUTES)
        return {};
    return ErrorText(platform::GetLastError());
}

bool ReadableFileArgument(const std::string& argument, std::string& windowsPath, std::string& error)
{
    if (!ArgumentToWindowsPath(argument, windowsPath, error))
        return false;
    const std::uint32_t attributes = platform::GetFileAttributes(windowsPath);
    if (attributes == platform::INVALID_FILE_ATTRIBUTES) {
        // Read straight after the failed call, before another call can replace the error.
        error = ErrorText(platform::GetLastError());
        return false;
    }
    if (attributes & platform::FILE_ATTRIBUTE_DIRECTORY) {
        error = "is a folder, not a file";
        return false;
    }
    // Attributes do not show the user's read permission, so the host file is asked.
    if (!QFileInfo(QString::fromStdString(platform::ToHostPath(windowsPath))).isReadable()) {
        error = ErrorText(platform::ERROR_ACCESS_DENIED);
        return false;
    }
    return true;
}

} // namespace cli
