#pragma once
// The desktop's context menu for items, as the shell's IContextMenu offers it: entries with a
// verb string and a help text, numbered by their offset, and the command behind each. The items
// are Windows paths of one folder; the menu holds what a desktop file manager offers for them:
// open, open with each application registered for the first item's type, cut and copy (and
// paste into a single folder), create a link, move to the trash, rename (when asked for),
// properties. A drive as a whole is not cut, linked, trashed or renamed, so those are left out
// when a drive is among the items. Separators are entries with empty text.
#include "DesktopApps.h"

#include <cstddef>
#include <string>
#include <vector>

namespace platform {

struct ContextMenuEntry {
    std::string text;     // with its access key; empty for a separator
    std::string verb;     // "open", "openwith", "cut", "copy", "paste", "link", "delete", "rename", "properties"
    std::string helpText; // for the status line while the entry is highlighted
};

class ItemContextMenu {
public:
    // False when the first item cannot be reached on the host (the menu is then not offered);
    // other items that cannot be reached are left out.
    bool QueryContextMenu(const std::vector<std::string>& windowsPaths, bool canRename);
    const std::vector<ContextMenuEntry>& Entries() const { return m_entries; }
    // GCS_VERBA / GCS_HELPTEXTA of an offset; empty for an offset outside the menu.
    std::string Verb(std::size_t offset) const;
    std::string HelpText(std::size_t offset) const;
    // Runs the entry's command. True when it was carried out.
    bool InvokeCommand(std::size_t offset);

private:
    bool openWith(const DesktopApplication& application);
    bool createLinks();
    bool showProperties();

    std::vector<std::string> m_paths; // Windows paths
    std::vector<std::string> m_hosts; // host paths, same order
    std::vector<DesktopApplication> m_applications;
    std::vector<ContextMenuEntry> m_entries;
    std::vector<int> m_application; // per entry: index into m_applications, or -1
};

// The name a new link to an item gets in its folder: "Link to NAME.EXT", then "Link to NAME
// (2).EXT", ... whichever does not exist yet (a name without extension, or one whose only dot
// leads it, takes the number at its end).
std::string FreeLinkName(const std::string& hostFolder, const std::string& name);

} // namespace platform
