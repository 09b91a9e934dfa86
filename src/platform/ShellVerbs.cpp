/*
 * Keeps the folder and drive verb as two small text files in the user's data directory, which are
 * the only state between calls. Registering builds both texts and writes them, querying reads the
 * desktop entry back and compares its program, and removing unlinks both. All three find the files
 * through the same folder functions and ShellVerbFileName, so a change to either would orphan
 * entries already written. Failures of the file system are turned into Windows error codes on the
 * way out.
 */
#include "ShellVerbs.h"

#include "DesktopApps.h"
#include "Locations.h"
#include "WinTypes.h"
#include "detail/ProfileFile.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <cerrno>
#include <cstdlib>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

std::string DataHome()
{
    // Relative values are to be ignored, as the base-directory rules say.
    const char* data = std::getenv("XDG_DATA_HOME");
    // An empty value fails this test as well and gets the default below.
    if (data && data[0] == '/')
        return data;
    return QDir::homePath().toStdString() + "/.local/share";
}

std::string MimeTypeOf(const std::string& shellClass)
{
    return shellClass == "Drive" ? "inode/mount-point" : "inode/directory";
}

std::uint32_t CodeOfErrno(int error)
{
    switch (error) {
    case EACCES:
    case EPERM:
    case EROFS: return ERROR_ACCESS_DENIED;
    case ENOENT: return ERROR_FILE_NOT_FOUND;
    case ENOMEM: return ERROR_NOT_ENOUGH_MEMORY;
    // Nonzero, so an error not listed here is still reported as a failure.
    default: return 1013; // the registry's "cannot write the key"
    }
}

bool KnownClass(const std::string& shellClass) { return shellClass == "Directory" || shellClass == "Drive"; }

std::uint32_t EnsureFolder(const std::string& folder)
{
    if (QDir().mkpath(QString::fromStdString(folder)))
        return ERROR_SUCCESS;
    // mkpath tells only that it failed, so the reason comes from errno, with access denied
    // standing in when that is 0.
    return CodeOfErrno(errno ? errno : EACCES);
}

std::uint32_t WriteEntry(const std::string& folder, const std::string& name, const std::string& text, mode_t mode)
{
    if (const std::uint32_t code = EnsureFolder(folder))
        return code;
    // Joined without a separator: folder must end in '/'.
    const std::string path = folder + name;
    if (const std::uint32_t code = detail::WriteProfileFile(path, text))
        return code;
    // The mode is set last, on the finished file; if that fails, the error is returned but the
    // file stays.
    return ::chmod(path.c_str(), mode) == 0 ? ERROR_SUCCESS : CodeOfErrno(errno);
}

void RefreshTypeCache()
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("update-desktop-database"));
    // The tool is optional, and its absence is no error.
    if (tool.isEmpty())
        return;
    QProcess update;
    update.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    update.setStandardOutputFile(QProcess::nullDevice());
    update.start(tool, {QString::fromStdString(DesktopApplicationsFolder())});
    // Blocks the caller for ten seconds at most. The outcome is ignored, as the entries are in
    // place either way; a tool still running then is killed when update is destroyed.
    update.waitForFinished(10000);
}

} // namespace

std::string DesktopApplicationsFolder() { return DataHome() + "/applications/"; }
std::string ServiceMenusFolder() { return DataHome() + "/kio/servicemenus/"; }

std::string ShellVerbFileName(const std::string& shellClass)
{
    if (!KnownClass(shellClass))
        return {};
    return std::string(ExecutableName()) + (shellClass == "Drive" ? "-drive.desktop" : "-directory.desktop");
}

std::string WindowProgramPath()
{
    const std::string self = ModuleFileName();
    // The slash is kept, so "/opt/app/tool" gives "/opt/app/" plus the program's name. Without a
    // slash, rfind's npos plus 1 is 0 and the bare name remains.
    return self.substr(0, self.rfind('/') + 1) + ExecutableName();
}

std::string QuoteExecArgument(const std::string& argument)
{
    // Two passes, in this order, because the second must also double the backslashes the first one
    // adds: a$b becomes "a\$b" and then "a\\$b", and a single backslash ends up as four.
    std::string quoted = "\"";
    for (const char c : argument) {
        if (c == '"' || c == '`' || c == '$' || c == '\\')
            quoted += '\\';
        quoted += c;
    }
    quoted += '"';
    std::string value;
    for (const char c : quoted) {
        if (c == '\\')
            value += "\\\\";
        else if (c == '%')
            value += "%%";
        else if (c == '\n')
            value += "\\n"; // a raw line break would end the value and start a line of its own
        else if (c == '\r')
            value += "\\r";
        else
            value += c;
    }
    return value;
}

std::string DesktopEntryText(const std::string& shellClass, const std::string& program)
{
    std::ostringstream text;
    // The %f stays outside QuoteExecArgument, which would turn it into a literal "%%f" instead of
    // the place where the desktop puts the folder.
    text << "[Desktop Entry]\n"
         << "Type=Application\n"
         << "Name=Vexlor...\n"
         << "Comment=Explore this " << (shellClass == "Drive" ? "drive" : "folder") << " in VexlorV3\n"
         << "Icon=" << ExecutableName() << "\n"
         << "Exec=" << QuoteExecArgument(program) << " %f\n"
         << "MimeType=" << MimeTypeOf(shellClass) << ";\n"
         << "NoDisplay=true\n"
         << "Terminal=false\n";
    return text.str();
}

std::string ServiceMenuText(const std::string& shellClass, const std::string& program)
{
    std::ostringstream text;
    // The name after "Actions=" must equal the one in the "Desktop Action" group, or the menu has
    // no entry to show.
    text << "[Desktop Entry]\n"
         << "Type=Service\n"
         << "X-KDE-ServiceTypes=KonqPopupMenu/Plugin\n"
         << "MimeType=" << MimeTypeOf(shellClass) << ";\n"
         << "Actions=vexlorOpen;\n"
         << "\n"
         << "[Desktop Action vexlorOpen]\n"
         << "Name=Vexlor...\n"
         << "Icon=" << ExecutableName() << "\n"
         << "Exec=" << QuoteExecArgument(program) << " %f\n";
    return text.str();
}

std::uint32_t QueryShellVerb(const std::string& shellClass, const std::string& program)
{
    if (!KnownClass(shellClass))
        return ERROR_FILE_NOT_FOUND;
    const std::string path = DesktopApplicationsFolder() + ShellVerbFileName(shellClass);
    if (!QFileInfo(QString::fromStdString(path)).isFile())
        return ERROR_FILE_NOT_FOUND;
    const std::vector<std::string> command = DesktopEntryCommand(path);
    // Compared as text, so another spelling of the same path, such as one through a link, counts
    // as another program. The service menu is not consulted.
    return !command.empty() && command.front() == program ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
}

std::uint32_t RegisterShellVerb(const std::string& shellClass, const std::string& program)
{
    if (!KnownClass(shellClass))
        return ERROR_INVALID_PARAMETER;
    const std::string name = ShellVerbFileName(shellClass);
    // The service menu is written only after the desktop entry succeeded; if it then fails, the
    // desktop entry remains.
    std::uint32_t code = WriteEntry(DesktopApplicationsFolder(), name, DesktopEntryText(shellClass, program), 0644);
    if (code == ERROR_SUCCESS)
        code = WriteEntry(ServiceMenusFolder(), name, ServiceMenuText(shellClass, program), 0755);
    // Runs after a failure too, since the first entry may already have changed.
    RefreshTypeCache();
    return code;
}

std::uint32_t RemoveShellVerb(const std::string& shellClass)
{
    if (!KnownClass(shellClass))
        return ERROR_FILE_NOT_FOUND;
    const std::string name = ShellVerbFileName(shellClass);
    std::uint32_t code = ERROR_SUCCESS;
    bool removedAny = false;
    // Both files are tried even when the first cannot be removed; a missing one is no error, and
    // if both fail the later code is returned.
    for (const std::string& folder : {DesktopApplicationsFolder(), ServiceMenusFolder()}) {
        const std::string path = folder + name;
        if (::unlink(path.c_str()) == 0)
            removedAny = true;
        else if (errno != ENOENT)
            code = CodeOfErrno(errno);
    }
    if (removedAny)
        RefreshTypeCache();
    // Not found means that neither file existed; one removed and the other missing is a success.
    if (code == ERROR_SUCCESS && !removedAny)
        return ERROR_FILE_NOT_FOUND;
    return code;
}

} // namespace platform
