#pragma once
// ViewMenus: what the list shows and how list and tree look. It builds the View menu's run-time
// items (column visibility and sort items, size, date and time formats, list and tree styles),
// the Settings tab's per-column boxes chkJobB/chkJobF, sets a job's columns up on the list
// (SetJob's column part) and answers every View menu command. The choices live in the
// settings engine's record (the jobs' JobSettings and the Styles values), so what the user picks
// here is what the settings file stores.
//
// The list and the tree are created after the menus; until they are attached the commands only
// change the record.
#include "MainMenus.h"
#include "app/settings/SettingsEngine.h"
#include "platform/FileSystem.h"

#include <QObject>

#include <array>
#include <functional>
#include <string>
#include <vector>

class CKivList;
class CKivTree;
class QCheckBox;
class QWidget;

enum class SaveLayout { No, Yes };

class ViewMenus : public QObject {
    Q_OBJECT
public:
    // window: the main window (owner of this object).
    ViewMenus(MainMenus& menus, settings::SettingsEngine& engine, QWidget* window);

    // The list and the tree, once created. Attaching hands them the stored styles and font
    // (the tree also its back colour) without changing the record.
    void AttachList(CKivList* list);
    void AttachTree(CKivTree* tree);
    CKivList* List() const { return m_list; }

    // ---- Start-up ----------------------------------------------------------------------
    // The three jobs' columns, the column menus' items and, when the Settings tab's boxes are
    // attached already, the Browse/Find column boxes.
    void DefineJobColumns();
    // At least count items in "Show &Columns" and "&Sort By"; items are never removed.
    void EnsureColumnMenuItems(std::size_t count);
    // The Settings tab's column boxes: each vector holds box 0 of its job's frame ("Browse",
    // "Find"); BuildJobCheckBoxes appends the others to it. The vectors belong to the panel and
    // must outlive this object. Until they are attached the boxes' values live in the record.
    void AttachJobBoxes(std::vector<QCheckBox*>& browseBoxes, std::vector<QCheckBox*>& findBoxes);
    void BuildJobCheckBoxes(settings::Job job);
    // The Settings tab's "Don't show Accessed time" and "Sort folders apart": the record follows
    // them as they are clicked, so a job set up later uses what the boxes show now.
    void AttachSettingsBoxes(QCheckBox* chkNoTime, QCheckBox* chkSortApart);
    // The style, size, date and time items; builds the format tables.
    void BuildViewMenus();
    void InitDateTimeFormats();
    void InitDateTimeFormats(const platform::SystemTime& today);
    // After LoadSettings: the boxes' values, the style menus' check marks, the "Font" item's
    // caption and mark, and the recent-folder menus.
    void ApplyLoadedSettings();
    // Hands the checked styles and the font choice to tree and list and stores them.
    void ApplyStyles();

    // ---- Jobs --------------------------------------------------------------------------
    // Switches the list to a job: with SaveLayout::Yes the outgoing job's layout and sort order
    // are taken from the list first. Sets up the columns, menus, formats, layout and sort order
    // and clears the job's dirty mark.
    void SetJob(settings::Job job, SaveLayout save);
    // SetJob(job, Yes) unless the job is already shown and not dirty.
    void ShowJob(settings::Job job);
    settings::Job CurrentJob() const { return m_currentJob; }
    void MarkDirty(settings::Job job) { m_dirty[job] = true; }
    bool IsDirty(settings::Job job) const { return m_dirty[job]; }
    // Called with the job's name whenever a job is set up (the status bar's mode pane).
    std::function<void(const std::string& jobName)> JobShown;

    // ---- Handlers ------------------------------------------------------------------------
    void onViewMenuOpening();
    void onColVis(int k);
    void onShowAll();
    void onDefOrder();
    void onColSort(int k);
    void onColSortOrg();
    void onSizeOpt(int i);
    void onDateOpt(int i);
    void onTimeOpt(int i);
    void onStyleListOpt(int i);
    void onStyleTreeOpt(int i);
    void onFont();
    // "&Refresh File List" (F5): sets a dirty job up again, then reloads the list.
    void onRefresh();
    // "&Reset All to Defaults": defaults for the window-held settings, the shown job set up
    // again without saving its layout, styles applied, the list refilled.
    void onResetAll();

    const std::vector<std::string>& DateTable() const { return m_dateTable; }
    const std::vector<std::string>& TimeTable() const { return m_timeTable; }

private:
    settings::SettingsState& state() { return m_engine.State(); }
    settings::JobSettings& job() { return state().jobs[m_currentJob]; }
    std::vector<QCheckBox*>* boxesOf(settings::Job job);
    std::vector<std::int16_t>& boxValuesOf(settings::Job job);
    void connectMenus();
    void addJobColumns(settings::JobSettings& job);
    void applyFormats(settings::JobSettings& job);
    void applySizeFormat(int format);
    static void CheckOnly(const std::vector<QAction*>& items, int index);
    static std::uint8_t CheckedBits(const std::vector<QAction*>& items);
    static void CheckBits(const std::vector<QAction*>& items, std::uint8_t bits);
    std::string chosenFontName() const;
    // Entry index of a format table; an index outside it gives entry 0.
    // The field the list's sort order sorts by (through the field map), FieldNone for none.
    int SortedField(std::int32_t sortOrder) const;
    static std::string TableEntry(const std::vector<std::string>& table, int index);
    void redrawList(int flags);

    MainMenus& m_menus;
    settings::SettingsEngine& m_engine;
    QWidget* m_window = nullptr;
    CKivList* m_list = nullptr;
    CKivTree* m_tree = nullptr;

    std::size_t m_connectedColumnItems = 0;
    std::vector<QCheckBox*>* m_chkJobB = nullptr;
    std::vector<QCheckBox*>* m_chkJobF = nullptr;
    std::vector<std::string> m_dateTable;
    std::vector<std::string> m_timeTable;

    settings::Job m_currentJob = settings::JobBrowse;
    bool m_jobShown = false;
    std::array<bool, settings::kJobCount> m_dirty{};
};
