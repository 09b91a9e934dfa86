#pragma once
// The main window's menus: the menu bar (File, Edit, View, Go, Help) and the menus that only
// ever appear as pop-ups (the drop menu menDrag and the Find tab's menFind with its Time Range
// sub-menu). Every item is a named member; the indexed item arrays of the window are vectors
// whose element 0 exists from the start, further elements are created at run time by their
// owners (the View menu code, the recent lists). Items whose commands are not built yet exist
// disabled, so the menus already look and read as they will.
#include <string>
#include <vector>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

struct MainMenus {
    // Builds every menu; the five top-level menus go into bar, the pop-up-only menus are
    // parented to window and never shown in the bar.
    MainMenus(QMenuBar* bar, QWidget* window);

    // Appends items to an indexed array until it holds count items, each inserted before
    // `before` in menu (at the end when before is null). Items are never removed here.
    static void EnsureItems(std::vector<QAction*>& items, QMenu* menu, QAction* before, std::size_t count,
                            bool checkable);

    // "&File"
    QMenu* menFile = nullptr;
    QAction* menOpen = nullptr;
    QMenu* menCopyTo = nullptr;
    std::vector<QAction*> menCopyToOpt; // item 0 reads "..." while the list is empty
    QAction* sepCopyTo = nullptr;
    QAction* menCopyToBrowse = nullptr;
    QMenu* menMoveTo = nullptr;
    std::vector<QAction*> menMoveToOpt;
    QAction* sepMoveTo = nullptr;
    QAction* menMoveToBrowse = nullptr;
    QAction* menDelete = nullptr;
    QAction* menRename = nullptr;
    QAction* menProp = nullptr;
    QAction* sepFile0 = nullptr;
    QMenu* menClip = nullptr;
    std::vector<QAction*> menClipFiles; // "&Name", "N&ame, bytes, ...", "Na&me, bytes, ..., path"
    QAction* menPath = nullptr;
    std::vector<QAction*> menFileInfo;  // "&Compact File Info", "&Extended File Info"
    std::vector<QAction*> menCopyItems; // "&Selected Row(s)", "All &Rows"
    QAction* sepFile1 = nullptr;
    QAction* menExit = nullptr;

    // "E&dit"
    QMenu* menEdit = nullptr;
    QAction* menSelectAll = nullptr;
    QAction* menSelInvert = nullptr;
    QMenu* menNew = nullptr;
    std::vector<QAction*> menNewOpt; // "&Folder", "&Textfile"
    QAction* menRepeatFind = nullptr;

    // "&View"
    QMenu* menView = nullptr;
    QAction* menPanel = nullptr;
    QMenu* menColumns = nullptr;     // "Show &Columns", also the header's pop-up
    std::vector<QAction*> menColVis; // one per list column
    QAction* sepColVis = nullptr;
    QAction* menShowAll = nullptr;
    QAction* menDefOrder = nullptr;
    QMenu* menSort = nullptr;         // "&Sort By"
    std::vector<QAction*> menColSort; // one per list column
    QAction* sepColSort = nullptr;
    QAction* menColSortOrg = nullptr;
    QMenu* menSize = nullptr;
    std::vector<QAction*> menSizeOpt;
    QMenu* menDate = nullptr;
    std::vector<QAction*> menDateOpt;
    QMenu* menTime = nullptr;
    std::vector<QAction*> menTimeOpt;
    QMenu* menStyleList = nullptr;
    std::vector<QAction*> menStyleListOpt;
    QMenu* menStyleTree = nullptr;
    std::vector<QAction*> menStyleTreeOpt;
    QAction* menFont = nullptr;
    QAction* menTreeRefresh = nullptr;
    QAction* menRefresh = nullptr;
    QAction* menResetAll = nullptr;

    // "&Go"
    QMenu* menGo = nullptr;
    QMenu* menFavorites = nullptr;
    std::vector<QAction*> menFavOpt; // item 0 hidden with an empty caption while there are none
    QAction* sepFav = nullptr;
    std::vector<QAction*> menFavAdd; // "Add Current Folder ...", "Remove Current Folder ..."
    QAction* menDrives = nullptr;
    QAction* menReport = nullptr;

    // "&Help"
    QMenu* menHelp = nullptr;
    std::vector<QAction*> menAbout;

    // Pop-up only.
    QMenu* menDrag = nullptr;
    std::vector<QAction*> menDragOpt; // "&Move Here", "&Copy Here"
    QAction* menDragCancel = nullptr;
    QMenu* menFind = nullptr;
    QMenu* menRange = nullptr; // "Time Range"
    std::vector<QAction*> menRangeOpt;
    QAction* menLike = nullptr;
};

// The menu bar's access keys win over those of the buttons in client: a button whose access key
// is also a menu title's (the General tab's "Archi&ve" and "Hi&dden" against "&View" and
// "E&dit") keeps its caption but no longer takes Alt with that letter.
void GiveMenuBarAccessKeys(QMenuBar& bar, QWidget& client);

// The text of a menu caption as the program stores it ("&" access marks included).
std::string CaptionOf(const QAction* action);
void SetCaption(QAction* action, const std::string& caption);
