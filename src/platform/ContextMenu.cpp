/*
 * Builds the menu for a set of items and runs the entry picked by its offset. QueryContextMenu
 * fills two pairs of parallel lists, paths with host paths and entries with application indexes,
 * and InvokeCommand works from them. An offset therefore belongs to the latest query and means
 * nothing after the next one. Opening, launching, linking, trashing and showing properties happen
 * here; for the remaining verbs InvokeCommand returns false and the caller acts on the verb.
 */
#include "ContextMenu.h"

#include "Drives.h"
#include "FileOperation.h"
#include "MessageBox.h"
#include "ShellInfo.h"
#include "ShellOpen.h"

#include <QFileInfo>

#include <unistd.h>

namespace platform {

namespace {

// Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole text is the name and the
// folder is empty. "/a/b.txt" splits into "b.txt" and "/a/".
std::string BaseName(const std::string& host) { return host.substr(host.rfind('/') + 1); }
std::string FolderOf(const std::string& host) { return host.substr(0, host.rfind('/') + 1); }

// "C:\" or "C:": a drive as a whole, which has no folder beside it to hold a link and is not
// moved, renamed or put in the trash as an item.
bool IsDriveRoot(const std::string& windowsPath)
{
    return (windowsPath.size() == 2 || (windowsPath.size() == 3 && windowsPath[2] == '\\')) && windowsPath[1] == ':';
}

} // namespace

std::string FreeLinkName(const std::string& hostFolder, const std::string& name)
{
    // The number goes before the extension, so the link keeps its target's type and icon.
    const std::size_t dot = name.rfind('.');
    const bool hasExtension = dot != std::string::npos && dot > 0;
    // Only the last dot splits the name, so a second link to "a.tar.gz" becomes "Link to a.tar
    // (2).gz".
    const std::string stem = hasExtension ? name.substr(0, dot) : name;
    const std::string extension = hasExtension ? name.substr(dot) : std::string();
    std::string candidate = "Link to " + name;
    // QFileInfo::exists follows links and is false for a dangling one, yet symlink would still
    // fail on that name, so links are tested separately.
    for (int n = 2; QFileInfo::exists(QString::fromStdString(hostFolder + candidate)) ||
                    QFileInfo(QString::fromStdString(hostFolder + candidate)).isSymLink();
         ++n)
        candidate = "Link to " + stem + " (" + std::to_string(n) + ")" + extension;
    return candidate;
}

bool ItemContextMenu::QueryContextMenu(const std::vector<std::string>& windowsPaths, bool canRename)
{
    // Emptied before any return, so a query that fails leaves no entries of the previous menu to
    // invoke.
    m_paths.clear();
    m_hosts.clear();
    m_entries.clear();
    m_application.clear();
    m_applications.clear();
    bool anyDrive = false;
    for (const std::string& path : windowsPaths) {
        std::string host;
        // A link whose target is gone still counts as an item, so it can be trashed or renamed
        // from the menu.
        if (!ToHostPath(path, host) ||
            !(QFileInfo::exists(QString::fromStdString(host)) || QFileInfo(QString::fromStdString(host)).isSymLink())) {
            // The menu is the first item's (the cursor row's); without it there is none.
            if (m_hosts.empty())
                return false;
            continue;
        }
        // Both lists grow together, so one index names the same item in each; showProperties
        // relies on this.
        m_paths.push_back(path);
        m_hosts.push_back(host);
        anyDrive = anyDrive || IsDriveRoot(path);
    }
    // Reached only when no paths were given, because an unreachable first item has already
    // returned.
    if (m_hosts.empty())
        return false;

    const QFileInfo first(QString::fromStdString(m_hosts.front()));
    m_applications = ApplicationsForFile(m_hosts.front());

    // Pushes to both lists for separators too, so an offset valid for m_entries is also valid for
    // m_application.
    auto add = [this](std::string text, std::string verb, std::string help, int application = -1) {
        m_entries.push_back({std::move(text), std::move(verb), std::move(help)});
        m_application.push_back(application);
    };
    const bool several = m_hosts.size() > 1;
    add("&Open", "open", several ? "Opens the selected items." : "Opens the item with its application.");
    // ApplicationsForFile puts the default application first, so the limit of eight cuts the end
    // of the list and not the default.
    for (std::size_t i = 0; i < m_applications.size() && i < 8; ++i)
        add("Open with " + m_applications[i].name, "openwith",
            "Opens the selected items with " + m_applications[i].name + ".", static_cast<int>(i));
    add({}, {}, {});
    if (!anyDrive)
        add("Cu&t", "cut", "Prepares the selected items to be moved.");
    add("&Copy", "copy", "Copies the selected items to the clipboard.");
    if (!several && first.isDir())
        add("&Paste", "paste", "Inserts the items you have copied or cut into this folder.");
    add({}, {}, {});
    if (!anyDrive) {
        add("Create &Link", "link", "Creates a symbolic link to the selected item beside it.");
        add("&Delete", "delete", "Moves the selected items to the trash.");
        if (canRename && !several)
            add("Rena&me", "rename", "Renames the selected item.");
        add({}, {}, {});
    }
    add("P&roperties", "properties", "Displays the properties of the selected items.");
    return true;
}

std::string ItemContextMenu::Verb(std::size_t offset) const
{
    return offset < m_entries.size() ? m_entries[offset].verb : std::string();
}

std::string ItemContextMenu::HelpText(std::size_t offset) const
{
    return offset < m_entries.size() ? m_entries[offset].helpText : std::string();
}

bool ItemContextMenu::InvokeCommand(std::size_t offset)
{
    if (offset >= m_entries.size())
        return false;
    // A separator's empty verb matches no branch and ends in the final false.
    const std::string& verb = m_entries[offset].verb;
    if (verb == "open") {
        bool opened = true;
        // The call stands left of &&, so one failure does not stop the remaining items from being
        // opened. Results above 32 mean success, as with ShellExecute.
        for (const std::string& path : m_paths)
            opened = ShellOpenFile(path, {}) > 32 && opened;
        return opened;
    }
    if (verb == "openwith")
        return openWith(m_applications[static_cast<std::size_t>(m_application[offset])]);
    if (verb == "link")
        return createLinks();
    if (verb == "delete") {
        FileOperationRequest request;
        request.operation = FO_DELETE;
        request.flags = FOF_ALLOWUNDO;
        // Each path ends with its own NUL, the separator the shell's file operations expect
        // between names.
        for (const std::string& path : m_paths)
            request.from += path + '\0';
        return SHFileOperation(request) == 0 && !request.anyOperationsAborted;
    }
    if (verb == "properties")
        return showProperties();
    // Cut, copy, paste and rename belong to the program's own commands.
    return false;
}

// Builds the launch plan directly from the chosen application's Exec line instead of looking up a
// default. The first item's folder becomes the working folder, and an Exec line that yields no
// command gives false without starting anything.
bool ItemContextMenu::openWith(const DesktopApplication& application)
{
    LaunchPlan plan;
    plan.code = SE_STARTED;
    plan.file = m_hosts.front();
    plan.workingFolder = FolderOf(plan.file);
    plan.commands = ExecArgumentVectors(application.exec, m_hosts);
    return !plan.commands.empty() && StartPlan(plan) > 32;
}

bool ItemContextMenu::createLinks()
{
    bool all = true;
    for (const std::string& host : m_hosts) {
        const std::string folder = FolderOf(host);
        // Chosen just before the link is made, so links created for earlier items are already
        // taken into account. If the name is taken in between, symlink fails and the result is
        // false, but the loop goes on.
        const std::string link = folder + FreeLinkName(folder, BaseName(host));
        // Relative to the folder, so the link survives the folder being moved with its item.
        all = ::symlink(BaseName(host).c_str(), link.c_str()) == 0 && all;
    }
    return all;
}

// Collects a block of text per item, with an empty line between blocks, and shows them in a single
// box. Folders get no size line.
bool ItemContextMenu::showProperties()
{
    std::string text;
    for (std::size_t i = 0; i < m_paths.size(); ++i) {
        ShellFileInfo info;
        SHGetFileInfo(m_paths[i], 0, info, SHGFI_TYPENAME | SHGFI_DISPLAYNAME);
        const QFileInfo file(QString::fromStdString(m_hosts[i]));
        if (!text.empty())
            text += "\r\n\r\n";
        text += info.displayName + "\r\nType: " + info.typeName + "\r\nLocation: " + m_paths[i] +
                "\r\nHost path: " + m_hosts[i];
        if (!file.isDir())
            text += "\r\nSize: " + std::to_string(file.size()) + " bytes";
    }
    MessageBox(text, "Properties", MB_OK | MB_ICONINFORMATION);
    return true;
}

} // namespace platform
