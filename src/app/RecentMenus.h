#pragma once
// The menus of the recent-folder lists: "&Copy To" and "&Move To" (most recent first) and
// "&Favorites" (sorted). Each is rebuilt from its list whenever the list changes.
#include "MainMenus.h"

#include <string>
#include <vector>

// One item per entry, item i showing entry i. Items are only ever added: with fewer entries
// than items (never after loading, since the lists only grow) the rest keep their captions.
void RebuildCopyToMenu(MainMenus& menus, const std::vector<std::string>& copyTo);
void RebuildMoveToMenu(MainMenus& menus, const std::vector<std::string>& moveTo);
// Sorts favorites (ascending, without regard to case) and makes exactly one visible item per
// favourite; item 0 always stays and is hidden when there are none.
void RebuildFavoritesMenu(MainMenus& menus, std::vector<std::string>& favorites);
