/*
 * Translates between paths as typed, host paths that begin with a slash, and Windows paths with
 * backslashes, and answers two questions about the running process. DisplayPath rebuilds a path
 * one component at a time through ShellDisplayName, while HostFolderToOpen turns an existing host
 * path into a Windows one. The functions keep no state between calls, but several look at the
 * disk, so an answer can change with it.
 */
#include "StartupPaths.h"

#include "fileinfo/modDFileInfo.h"
#include "platform/Desktop.h"
#include "platform/Drives.h"
#include "platform/Locations.h"
#include "platform/ShellInfo.h"

#include <QString>
#include <sys/stat.h>

namespace startup {

namespace {

std::string LastComponent(const std::string& path)
{
    std::string p = path;
    while (!p.empty() && p.back() == '\\')
        p.pop_back();
    const auto slash = p.find_last_of('\\');
    return slash == std::string::npos ? p : p.substr(slash + 1);
}

// stat follows links, so a link to a missing target does not count; files count as well as
// folders.
bool IsExistingHostPath(const std::string& text)
{
    struct stat st {};
    return !text.empty() && text[0] == '/' && ::stat(text.c_str(), &st) == 0;
}

std::string Trim(const std::string& text)
{
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    const auto last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

} // namespace

std::string ShellDisplayName(const std::string& path)
{
    // The path as typed may differ in case from the names on disk; the shell shows the names
    // as they are stored, so resolve the path first.
    const std::string host = platform::ToHostPath(path);
    struct stat st {};
    if (host.empty() || ::stat(host.c_str(), &st) != 0)
        return LastComponent(path);
    const std::string stored = platform::ToWindowsPath(host);
    platform::ShellFileInfo info;
    // If the way back to a Windows path yields nothing, the path as typed is asked for instead.
    platform::SHGetFileInfo(stored.empty() ? path : stored, 0, info, platform::SHGFI_DISPLAYNAME);
    const std::string name = modDFileInfo::TrimAtNull(info.displayName);
    return name.empty() ? LastComponent(path) : name;
}

std::string DisplayPath(const std::string& argument)
{
    std::string text = argument;
    // Must come before the cut at the first slash, which would leave nothing of a path such as
    // /home/x.
    if (IsExistingHostPath(Trim(text))) {
        const std::string windows = platform::ToWindowsPath(Trim(text));
        if (!windows.empty())
            text = windows;
    }
    // Drops everything from the first slash on: C:\Foo /x becomes C:\Foo.
    if (const auto slash = text.find('/'); slash != std::string::npos)
        text = Trim(text.substr(0, slash));
    if (text.empty())
        return {};

    // Without a backslash, or with one only at the very end, there is no component to look up, and
    // the text returns with its case unchanged.
    std::size_t p = text.find('\\');
    if (p == std::string::npos || p == text.size() - 1)
        return text;

    const bool trailing = text.back() == '\\';
    QString drive = QString::fromUtf8(text.substr(0, p)).toUpper();
    std::string result = drive.toStdString();
    while (p < text.size() - 1) {
        std::size_t next = text.find('\\', p + 1);
        if (next == std::string::npos)
            next = text.size() - 1;
        result += '\\';
        result += ShellDisplayName(text.substr(0, next + 1));
        p = next;
    }
    if (trailing)
        result += '\\';
    return result;
}

std::string HostFolderToOpen(const std::string& text)
{
    const std::string host = Trim(text);
    // A backslash inside a host name would read as a separator in the Windows form, so such paths
    // give an empty result.
    if (!IsExistingHostPath(host) || IsHostPathWithBackslash(host))
        return {};
    const std::string windows = platform::ToWindowsPath(host);
    return windows.empty() ? std::string() : modDFileInfo::AddBackslash(windows);
}

bool IsHostPathWithBackslash(const std::string& text)
{
    const std::string path = Trim(text);
    return IsExistingHostPath(path) && path.find('\\') != std::string::npos;
}

bool GetDpiScale(float& scale)
{
    const int dpi = platform::ScreenDpiX();
    // 96 dpi gives 1.0 and true, 144 dpi gives 1.5 and false; scale is set in both cases.
    scale = static_cast<float>(dpi) / 96.0f;
    return dpi == 96;
}

bool IsRunningCompiled()
{
    std::string module = platform::ModuleFileName();
    // The cut counts bytes and comes before the search, so a name beyond byte 260 is not found.
    if (module.size() > 260)
        module.resize(260);
    return QString::fromUtf8(module).contains(QString::fromUtf8(platform::ExecutableName()), Qt::CaseInsensitive);
}

} // namespace startup
