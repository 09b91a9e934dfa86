// Coordination: the tree's folder and the list's file, the jobs and the two delay timers.
#include "Coordination.h"

#include "InfoPanel.h"
#include "MainMenus.h"
#include "fileinfo/Globals.h"
#include "fileinfo/modDFileInfo.h"
#include "listing/modBrowseList.h"
#include "treectl/CKivTree.h"
#include "treemodel/modBrowseTree.h"
#include "widgets/DrawSurface.h"
#include "widgets/VirtualKeys.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QWidget>

namespace app {

namespace {
constexpr int kDelayMs = 25;
} // namespace

Coordination::Coordination(QWidget& window, MainMenus& menus, ViewMenus& views, InfoPanel& panel)
    : QObject(&window), m_window(window), m_menus(menus), m_views(views), m_panel(panel)
{
    for (QTimer* timer : {&tmrBrowseDelay, &tmrVersionDelay})
        timer->setInterval(kDelayMs);
    connect(&tmrBrowseDelay, &QTimer::timeout, this, &Coordination::onBrowseDelayTick);
    connect(&tmrVersionDelay, &QTimer::timeout, this, &Coordination::onVersionDelayTick);
    // A listing this object did not start (the reload after a file command) carries out no
    // waiting action when it ends: the timer does, once no listing runs.
    m_pendingCheck.setInterval(kDelayMs);
    connect(&m_pendingCheck, &QTimer::timeout, this, [this] {
        if (!ListBusy)
            runPending();
    });

    // The settings that change how a job is set up mark it for setting up again.
    panel::SettingsTab& settings = m_panel.settings;
    for (QCheckBox* box : {settings.chkNoTime, settings.chkSortApart})
        connect(box, &QCheckBox::clicked, this, [this] { markCurrentJobDirty(); });
    connect(settings.chkNoFloppies, &QCheckBox::clicked, this, [this] {
        markCurrentJobDirty();
        m_drivesSettingChanged = true;
    });

    // F5 and "Reset All" are taken over from the View menu's own handlers, which know nothing of
    // running listings.
    for (QAction* item : {m_menus.menRefresh, m_menus.menResetAll})
        disconnect(item, &QAction::triggered, &m_views, nullptr);
    connect(m_menus.menRefresh, &QAction::triggered, this, &Coordination::onRefresh);
    connect(m_menus.menResetAll, &QAction::triggered, this, &Coordination::onResetAll);
    connect(m_menus.menTreeRefresh, &QAction::triggered, this, &Coordination::onTreeRefresh);
    connect(m_menus.menDrives, &QAction::triggered, this, &Coordination::onDrives);
    connect(m_menus.menReport, &QAction::triggered, this, &Coordination::onReport);
    for (QAction* item : {m_menus.menTreeRefresh, m_menus.menDrives, m_menus.menReport})
        item->setEnabled(true);
}

void Coordination::Detach()
{
    tmrBrowseDelay.stop();
    tmrVersionDelay.stop();
    for (QWidget* surface : {static_cast<QWidget*>(m_picList.data()), static_cast<QWidget*>(m_picTree.data())})
        if (surface)
            surface->removeEventFilter(this);
    if (m_list)
        m_list->Events().FileSelected = nullptr;
    if (m_tree) {
        m_tree->Events().FolderSelected = nullptr;
        m_tree->Events().QueryPopup = nullptr;
    }
    m_list = nullptr;
    m_tree = nullptr;
}

void Coordination::AttachList(CKivList& list, widgets::DrawSurface& picList)
{
    m_list = &list;
    m_picList = &picList;
    m_list->Events().FileSelected = [this](const std::string& file) { FileSelected(file); };
    picList.installEventFilter(this);
}

void Coordination::AttachTree(CKivTree& tree, widgets::DrawSurface& picTree)
{
    m_tree = &tree;
    m_picTree = &picTree;
    m_tree->Events().FolderSelected = [this](const std::string& folder) { FolderSelected(folder); };
    m_tree->Events().QueryPopup = [this](bool fullHit, int x, int y) { QueryPopup(fullHit, x, y); };
    picTree.installEventFilter(this);
}

// ---- The tree's folder ------------------------------------------------------------------

void Coordination::FolderSelected(const std::string& folder)
{
    m_currentFolder = folder;
    // Choosing the shown folder again brings its listing back from search results, unless the
    // choice is a drag from the list passing over it.
    const bool backFromFind = CurrentJob() == ListJob::Find && !m_listDragRunning;
    if (folder == m_lastBrowsed && !backFromFind)
        return;
    m_lastBrowsed = folder;
    StopListing = true;
    tmrBrowseDelay.stop();
    if (KeyHeld)
        tmrBrowseDelay.start();
    else
        BrowseFolder(m_currentFolder);
}

void Coordination::onBrowseDelayTick()
{
    if (KeyHeld)
        return;
    tmrBrowseDelay.stop();
    BrowseFolder(m_currentFolder);
}

void Coordination::BrowseFolder(const std::string& path)
{
    if (ListBusy) {
        // Called from the running listing's input processing: it stops at its next entry, and
        // the handler that started it lists the newest folder then.
        StopListing = true;
        m_pending.browse = true;
        return;
    }
    listFolder(path);
    runPending();
}

void Coordination::AfterListing(std::function<void()> action)
{
    if (!ListBusy) {
        action();
        return;
    }
    StopListing = true;
    m_pending.action = std::move(action);
    m_pendingCheck.start();
}

void Coordination::listFolder(const std::string& path)
{
    m_window.setWindowTitle(QStringLiteral("VexlorV3 - ") + QString::fromStdString(path));
    int flags = 1;
    if (path != DrivesFolderName) {
        ShowJob(ListJob::Browse);
        m_list->LoadJob(ListJob::Browse, path, "*.*", AllDrives::No, flags);
    } else {
        ShowJob(ListJob::Drives);
        m_list->LoadJob(ListJob::Drives, std::string(), "*.*", AllDrives::No, flags);
    }
    m_panel.find.cboLookIn->setEditText(QString::fromStdString(path));
}

void Coordination::reloadList()
{
    if (m_views.IsDirty(m_views.CurrentJob()))
        SetJob(CurrentJob(), SaveLayout::Yes);
    m_views.onRefresh();
}

void Coordination::runPending()
{
    if (!ListBusy)
        m_pendingCheck.stop();
    while (m_pending.any() && !ListBusy) {
        if (m_pending.resetAll) {
            m_pending.resetAll = false;
            m_pending.reload = false;
            m_views.onResetAll();
        } else if (m_pending.browse) {
            m_pending.browse = false;
            m_pending.reload = false;
            listFolder(m_currentFolder);
        } else if (m_pending.reload) {
            m_pending.reload = false;
            reloadList();
        } else {
            const std::function<void()> action = std::move(m_pending.action);
            m_pending.action = nullptr;
            action();
        }
    }
}

// ---- The list's file ----------------------------------------------------------------------

void Coordination::FileSelected(const std::string& file)
{
    if (CurrentJob() == ListJob::Drives)
        return;
    CurrentFile = file;
    tmrVersionDelay.stop();
    if (KeyHeld)
        tmrVersionDelay.start();
    else
        showFileInfo();
}

void Coordination::onVersionDelayTick()
{
    // With Ctrl held the rows go by one at a time, each worth seeing.
    if (KeyHeld && m_shiftState != widgets::CtrlMask)
        return;
    tmrVersionDelay.stop();
    showFileInfo();
}

void Coordination::showFileInfo() { m_panel.ShowFileInfo(CurrentFile); }

// ---- Jobs -------------------------------------------------------------------------------------

ListJob Coordination::CurrentJob() const { return static_cast<ListJob>(m_views.CurrentJob()); }

void Coordination::ShowJob(ListJob job)
{
    if (job == CurrentJob() && !m_views.IsDirty(static_cast<settings::Job>(job)))
        return;
    SetJob(job, SaveLayout::Yes);
}

void Coordination::SetJob(ListJob job, SaveLayout save)
{
    m_views.SetJob(static_cast<settings::Job>(job), save);
    if (m_drivesSettingChanged)
        onDrivesSettingChanged();
}

void Coordination::onDrivesSettingChanged()
{
    m_drivesSettingChanged = false;
    HandDrivesSetting();
    if (m_tree)
        BrowseFolders(m_currentFolder);
}

void Coordination::HandDrivesSetting()
{
    const bool skip = m_panel.settings.chkNoFloppies->isChecked();
    modBrowseList::SetSkipRemovableDrives(skip);
    modBrowseTree::SetSkipRemovable(skip);
}

void Coordination::markCurrentJobDirty() { m_views.MarkDirty(m_views.CurrentJob()); }

} // namespace app
