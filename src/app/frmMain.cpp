/*
 * Assembles the main window, loads it in a fixed sequence and takes it apart again. The
 * constructor creates the surfaces, scroll bars, menus and helper objects; Form_Load then reads
 * the settings, creates the list and the tree, connects them to the helpers and shows the window
 * after the first browse. From then on the parts talk through callbacks set here, mostly by way of
 * m_coord, while size and state changes lead to layoutControls. Closing first asks
 * Form_QueryUnload, which may refuse or save the settings, and the destructor cuts the callbacks
 * before the tree and list are destroyed.
 */
#include "frmMain.h"
#include "FindCommands.h"
#include "ReportCommands.h"

#include "DragDrop.h"
#include "FileCommands.h"
#include "FileInfoWiring.h"
#include "RecentFolders.h"
#include "SettingsBinding.h"
#include "ShellExtBox.h"
#include "ShellMenuCommands.h"
#include "StartupPaths.h"
#include "WheelHook.h"
#include "fileinfo/Globals.h"
#include "fileinfo/modDFileInfo.h"
#include "frmAbout.h"
#include "listing/modBrowseList.h"
#include "platform/Desktop.h"
#include "platform/Locations.h"
#include "treectl/CKivTree.h"
#include "treectl/TreeSetup.h"
#include "treemodel/modBrowseTree.h"
#include "widgets/DrawSurface.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QScreen>
#include <QScrollBar>
#include <QToolButton>

#include <stdexcept>

using modDFileInfo::ShowError;

// The list and tree do not exist yet when this ends; CreateList and CreateTree make them during
// Form_Load. Callbacks set here therefore look up their targets when called, not when they are
// set.
frmMain::frmMain(std::string commandLine, QWidget* parent) : QMainWindow(parent), m_commandLine(std::move(commandLine))
{
    m_client = new QWidget(this);
    setCentralWidget(m_client);
    picTree = new widgets::DrawSurface(m_client);
    picList = new widgets::DrawSurface(m_client);
    picImageListTree = new widgets::DrawSurface(m_client);
    picImageListTree->hide();
    m_treeH = new QScrollBar(Qt::Horizontal, picTree);
    m_treeV = new QScrollBar(Qt::Vertical, picTree);
    m_listH = new QScrollBar(Qt::Horizontal, picList);
    m_listV = new QScrollBar(Qt::Vertical, picList);
    txtEdit = new QLineEdit(picList);
    txtEdit->hide();
    lblSplit = new widgets::DrawSurface(m_client);
    // Tab passes over the splitter: it takes the mouse only, and nothing would show its focus.
    lblSplit->setFocusPolicy(Qt::NoFocus);
    float scale = 1.0f;
    startup::GetDpiScale(scale);
    m_status = std::make_unique<app::StatusBar>(*m_client, static_cast<int>(1440.0 / (96.0 * scale) + 0.5));
    picStatus = m_status->picStatus;
    lblObjects = m_status->lblObjects;
    lblBytes = m_status->lblBytes;
    lblSelFile = m_status->lblSelFile;
    lblMode = m_status->lblMode;
    m_panel = std::make_unique<app::InfoPanel>(*m_client, scale);
    m_layout = std::make_unique<app::MainLayout>(
        app::LayoutParts{m_client, picTree, picList, lblSplit, m_status.get(), &m_panel->Tabs(), &m_panel->picTab()});
    // Layout can run before CreateList. Until then the bare surface is sized directly, with
    // negative sizes cut to 0; afterwards the list moves itself.
    m_layout->moveList = [this](int left, int top, int width, int height) {
        if (m_list)
            m_list->Move(left, top, width, height, Repaint::Yes);
        else
            picList->setGeometry(left, top, std::max(0, width), std::max(0, height));
    };
    setCaption({});

    const QRect screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry()
                                                          : QRect(0, 0, 1024, 768);
    m_settings = std::make_unique<settings::SettingsEngine>(settings::ScreenSize{screen.width(), screen.height()},
                                                            settings::SettingsEngine::DefaultSettingsFile());
    m_menus = std::make_unique<MainMenus>(menuBar(), this);
    m_views = new ViewMenus(*m_menus, *m_settings, this);
    m_views->AttachJobBoxes(m_panel->settings.chkJobB, m_panel->settings.chkJobF);
    m_views->AttachSettingsBoxes(m_panel->settings.chkNoTime, m_panel->settings.chkSortApart);
    m_layout->ConnectPanelAction(*m_menus->menPanel, [this] { return app::StateOf(*this); });
    m_views->JobShown = [this](const std::string& name) { lblMode->setText(QString::fromStdString(name)); };
    m_coord = new app::Coordination(*this, *m_menus, *m_views, *m_panel);
    m_reports = new app::ReportCommands(*this, *m_menus, *m_panel, *picList, *picTree);
    m_find = new app::FindCommands(*this, *picList, *picTree);
    m_reports->FindSpecs = [this] { return m_find->FindSpecs(); };
    m_layout->listMouseDown = [this] { return m_coord->MouseDownOnList(); };
    connect(m_menus->menExit, &QAction::triggered, this, &QWidget::close);
    m_menus->menAbout[0]->setEnabled(true);
    m_menus->menFavOpt[0]->setEnabled(true);
    new app::ShellExtBox(*m_panel->settings.chkShellExt);
    m_recent = new app::RecentFolders(*this, *m_menus, m_settings->State(),
                                      {[this] { return m_coord->CurrentFolder(); },
                                       [this](const std::string& folder) { m_coord->BrowseToPath(folder); }});
    connect(m_menus->menAbout[0], &QAction::triggered, this, [this] { app::frmAbout::ShowModal(*this); });
}

// A destructor's body runs before the members and child widgets are destroyed, so Form_Unload
// still finds the objects it has to disconnect.
frmMain::~frmMain() { Form_Unload(); }

// The order of the steps matters. loadSettings comes before the steps that read the stored state,
// and before applyCommandLine, which may replace the start folder. placeSplitter supplies the
// tree's width, CreateList must precede CreateTree, which dereferences m_list, and InitStatusBar
// needs both LargeFonts and the list. The window's place and layout are settled before the first
// browse, and show() comes after it. An exception in any step is reported and gives false.
bool frmMain::Form_Load()
{
    try {
        measureScreen();
        makeReportFolder();
        installWheelHook();
        defineFixedTables();
        loadSettings();
        acceptDrops();
        placeSplitter();
        CreateList();
        SetJob(ListJob::Browse);
        CreateTree();
        CreateTabs();
        CreateFindTabs();
        InitStatusBar();
        initPanelControls();
        hidePopupMenus();
        GiveMenuBarAccessKeys(*menuBar(), *m_client);
        applyWindowPlace();
        applyCommandLine();
        layOutBeforeShowing();
        m_coord->HandDrivesSetting();
        BrowseFolders(m_startFolder);
        show();
        picList->setFocus();
        return true;
    } catch (const std::exception& e) {
        ShowError(e.what(), "LoadError");
    } catch (...) {
        ShowError("Unexpected error", "LoadError");
    }
    // Makes closeEvent accept at once and keeps Form_QueryUnload from saving the state of a
    // half-built window.
    m_loadFailed = true;
    return false;
}

void frmMain::measureScreen()
{
    LargeFonts = !startup::GetDpiScale(DpiScale);
    // Rounded to the nearest whole number: scale 1 gives 15, and 1.75 gives 8.57, stored as 9.
    m_twipsPerPixel = static_cast<int>(1440.0 / (96.0 * DpiScale) + 0.5);
}

void frmMain::makeReportFolder()
{
    m_reportFolder = modDFileInfo::EnsureFolder(platform::ReportFolder());
    // Without a folder to write to, the report menu is hidden.
    m_menus->menReport->setVisible(!m_reportFolder.empty());
    m_coord->SetReportFolder(m_reportFolder);
}

void frmMain::installWheelHook()
{
    // The hook calls back once a whole notch is complete. If the desktop's setting is 0 lines, it
    // installs no filter and RouteWheel is not called from it.
    m_wheel = new app::WheelHook(*this, [this](int direction, QPoint at) { RouteWheel(direction, at); });
    m_wheel->InstallWheelHook(true);
}

void frmMain::RouteWheel(int direction, QPoint at)
{
    // A wheel turned while a button drags on the list (a selection, a drag) would move the rows
    // under the pointer.
    if (m_coord->MouseDownOnList())
        return;
    // widgetAt gives the innermost widget, so a pointer over a vertical bar yields the bar and not
    // its surface; both are tested. Over a horizontal bar or the rename editor neither pane
    // scrolls. With 3 lines set, direction 1 moves the bar down by 3, or by its page step if that
    // is smaller.
    const QWidget* under = QApplication::widgetAt(at);
    if (under == picList || under == m_listV)
        app::ScrollByWheel(*m_listV, m_wheel->WheelScrollLines(), direction);
    else if (under == picTree || under == m_treeV)
        app::ScrollByWheel(*m_treeV, m_wheel->WheelScrollLines(), direction);
}

void frmMain::defineFixedTables()
{
    m_views->DefineJobColumns();
    m_views->BuildViewMenus();
}

void frmMain::loadSettings()
{
    // A value the file could not give keeps its default; the controls show all the others.
    m_settings->LoadSettings(settings::LoadMode::Start);
    settings::SettingsState& state = m_settings->State();
    app::ApplyControls(state, *m_panel);
    // Provisional: applyCommandLine may put another folder here before the first browse.
    m_startFolder = state.startPath;
    m_views->ApplyLoadedSettings();
}

void frmMain::acceptDrops()
{
    picList->setAcceptDrops(true);
    picTree->setAcceptDrops(true);
}

void frmMain::placeSplitter()
{
    const settings::SettingsState& state = m_settings->State();
    m_layout->InitialGeometry(state.splitPos, state.winW, 0);
    // Read back from the layout, so that CreateTree gives the tree the width the layout actually
    // holds.
    m_splitPos = m_layout->SplitterLeft();
}

void frmMain::CreateList()
{
    m_list = std::make_unique<CKivList>();
    m_list->SetLoader(&m_loader);
    m_loader.SetFixedDrivesSource([] {
        std::vector<std::string> drives;
        modBrowseTree::GetFixedDrives(drives);
        return drives;
    });
    m_list->RepaintEvery(256);
    // These two status callbacks write straight to the labels and serve until InitStatusBar
    // replaces them.
    m_list->Events().StatusObjects = [this](const std::string& s) { lblObjects->setText(QString::fromStdString(s)); };
    m_list->Events().StatusBytes = [this](const std::string& s, std::int32_t) {
        lblBytes->setText(QString::fromStdString(s));
    };
    // Qt keeps override cursors on a stack. Each Busy pushes one and any other value pops one, so
    // the calls must come in pairs or the busy cursor stays.
    m_list->Events().SetPointer = [](ListPointer pointer) {
        if (pointer == ListPointer::Busy)
            QApplication::setOverrideCursor(Qt::BusyCursor);
        else
            QApplication::restoreOverrideCursor();
    };
    // The owner-drawn list on picList, with its own scroll bars and the rename editor.
    m_list->InitIcons(16, 16, true, -1);
    m_list->Attach(picList, m_listH, m_listV, nullptr, txtEdit);
    m_list->Events().RenameTreeFolder = [](const std::string& path, const std::string& name) {
        modBrowseTree::RenameTreeFolder(path, name);
    };
    m_list->SetBackColor(Repaint::No, platform::GetSysColor(platform::COLOR_WINDOW));
    m_list->SetForeColor(platform::GetSysColor(platform::COLOR_WINDOWTEXT));
    m_list->SetFontName(Repaint::No, "MS Sans Serif");
    m_coord->AttachList(*m_list, *picList);
}

void frmMain::SetJob(ListJob job, SaveLayout save)
{
    // The view menus must know the list before the job is switched. The comparison attaches it on
    // the first call and skips that on later ones while the list is the same.
    if (m_views->List() != m_list.get())
        m_views->AttachList(m_list.get());
    m_coord->SetJob(job, save);
}

// Needs the list and m_splitPos. The command, drag and shell menu helpers are created here and not
// in the constructor because they are given the list and tree themselves. m_files comes before the
// two helpers that receive it, and the ListDrag and ShellMenu callbacks are set after the objects
// they call.
void frmMain::CreateTree()
{
    m_tree = std::make_unique<CKivTree>();
    TreeSetup setup;
    setup.picTree = picTree;
    setup.scrollTreeX = m_treeH;
    setup.scrollTreeY = m_treeV;
    setup.picImageListTree = picImageListTree;
    setup.width = m_splitPos;
    SetUpTree(*m_tree, setup);
    m_coord->AttachTree(*m_tree, *picTree);
    m_views->AttachTree(m_tree.get());
    m_layout->SetTree(m_tree.get());
    m_files = new app::FileCommands(*this, {*this, *m_menus, *m_list, *m_tree, *m_coord, *m_panel, *m_recent});
    m_drags = new app::DragDrop(*this, {*this, *m_menus, *m_list, *m_tree, *m_coord, *m_files, *picList, *picTree});
    m_coord->ListDrag = [this] { m_drags->StartListDrag(); };
    m_shellMenus = new app::ShellMenuCommands(
        {this, m_menus.get(), m_coord, m_status.get(), m_panel.get(), m_list.get(), m_tree.get(), m_files});
    m_coord->ShellMenu = [this](const std::vector<std::string>& paths, QPoint at, const std::string& kind) {
        m_shellMenus->ShowShellContextMenu(paths, at, kind);
    };
}

void frmMain::CreateTabs()
{
    const settings::SettingsState& state = m_settings->State();
    m_menus->menPanel->setChecked(state.panelChecked);
    m_panel->CreateTabs(state.lastTab, state.panelChecked);
}

void frmMain::CreateFindTabs() { m_panel->CreateFindTabs(m_settings->State().lastTabFind); }

void frmMain::InitStatusBar()
{
    m_status->InitStatusBar(LargeFonts);
    // Replaces the plain callbacks of CreateList. The current folder and the tree are looked up at
    // each report, so the status bar gets the values of that moment.
    m_list->Events().StatusObjects = [this](const std::string& s) { m_status->StatusObjects(s); };
    m_list->Events().StatusBytes = [this](const std::string& s, std::int32_t cntSelected) {
        m_status->StatusBytes(s, cntSelected, m_coord->CurrentFolder());
    };
    m_list->Events().StatusDisks = [this](double total, double free) {
        m_status->StatusDisks(total, free, m_tree.get());
    };
    m_status->clearFileInfo = [this] { m_panel->ClearFileInfo(); };
}

void frmMain::initPanelControls()
{
    // The Explorer entry is asked for when the box reaches its third state.
    m_panel->settings.chkShellExt->setCheckState(Qt::PartiallyChecked);
    QComboBox* exclude = m_panel->find.cbxXclude;
    if (exclude->count() > 0)
        exclude->setCurrentIndex(0);
    m_panel->find.imTimer[0]->setIcon(m_panel->find.imTimer[1]->icon());
    m_find->Connect();
    app::ConnectFileInfo(*this);
}
void frmMain::hidePopupMenus()
{
    // They serve as the list's pop-up File menu and the shell menu's fallback only.
    for (QAction* item : {m_menus->menOpen, m_menus->menDelete, m_menus->menRename, m_menus->menProp})
        item->setVisible(false);
}

void frmMain::applyWindowPlace()
{
    const settings::SettingsState& state = m_settings->State();
    // The settings hold the colour as a signed number and the list as an unsigned one; the cast
    // keeps the bits, so -16777216 becomes 0xFF000000. Form_QueryUnload casts it back.
    m_list->colSelRow = static_cast<std::uint32_t>(state.selRowColor);
    app::ApplyWindowPlace(state, *this);
}

void frmMain::layOutBeforeShowing()
{
    // The start browse scrolls the tree to the start folder, which must be measured in the pane
    // the user will see: on the unsized client it scrolled rows that fit away for good.
    if (QLayout* frame = layout())
        frame->activate();
    // The frame's layout has just given the client its size, which the panes are now fitted to;
    // the first browse depends on it.
    layoutControls();
}

void frmMain::applyCommandLine()
{
    // With no argument the start folder from the settings stays.
    if (m_commandLine.empty())
        return;
    // The window then opens on the stored start folder, not on the folder the translation
    // would have named.
    if (startup::IsHostPathWithBackslash(m_commandLine)) {
        modDFileInfo::ShowError("The folder " + m_commandLine +
                                    " cannot be opened: a name in it holds a backslash, "
                                    "which a Windows path cannot express.",
                                "");
        return;
    }
    m_startFolder = startup::DisplayPath(m_commandLine);
}

void frmMain::BrowseFolders(const std::string& folder)
{
    m_coord->BrowseFolders(folder);
    // Opening the start folder scrolls its subfolders into view, which moves the start folder to
    // the top row when they do not fit. The window opens on the tree's root instead whenever the
    // start folder is in the first page, so the user sees "Computer" and the drives first.
    QScrollBar* bar = m_tree->VerticalBar();
    // With 20 rows to a page, a start folder in row 19 returns the view to the root, while one in
    // row 20 stays where the browse scrolled it. A negative row changes nothing.
    const std::int32_t row = m_tree->NodeRow(m_tree->CurrentNode());
    if (bar && m_tree->VerticalBarShown() && row >= 0 && row < m_tree->View().rowsPerPage)
        bar->setValue(bar->minimum());
}

void frmMain::setCaption(const std::string& folder)
{
    setWindowTitle(folder.empty() ? QStringLiteral("VexlorV3")
                                  : QStringLiteral("VexlorV3 - ") + QString::fromStdString(folder));
}

void frmMain::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    layoutControls();
}

void frmMain::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    // Maximizing, minimizing and restoring arrive here, and the layout is renewed whether or not a
    // resize event comes with them.
    if (event->type() == QEvent::WindowStateChange)
        layoutControls();
}

void frmMain::layoutControls()
{
    // A resize event can arrive while the constructor has not yet made the layout.
    if (m_layout)
        m_layout->Resize(app::StateOf(*this));
}

// Returns whether the window may close. During a listing or search, or else a running report, it
// sets the stop flags and refuses; the work ends when it notices them, and this method does not
// repeat the close. Otherwise it saves the settings, provided loading succeeded, and agrees.
bool frmMain::Form_QueryUnload()
{
    if (ListBusy) {
        StopFind = true;
        StopListing = true;
        return false;
    }
    // A report lets input run between its lines; closing then would pull the window from under it.
    if (m_reports && m_reports->Running()) {
        StopReport = true;
        return false;
    }
    if (!m_loadFailed && m_list) {
        // The state must hold what the panel's controls show before SaveAtExit is called;
        // loadSettings did the reverse with ApplyControls.
        app::GatherControls(*m_panel, m_settings->State());
        app::KeepNormalRectangle(*this, m_settings->State());
        settings::WindowSnapshot window = app::SnapshotOf(*this, *m_layout, *m_panel);
        const std::string& current = m_coord->CurrentFolder();
        // If no folder has been browsed, the start folder is kept instead of an empty path.
        window.currentFolder = current.empty() ? m_startFolder : current;
        window.selRowColor = static_cast<std::int32_t>(m_list->colSelRow);
        window.shownJob = m_views->CurrentJob();
        window.shownLayout = m_list->GetLayout();
        window.shownSortColumn = m_list->SortColumn();
        m_settings->SaveAtExit(window);
    }
    return true;
}

void frmMain::closeEvent(QCloseEvent* event)
{
    // After a failed load the query is skipped, so nothing can hold the window open.
    if (!m_loadFailed && !Form_QueryUnload()) {
        event->ignore();
        return;
    }
    event->accept();
}

// Takes the window apart in the reverse sense of loading. The callbacks into the drag and shell
// menu helpers go first, then the wheel filter, so no input reaches the panes through them. Detach
// and ReleaseTree must run while the tree and list still exist; the resets come last. The null
// checks matter after a failed Form_Load, which may have stopped before the hook or the tree was
// made.
void frmMain::Form_Unload()
{
    if (m_coord) {
        m_coord->ShellMenu = nullptr;
        m_coord->ListDrag = nullptr;
    }
    if (m_wheel)
        m_wheel->InstallWheelHook(false);
    if (m_coord)
        m_coord->Detach();
    if (m_tree)
        modBrowseTree::ReleaseTree();
    m_tree.reset();
    m_list.reset();
}
