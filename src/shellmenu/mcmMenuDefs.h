#pragma once
// mcmMenuDefs: the items' context menu. The desktop's entries (platform::ItemContextMenu) are
// numbered 1 to 999 by their offset + 1, the program's own commands 2001 and up, so the two never
// meet. For the list ("list") and the Drives view ("d") the own commands come first; cut, copy
// and paste are left out, and so are doubled separators. A few desktop verbs are taken over by
// the program's own commands.
#include "platform/ContextMenu.h"

#include <QPoint>

#include <functional>
#include <string>
#include <vector>

class QAction;
class QMenu;
class QWidget;

namespace mcmMenuDefs {

enum OwnCommand : int {
    cmdClipFiles = 2001,   // 2001..2003: "&Info To Clipboard" name entries
    cmdPath = 2004,        // "Filename with &Path"
    cmdFileInfo = 2005,    // 2005, 2006: compact and extended file information
    cmdCopyItems = 2007,   // 2007, 2008: "&Selected Row(s)", "All &Rows"
    cmdLinkMade = 2009,    // the desktop made a link: refresh the list
    cmdDelete = 2010,      // the desktop's Delete in the list: the program's own
    cmdTreeDeleted = 2011, // the desktop deleted the tree's folder: refresh and select the parent
    cmdRename = 2012,      // the desktop's Rename: the program's own
    cmdCopyToBrowse = 2013,
    cmdMoveToBrowse = 2014,
    cmdCopyTo = 2100, // + entry
    cmdMoveTo = 2200, // + entry
};

// The captions of the own entries, as the window's menus show them.
struct OwnCaptions {
    std::vector<std::string> clipFiles; // three
    std::string path;
    std::vector<std::string> fileInfo;  // two
    std::vector<std::string> copyItems; // two
    std::vector<std::string> copyTo;    // one per item of "&Copy To" ("..." while empty)
    std::vector<std::string> moveTo;
};

enum class CommandText { Verb, HelpText };
// The verb or help text of a command number; empty for the own commands.
std::string CommandString(const platform::ItemContextMenu& shell, int number, CommandText kind);

// The own part at the menu's position: "&Info To Clipboard" (for "d" only its two row entries,
// then a separator and nothing more), a separator, "&Copy To", "&Move To", a separator.
void AddOwnCommands(QMenu& menu, int position, const std::string& kind, const OwnCaptions& own);
// Removes the desktop's cut, copy and paste, then every separator that follows another.
void TrimShellMenu(QMenu& menu, const platform::ItemContextMenu& shell);
// The whole menu: the desktop's entries, the own part for "list" and "d", trimmed.
void BuildShellMenu(QMenu& menu, const platform::ItemContextMenu& shell, const std::string& kind,
                    const OwnCaptions& own);
// The number of an entry of a built menu (0 for a separator or a submenu).
int CommandNumber(const QAction& action);

// What a chosen number comes to (0: nothing more to do): own numbers as they are; "link" is
// run and gives 2009; "delete" gives 2010 in the list without running it, is run in the tree
// and gives 2011, and does nothing in the Drives view; "rename" gives 2012; any other verb is run.
int DispatchShellChoice(platform::ItemContextMenu& shell, const std::string& kind, int number);

// Shows the menu for the items at a screen point and returns the own command to carry out (or
// 0). help hears the number and help text of each highlighted entry, and -1 once the menu has
// closed. noShellMenu runs instead
// when no item can be reached (the list shows its File menu then).
int ShellContextMenu(QWidget& owner, QPoint at, const std::vector<std::string>& paths, const std::string& kind,
                     const OwnCaptions& own, const std::function<void(int, const std::string&)>& help,
                     const std::function<void()>& noShellMenu);

} // namespace mcmMenuDefs
