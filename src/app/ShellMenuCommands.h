#pragma once
// The items' context menu in the window: which items and kind of menu a right click asks for,
// the program's own commands chosen in it (RunOwnCommand) and the help line shown in lblHelp
// while an entry is highlighted (ShowMenuHelp).
#include <QObject>
#include <QPoint>

#include <string>
#include <vector>

class CKivList;
class CKivTree;
class QLabel;
class QWidget;
struct MainMenus;

namespace app {

class Coordination;
class FileCommands;
class InfoPanel;
class StatusBar;

class ShellMenuCommands : public QObject {
public:
    struct Parts {
        QWidget* window;
        MainMenus* menus;
        Coordination* coord;
        StatusBar* status;
        InfoPanel* panel;
        CKivList* list;
        CKivTree* tree;
        FileCommands* files; // the list's pop-up File menu stands in for an unreachable item's
    };
    explicit ShellMenuCommands(const Parts& parts);

    // A right click on items: kind "list" (rows of the list) or "tree" (its current folder). The
    // Drives view's rows get the "d" menu. Nothing while the list loads.
    void ShowShellContextMenu(const std::vector<std::string>& paths, QPoint at, const std::string& kind);
    // base + number: 0 does nothing; the numbers are mcmMenuDefs::OwnCommand.
    void RunOwnCommand(int base, int number);
    // The help line of a highlighted entry, shown in place of the status bar.
    void ShowMenuHelp(int id, const std::string& text);
    // The status bar back in place of the help line, as the menu closes.
    void HideMenuHelp();

private:
    Parts m_parts;
};

} // namespace app
