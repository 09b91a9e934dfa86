#pragma once
// Coordination: what the main window does between the folder tree, the file list and the
// information panel. The tree's current folder is listed (the Browse job, or the Drives job for
// the tree's root), the list's current file is shown in the information tabs, and both reactions
// wait while a key is held on the tree or the list, so that moving through them with the keyboard
// stays fast: each event restarts its 25 ms timer and the tick after the key's release acts on
// the latest one. It also routes the mouse and key events of picTree and picList that concern the
// window (opening, deleting, context menus, dragging) and runs the refresh and Go commands.
//
// A list load lets pending input run, so a folder choice or a refresh can arrive while one runs.
// No listing ever starts inside another: the request stops the running one and is remembered,
// and the handler that started the running listing carries the newest request out once it ends.
//
// Implementation: Coordination.cpp (folders, files, jobs, timers), CoordinationInput.cpp (the
// surfaces' events), CoordinationCommands.cpp (menu commands and pop-ups).
#include "ViewMenus.h"
#include "listctl/CKivList.h"

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <string>
#include <vector>

class CKivTree;
class QEvent;
class QKeyEvent;
class QMouseEvent;
struct MainMenus;

namespace widgets {
class DrawSurface;
}

namespace app {

class InfoPanel;

class Coordination : public QObject {
    Q_OBJECT
public:
    // window: the main window (caption, pop-ups; owner of this object).
    Coordination(QWidget& window, MainMenus& menus, ViewMenus& views, InfoPanel& panel);

    // The controls once they exist, with their surfaces: the surfaces' events reach this object
    // before the controls handle them (mouse-ups after), the controls' events are connected.
    void AttachList(CKivList& list, widgets::DrawSurface& picList);
    void AttachTree(CKivTree& tree, widgets::DrawSurface& picTree);
    // Lets go of the controls before they are destroyed.
    void Detach();
    // The "Report" folder beside the program; empty when it could not be made ("&Report Folder"
    // is hidden then).
    void SetReportFolder(const std::string& folder) { m_reportFolder = folder; }

    // ---- The tree and the list ----------------------------------------------------------
    // The tree's current folder changed (its FolderSelected).
    void FolderSelected(const std::string& folder);
    // Shows a folder in the list: the caption, the job (Drives for the tree's root) and the
    // Find tab's look-in box follow it. During a running listing the listing is stopped and
    // the folder listed right after it.
    void BrowseFolder(const std::string& path);
    // Runs action at once when no listing runs. During a listing the listing is stopped and
    // action runs once it has ended, after the folder choices and refreshes that arrived
    // meanwhile; a later action replaces one still waiting.
    void AfterListing(std::function<void()> action);
    // The list's current file changed (its FileSelected).
    void FileSelected(const std::string& file);
    // The tree's request for a context menu after a right button release.
    void QueryPopup(bool fullHit, int x, int y);

    // ---- Jobs -----------------------------------------------------------------------------
    // Switches the list to a job unless it is shown already and has not changed since.
    void ShowJob(ListJob job);
    // Sets the job up on the list (ViewMenus::SetJob); after a change of "Don't list removable
    // drives" the engine and the tree's loader take the new value and the tree is reloaded.
    void SetJob(ListJob job, SaveLayout save);
    ListJob CurrentJob() const;
    // Hands "Don't list removable drives" as the box shows it to the listing engine and the
    // tree's loader (at start, before the tree is first loaded).
    void HandDrivesSetting();

    // ---- Commands -------------------------------------------------------------------------
    void onRefresh();     // "&Refresh File List" (F5)
    void onTreeRefresh(); // "&Refresh Folder" (F4)
    void onDrives();      // "List &Drives Info"
    void onReport();      // "&Report Folder"
    void onResetAll();    // "&Reset All to Defaults"
    // Loads the tree again and opens, selects and shows the folder (start-up, drive changes).
    void BrowseFolders(const std::string& folder);
    // Opens, selects and shows a folder in the tree, which reports it through FolderSelected.
    void BrowseToPath(const std::string& folder);
    // Opens a file (or, from search results, a folder in a window of its own) with its
    // application, in the given working folder.
    void ShellOpenFile(const std::string& file, const std::string& workingFolder);
    // The desktop's context menu for items, at a screen position: kind "list" for the list's
    // rows, "tree" for the tree's folder. ShellMenu shows it.
    void ShowShellMenu(const std::vector<std::string>& paths, QPoint at, const std::string& kind = "list");
    std::function<void(const std::vector<std::string>&, QPoint, const std::string&)> ShellMenu;
    // Runs a drag of the list's selected items to its end (the drag and drop part's).
    std::function<void()> ListDrag;

    // While a search or a report runs the window sees the keys before its controls: Escape
    // then asks both to stop.
    void SetKeyPreview(bool on);
    bool KeyPreview() const { return m_escapeWatch != nullptr; }

    // ---- State ----------------------------------------------------------------------------
    const std::string& CurrentFolder() const { return m_currentFolder; }
    const std::string& LastBrowsedFolder() const { return m_lastBrowsed; }
    bool MouseDownOnList() const { return m_mouseDownOnList; }
    bool PopupShown() const { return m_popupShown; }
    bool ListDragRunning() const { return m_listDragRunning; }
    int ListShiftState() const { return m_shiftState; }

    // Both 25 ms; stopped but while a deferred event waits.
    QTimer tmrBrowseDelay;
    QTimer tmrVersionDelay;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // What arrived while a listing ran, to be done once it has stopped: "Reset All to Defaults"
    // first (it sets the job up again and reloads), then the newest folder choice, which makes a
    // refresh needless, as the folder is listed afresh anyway. A waiting action (a search) comes
    // last, so that its rows are what the list shows in the end.
    struct Pending {
        bool resetAll = false;
        bool browse = false;
        bool reload = false;
        std::function<void()> action;
        bool any() const { return resetAll || browse || reload || action; }
    };

    void onBrowseDelayTick();
    void onVersionDelayTick();
    void showFileInfo();
    // Lists a folder now (no listing runs), then whatever arrived meanwhile.
    void listFolder(const std::string& path);
    void reloadList();
    void runPending();
    void markCurrentJobDirty();
    void onDrivesSettingChanged();

    // Input (CoordinationInput.cpp). Each returns true when the event is used up here.
    bool onTreeKeyDown(QKeyEvent* event);
    bool onListKeyDown(QKeyEvent* event);
    void onKeyUp(QKeyEvent* event);
    void onListMouseDown(QMouseEvent* event);
    void onListMouseMove(QMouseEvent* event);
    // Lets the list handle an event first; false when the list went while it did.
    bool deliverToList(QEvent* event);
    void startListDrag();
    void onListMouseUp(QMouseEvent* event);
    void onListDoubleClick();
    void openCurrentFile();

    // Pop-ups (CoordinationCommands.cpp); released in the list's pixels, at on the screen.
    void showListPopup(QPoint released, QPoint at);
    void showEditMenu(QPoint at);

    QWidget& m_window;
    MainMenus& m_menus;
    ViewMenus& m_views;
    InfoPanel& m_panel;
    CKivList* m_list = nullptr;
    CKivTree* m_tree = nullptr;
    QPointer<widgets::DrawSurface> m_picList;
    QPointer<widgets::DrawSurface> m_picTree;
    std::string m_reportFolder;

    std::string m_currentFolder;
    std::string m_lastBrowsed;
    int m_shiftState = 0;
    bool m_mouseDownOnList = false;
    bool m_popupShown = false;
    bool m_pressPending = false; // the list's press waits for the closing pop-up's events
    bool m_listDragRunning = false;
    bool m_drivesSettingChanged = false;
    Pending m_pending;
    QTimer m_pendingCheck;
    bool m_deliveringMouseUp = false;
    class EscapeWatch;
    EscapeWatch* m_escapeWatch = nullptr; // a child of this object while the preview is on
};

} // namespace app
