// ViewMenus: the View menu's commands.
#include "ViewMenus.h"

#include "listctl/CKivList.h"
#include "listmodel/ListLoader.h"
#include "platform/Locale.h"

#include <QAction>

// Formats the current moment with each table entry, so the captions are live samples that are
// renewed at every opening. The sort marks are also set here, since the order can change in the
// list without going through the menu.
void ViewMenus::onViewMenuOpening()
{
    MainMenus& m = m_menus;
    const platform::SystemTime now = platform::LocalNow();
    for (std::size_t i = 0; i < m.menDateOpt.size() && i < m_dateTable.size(); ++i)
        SetCaption(m.menDateOpt[i], platform::FormatDate(now, m_dateTable[i]));
    for (std::size_t i = 0; i < m.menTimeOpt.size() && i < m_timeTable.size(); ++i) {
        const bool blank = m_timeTable[i] == " ";
        SetCaption(m.menTimeOpt[i], blank ? std::string("(none)") : platform::FormatTime(now, m_timeTable[i]));
    }
    // Sort order without its direction bit; -1 becomes large and so marks "Original Order".
    const std::int32_t sortColumn = (m_list ? m_list->SortColumn() : job().sortOrder) & 0x7FFFFFFF;
    for (std::size_t k = 0; k < m.menColSort.size(); ++k)
        m.menColSort[k]->setChecked(static_cast<std::int32_t>(k) == sortColumn);
    // With 5 sort items, columns 0 to 4 mark their own item and anything higher marks this one.
    m.menColSortOrg->setChecked(sortColumn > static_cast<std::int32_t>(m.menColSort.size()) - 1);
}

// k is a column number of the list, not an index into the job's columns, because unfetched columns
// are absent from the list. The field map links the two.
void ViewMenus::onColVis(int k)
{
    const bool visible = m_menus.menColVis[k]->isChecked();
    for (settings::ColumnDef& column : job().columns) {
        if (m_list && m_list->FieldMap(column.fieldNumber) == k) {
            column.visible = visible;
            break;
        }
    }
    if (m_list)
        m_list->SetColumnVisible(k, visible);
    redrawList(RedrawHeader | RedrawLayout);
}

void ViewMenus::onShowAll()
{
    for (settings::ColumnDef& column : job().columns) {
        const int k = m_list ? m_list->FieldMap(column.fieldNumber) : -1;
        if (k < 0)
            continue; // not fetched in this job
        column.visible = true;
        // The list may have more columns than the menu has items, so the index is checked first.
        if (k < static_cast<int>(m_menus.menColVis.size()))
            m_menus.menColVis[k]->setChecked(true);
        if (m_list)
            m_list->SetColumnVisible(k, true);
    }
    redrawList(RedrawHeader | RedrawLayout);
}

void ViewMenus::onDefOrder()
{
    if (!m_list)
        return;
    // The empty layout goes to the list only. The job's posList takes over the result when SetJob
    // next saves the layout.
    m_list->SetLayout("");
    redrawList(RedrawHeader | RedrawLayout);
}

void ViewMenus::onColSort(int k)
{
    if (!m_list)
        return;
    m_list->SortBy(k, SortToggle::Toggle);
    redrawList(RedrawHeader);
}

void ViewMenus::onColSortOrg()
{
    if (m_list)
        m_list->OriginalOrder();
}

// The choice goes into the shown job's settings, so another job keeps its own size format.
void ViewMenus::onSizeOpt(int i)
{
    CheckOnly(m_menus.menSizeOpt, i);
    job().sizeStyle = static_cast<std::int16_t>(i);
    if (m_list)
        applySizeFormat(i);
    redrawList(RedrawHeader | RedrawLayout);
}

void ViewMenus::onDateOpt(int i)
{
    CheckOnly(m_menus.menDateOpt, i);
    job().dateStyle = static_cast<std::int16_t>(i);
    if (m_list)
        m_list->DateFormat(TableEntry(m_dateTable, i));
    redrawList(0);
}

void ViewMenus::onTimeOpt(int i)
{
    CheckOnly(m_menus.menTimeOpt, i);
    job().timeStyle = static_cast<std::int16_t>(i);
    if (m_list)
        m_list->TimeFormat(TableEntry(m_timeTable, i));
    redrawList(0);
}

// The style items are checkable: Qt has flipped the mark before the handler runs.
void ViewMenus::onStyleListOpt(int) { ApplyStyles(); }

void ViewMenus::onStyleTreeOpt(int) { ApplyStyles(); }

void ViewMenus::onFont()
{
    state().useAltFont = m_menus.menFont->isChecked();
    ApplyStyles();
}

// A dirty job is set up before the reload so that the list is filled for the new set of columns.
// SaveLayout::Yes first takes the current layout and sort order from the list.
void ViewMenus::onRefresh()
{
    if (!m_list)
        return;
    if (m_dirty[m_currentJob])
        SetJob(m_currentJob, SaveLayout::Yes);
    m_list->Reload();
}

// The order matters. The defaults are loaded first, then the menu marks are set from them, because
// ApplyStyles reads the styles back from those marks. SaveLayout::No keeps the list's present
// layout and sort order from overwriting the defaults just loaded.
void ViewMenus::onResetAll()
{
    m_engine.LoadSettings(settings::LoadMode::Reset);
    ApplyLoadedSettings();
    SetJob(m_currentJob, SaveLayout::No);
    ApplyStyles();
    if (m_list)
        m_list->Reload();
}
