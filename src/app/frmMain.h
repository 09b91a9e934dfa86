#pragma once
// frmMain: the application's one window and its coordinator. It owns the list, the tree, the
// tab strips and the settings for the whole run; the start-up steps, layout, views and panel
// live in their own files and classes, and frmMain calls them in the order the start-up needs.
#include "Coordination.h"
#include "InfoPanel.h"
#include "MainLayout.h"
#include "StatusBar.h"
#include "ViewMenus.h"
#include "listctl/CKivList.h"
#include "listing/modBrowseList.h"

#include <QMainWindow>
#include <QPoint>

#include <memory>
#include <optional>
#include <string>

class CKivTree;
class QLabel;
class QScrollBar;
class QLineEdit;

namespace widgets {
class DrawSurface;
}
namespace app {
class ReportCommands;
class WheelHook;
class RecentFolders;
class ShellMenuCommands;
class FindCommands;
class FileCommands;
class DragDrop;
} // namespace app

class frmMain : public QMainWindow {
    Q_OBJECT
public:
    explicit frmMain(std::string commandLine, QWidget* parent = nullptr);
    ~frmMain() override;

    // Builds the system in its start-up order. False when a step failed: the error was shown
    // ("LoadError") and the window must be closed without saving.
    bool Form_Load();
    bool LoadFailed() const { return m_loadFailed; }

    CKivList& List() { return *m_list; }
    CKivTree& Tree() { return *m_tree; }
    const std::string& StartFolder() const { return m_startFolder; }
    const std::string& ReportFolder() const { return m_reportFolder; }
    settings::SettingsEngine& Settings() { return *m_settings; }
    MainMenus& Menus() { return *m_menus; }
    ViewMenus& Views() { return *m_views; }
    app::InfoPanel& Panel() { return *m_panel; }
    app::StatusBar& Status() { return *m_status; }
    app::MainLayout& Layout() { return *m_layout; }
    app::Coordination& Coord() { return *m_coord; }
    app::RecentFolders& Recent() { return *m_recent; }
    app::ShellMenuCommands& ShellMenus() { return *m_shellMenus; }
    app::ReportCommands& Reports() { return *m_reports; }
    app::FindCommands& Find() { return *m_find; }
    app::FileCommands& Files() { return *m_files; }
    app::DragDrop& Drags() { return *m_drags; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // Shut-down: false refuses the close (a job is running; it has been asked to stop).
    bool Form_QueryUnload();
    void Form_Unload();

    // Start-up steps, in their order.
    void measureScreen();
    void makeReportFolder();
    void installWheelHook();
    // A wheel notch at a screen position: a step of the vertical bar of the list or the tree
    // when the pointer is over one of them.
    void RouteWheel(int direction, QPoint at);
    void defineFixedTables();
    void loadSettings();
    void acceptDrops();
    void placeSplitter();
    void CreateList();
    void SetJob(ListJob job, SaveLayout save = SaveLayout::No);
    void CreateTree();
    void CreateTabs();
    void CreateFindTabs();
    void InitStatusBar();
    void initPanelControls();
    void hidePopupMenus();
    void applyWindowPlace();
    void applyCommandLine();
    void layOutBeforeShowing();
    void BrowseFolders(const std::string& folder);

    void layoutControls();
    void setCaption(const std::string& folder);

    std::string m_commandLine;
    std::string m_startFolder = "C:\\";
    std::string m_reportFolder;
    bool m_loadFailed = false;
    int m_twipsPerPixel = 15;
    int m_splitPos = 200;

    QWidget* m_client = nullptr;
    widgets::DrawSurface* picList = nullptr;
    widgets::DrawSurface* picTree = nullptr;
    widgets::DrawSurface* picImageListTree = nullptr; // hidden scratch surface of the tree's icon strip
    QScrollBar* m_listH = nullptr;
    QScrollBar* m_listV = nullptr;
    QScrollBar* m_treeH = nullptr;
    QScrollBar* m_treeV = nullptr;
    QLineEdit* txtEdit = nullptr;
    widgets::DrawSurface* lblSplit = nullptr;
    QWidget* picStatus = nullptr;
    QLabel* lblObjects = nullptr;
    QLabel* lblBytes = nullptr;
    QLabel* lblSelFile = nullptr;
    QLabel* lblMode = nullptr;

    std::unique_ptr<settings::SettingsEngine> m_settings;
    std::unique_ptr<app::StatusBar> m_status;
    std::unique_ptr<app::InfoPanel> m_panel;
    std::unique_ptr<app::MainLayout> m_layout;
    std::unique_ptr<MainMenus> m_menus;
    ViewMenus* m_views = nullptr;                   // owned by the window
    app::Coordination* m_coord = nullptr;           // owned by the window
    app::ReportCommands* m_reports = nullptr;       // owned by the window
    app::WheelHook* m_wheel = nullptr;              // owned by the window
    app::RecentFolders* m_recent = nullptr;         // owned by the window
    app::ShellMenuCommands* m_shellMenus = nullptr; // owned by the window
    app::FindCommands* m_find = nullptr;            // owned by the window
    app::FileCommands* m_files = nullptr;           // owned by the window, made once list and tree exist
    app::DragDrop* m_drags = nullptr;               // owned by the window, made with the file commands

    modBrowseList::BrowseLoader m_loader;
    std::unique_ptr<CKivList> m_list;
    std::unique_ptr<CKivTree> m_tree;
};
