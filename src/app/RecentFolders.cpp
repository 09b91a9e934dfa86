#include "RecentFolders.h"

#include "RecentMenus.h"
#include "app/settings/SettingsState.h"
#include "fileinfo/Globals.h"
#include "fileinfo/modDFileInfo.h"
#include "platform/MessageBox.h"

#include <QAction>
#include <QMenu>

#include <algorithm>

namespace app {

namespace {

// Index of an item in an indexed menu array; -1 when it is none of them.
int IndexOf(const std::vector<QAction*>& items, const QAction* item)
{
    const auto found = std::find(items.begin(), items.end(), item);
    return found == items.end() ? -1 : static_cast<int>(found - items.begin());
}

} // namespace

RecentFolders::RecentFolders(QObject& owner, MainMenus& menus, settings::SettingsState& state, Host host)
    : QObject(&owner), m_menus(menus), m_state(state), m_host(std::move(host))
{
    for (QAction* item : m_menus.menFavAdd)
        item->setEnabled(true);
    connect(m_menus.menFavAdd[0], &QAction::triggered, this, &RecentFolders::onFavAdd);
    connect(m_menus.menFavAdd[1], &QAction::triggered, this, &RecentFolders::onFavRemove);
    // Favourite items come and go with the list, so the menu tells which one was chosen.
    connect(m_menus.menFavorites, &QMenu::triggered, this, [this](QAction* item) {
        const int index = IndexOf(m_menus.menFavOpt, item);
        if (index >= 0)
            onFavOpt(static_cast<std::size_t>(index));
    });
    connectDestinations(Destination::Copy);
    connectDestinations(Destination::Move);
}

void RecentFolders::connectDestinations(Destination which)
{
    QMenu* menu = which == Destination::Copy ? m_menus.menCopyTo : m_menus.menMoveTo;
    connect(menu, &QMenu::triggered, this, [this, which](QAction* item) {
        const bool copy = which == Destination::Copy;
        const int index = IndexOf(copy ? m_menus.menCopyToOpt : m_menus.menMoveToOpt, item);
        const std::vector<std::string>& entries = copy ? m_state.copyTo.entries : m_state.moveTo.entries;
        if (index >= 0 && static_cast<std::size_t>(index) < entries.size() && DestinationChosen)
            DestinationChosen(which, entries[static_cast<std::size_t>(index)]);
    });
}

void RecentFolders::onFavAdd()
{
    const std::string folder = m_host.currentFolder();
    if (folder.empty())
        return;
    // A full list drops its last entry, which is the one that sorts last.
    if (modDFileInfo::PushRecent(m_state.favorites.entries, folder, modDFileInfo::kRecentFavorites, true))
        m_state.favorites.changed = true;
    rebuildFavorites();
}

void RecentFolders::onFavRemove()
{
    // Whatever can be removed was put in during this run (read from the file or added), so the
    // list is written at exit without marking it here.
    modDFileInfo::RemoveFromList(m_state.favorites.entries, m_host.currentFolder());
    rebuildFavorites();
}

void RecentFolders::onFavOpt(std::size_t index)
{
    if (index >= m_state.favorites.entries.size())
        return;
    const std::string path = m_state.favorites.entries[index];
    if (path != DrivesFolderName && !modDFileInfo::IsFolder(path)) {
        const int answer = platform::MessageBox(path + "\r\nnot found, remove it from Favorites?", "VexlorV3",
                                                platform::MB_YESNO | platform::MB_ICONQUESTION);
        if (answer == platform::IDYES) {
            modDFileInfo::RemoveFromList(m_state.favorites.entries, path);
            rebuildFavorites();
        }
        return;
    }
    m_host.browseToPath(path);
}

void RecentFolders::PutDestination(Destination which, const std::string& folder)
{
    settings::RecentList& list = which == Destination::Copy ? m_state.copyTo : m_state.moveTo;
    if (modDFileInfo::PushRecent(list.entries, modDFileInfo::AddBackslash(folder), modDFileInfo::kRecentDestinations,
                                 true))
        list.changed = true;
    if (which == Destination::Copy)
        RebuildCopyToMenu(m_menus, list.entries);
    else
        RebuildMoveToMenu(m_menus, list.entries);
}

void RecentFolders::rebuildFavorites() { RebuildFavoritesMenu(m_menus, m_state.favorites.entries); }

} // namespace app
