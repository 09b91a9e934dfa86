/*
 * Copies the recent-folder lists into their menus so that item i always carries entry i, the match
 * by which RecentFolders gets from a chosen item back to its folder. Copy To and Move To share a
 * helper that only adds items, while Favorites also sorts the caller's list in place and deletes
 * surplus items.
 */
#include "RecentMenus.h"

#include "app/settings/SettingsState.h"

#include <QAction>
#include <QMenu>

namespace {

void RebuildDestinations(std::vector<QAction*>& items, QMenu* menu, QAction* separator,
                         const std::vector<std::string>& entries)
{
    MainMenus::EnsureItems(items, menu, separator, entries.size(), false);
    for (std::size_t i = 0; i < entries.size(); ++i)
        SetCaption(items[i], entries[i]);
}

} // namespace

void RebuildCopyToMenu(MainMenus& menus, const std::vector<std::string>& copyTo)
{
    RebuildDestinations(menus.menCopyToOpt, menus.menCopyTo, menus.sepCopyTo, copyTo);
}

void RebuildMoveToMenu(MainMenus& menus, const std::vector<std::string>& moveTo)
{
    RebuildDestinations(menus.menMoveToOpt, menus.menMoveTo, menus.sepMoveTo, moveTo);
}

void RebuildFavoritesMenu(MainMenus& menus, std::vector<std::string>& favorites)
{
    settings::SortNoCase(favorites);
    auto& items = menus.menFavOpt;
    MainMenus::EnsureItems(items, menus.menFavorites, menus.sepFav, favorites.size(), false);
    // Four items and two favourites leave two items; with no favourites one remains, to be hidden
    // below.
    while (items.size() > 1 && items.size() > favorites.size()) {
        delete items.back();
        items.pop_back();
    }
    for (std::size_t i = 0; i < favorites.size(); ++i) {
        SetCaption(items[i], favorites[i]);
        // Item 0 may still be hidden from a time when the list was empty.
        items[i]->setVisible(true);
    }
    if (favorites.empty()) {
        SetCaption(items[0], "");
        items[0]->setVisible(false);
    }
}
