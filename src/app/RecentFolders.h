#pragma once
// RecentFolders: the commands of the recent-folder lists. Go > "&Favorites" adds and removes
// the current folder and browses to a chosen favourite (asking to remove one that is gone);
// "&Copy To" and "&Move To" take the folders picked for a copy or a move, most recent first,
// and report a chosen entry to whoever carries the file operation out.
#include "MainMenus.h"

#include <QObject>

#include <functional>
#include <string>

namespace settings {
struct SettingsState;
}

namespace app {

enum class Destination { Copy, Move };

class RecentFolders : public QObject {
public:
    struct Host {
        std::function<std::string()> currentFolder; // the folder the list shows
        std::function<void(const std::string&)> browseToPath;
    };
    RecentFolders(QObject& owner, MainMenus& menus, settings::SettingsState& state, Host host);

    // "Add Current Folder to Favorites", "Remove Current Folder from Favorites".
    void onFavAdd();
    void onFavRemove();
    // menFavOpt(index): browses there, or asks to remove a favourite that no longer exists. The
    // tree's root is a favourite like any folder and is never looked for on disk.
    void onFavOpt(std::size_t index);

    // A folder picked for a copy or a move ("Browse..."): it becomes the first entry (with a
    // trailing backslash) unless it is in the list already, where it keeps its place.
    void PutDestination(Destination which, const std::string& folder);
    // A Copy To or Move To entry was chosen: the folder, as the list holds it. Empty until the
    // file operations take it.
    std::function<void(Destination, const std::string& folder)> DestinationChosen;

private:
    void connectDestinations(Destination which);
    void rebuildFavorites();

    MainMenus& m_menus;
    settings::SettingsState& m_state;
    Host m_host;
};

} // namespace app
