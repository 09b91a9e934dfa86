#pragma once
// The File and Edit menus' commands that change or open files: Copy To and Move To (recent
// destinations, "..." and "Browse..."), Delete, Rename, New folder and text file, Open,
// Properties, Select All and Invert Selection, and the menus' states when they open. Copy,
// move and delete go through FileOperation, which refreshes the list and the tree afterwards.
#include <QObject>

#include <cstdint>
#include <functional>
#include <string>

class CKivList;
class CKivTree;
class QWidget;
struct MainMenus;

namespace settings {
struct SettingsState;
}

namespace app {

class Coordination;
class InfoPanel;
class RecentFolders;

class FileCommands : public QObject {
public:
    struct Parts {
        QWidget& window;
        MainMenus& menus;
        CKivList& list;
        CKivTree& tree;
        Coordination& coord;
        InfoPanel& panel;
        RecentFolders& recent;
    };
    FileCommands(QObject& owner, Parts parts);

    // op 1 move, 2 copy, 3 delete to the trash; sources NUL-separated (empty: the list's
    // selected items).
    void FileOperation(std::uint32_t op, const std::string& destination, std::string sources);

    void menCopyToBrowse_Click() { browseDestination(true); }
    void menMoveToBrowse_Click() { browseDestination(false); }
    void menDelete_Click() { FileOperation(3, {}, {}); }
    void menRename_Click();
    void menNewOpt_Click(int index); // 0 folder, 1 text file
    void menOpen_Click();
    void menProp_Click();
    void menSelectAll_Click();
    void menSelInvert_Click();
    void UpdateFileMenu();
    void UpdateEditMenu();
    // The File menu as the list's context menu, at a screen position.
    void ShowListFileMenu(int x, int y);

    // The folder picker; returns a Windows path, empty when cancelled or unusable. Tests may
    // answer it as they answer message boxes.
    std::function<std::string(QWidget& owner, const std::string& title)> BrowseForFolder;

private:
    void browseDestination(bool copy);
    void refreshAfter(std::uint32_t op, const std::string& destination, const std::vector<std::string>& sources,
                      bool anyFolder);

    Parts m;
};

// The shell's folder picker (folders with a file-system path only), as a Windows path.
std::string PickFolder(QWidget& owner, const std::string& title);

} // namespace app
