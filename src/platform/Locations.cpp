// Where settings and reports live: beside the executable, or in the XDG folders when that
// folder cannot be written (an installed program in /usr/bin).
#include "Locations.h"

#include "Drives.h"

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <pwd.h>
#include <string_view>
#include <system_error>
#include <unistd.h>

namespace platform {

namespace {

std::string WithBackslash(std::string path)
{
    if (path.empty() || path.back() != '\\')
        path += '\\';
    return path;
}

std::string EnvValue(const char* name)
{
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

// Absolute host folder of VEXLOR_HOME; empty when unset.
std::string HomeOverride()
{
    const std::string home = EnvValue("VEXLOR_HOME");
    if (home.empty())
        return {};
    std::error_code ec;
    const auto absolute = std::filesystem::absolute(home, ec);
    std::string folder = ec ? home : absolute.lexically_normal().string();
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return folder;
}

// The folder of the programs, which settings and reports are found beside. The engine tool's
// GUI half is installed in PREFIX/libexec/vexlorv3 and runs commands for the vexlor-cli in
// PREFIX/bin, so it stands for that folder: both then read and write the same files.
std::string ExecutableFolder()
{
    const std::string exe = ModuleFileName();
    const auto slash = exe.rfind('/');
    if (slash == std::string::npos)
        return {};
    std::string folder = slash == 0 ? "/" : exe.substr(0, slash);
    constexpr std::string_view kHelperFolder = "/libexec/vexlorv3";
    if (folder.size() > kHelperFolder.size() && folder.ends_with(kHelperFolder))
        folder.replace(folder.size() - kHelperFolder.size(), kHelperFolder.size(), "/bin");
    return folder;
}

bool IsWritableFolder(const std::string& folder)
{
    return !folder.empty() && ::access(folder.c_str(), W_OK | X_OK) == 0;
}

// $HOME, or the user's home folder from the password database when it is not set (a service
// started without an environment); "/" only when neither knows one.
std::string HomeFolder()
{
    std::string home = EnvValue("HOME");
    if (home.empty() || home[0] != '/') {
        const passwd* entry = ::getpwuid(::geteuid());
        home = entry && entry->pw_dir && entry->pw_dir[0] == '/' ? entry->pw_dir : "";
    }
    while (!home.empty() && home.back() == '/')
        home.pop_back();
    return home;
}

// $XDG_..._HOME (or its default under the home folder) + "/VexlorV3".
std::string XdgPath(const char* variable, const char* fallback)
{
    std::string base = EnvValue(variable);
    if (base.empty() || base[0] != '/')
        base = HomeFolder() + fallback;
    return base + "/VexlorV3";
}

// XdgPath, created so that the first write of settings or reports finds its folder.
std::string XdgFolder(const char* variable, const char* fallback)
{
    const std::string folder = XdgPath(variable, fallback);
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    return folder;
}

// The folder as the program names it: its Windows path with a trailing "\", or, where no
// drive holds it, its host path with a trailing "/" (every file service takes those).
std::string AsProgramFolder(const std::string& hostFolder)
{
    if (hostFolder.empty())
        return {};
    const std::string windows = ToWindowsPath(hostFolder);
    if (!windows.empty())
        return WithBackslash(windows);
    return hostFolder.back() == '/' ? hostFolder : hostFolder + '/';
}

// name inside a folder of AsProgramFolder's, as a folder with its trailing separator.
std::string SubFolder(const std::string& folder, const char* name)
{
    return folder + name + (folder.back() == '/' ? '/' : '\\');
}

// The folder beside the executable, when settings and reports may go there.
std::string BesideExecutable()
{
    const std::string home = HomeOverride();
    if (!home.empty())
        return AsProgramFolder(home);
    const std::string exeFolder = ExecutableFolder();
    if (IsWritableFolder(exeFolder) && !IsInstalledProgramFolder(exeFolder))
        return AsProgramFolder(exeFolder);
    return {};
}

} // namespace

std::string HostCacheFolder() { return XdgPath("XDG_CACHE_HOME", "/.cache"); }

std::string ModuleFileName()
{
    char buffer[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    return length > 0 ? std::string(buffer, static_cast<std::size_t>(length)) : std::string();
}

std::string ProgramFolder()
{
    if (std::string folder = BesideExecutable(); !folder.empty())
        return folder;
    return AsProgramFolder(XdgFolder("XDG_CONFIG_HOME", "/.config"));
}

std::string ReportFolder()
{
    if (std::string folder = BesideExecutable(); !folder.empty())
        return SubFolder(folder, "Report");
    return SubFolder(AsProgramFolder(XdgFolder("XDG_DATA_HOME", "/.local/share")), "Report");
}

const char* ExecutableName() { return "vexlorv3"; }

bool IsInstalledProgramFolder(const std::string& hostFolder)
{
    // An installed copy, and only that, has its desktop entry in the prefix beside its bin folder.
    const auto slash = hostFolder.find_last_not_of('/');
    if (slash == std::string::npos)
        return false;
    const std::filesystem::path entry = std::filesystem::path(hostFolder.substr(0, slash + 1)).parent_path() /
                                        "share/applications" / (std::string(ExecutableName()) + ".desktop");
    std::error_code ec;
    return std::filesystem::is_regular_file(entry, ec);
}

} // namespace platform
