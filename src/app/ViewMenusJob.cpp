// ViewMenus: the jobs' column definitions, the column boxes and a job's set-up on the list.
#include "ViewMenus.h"

#include "fileinfo/Globals.h"
#include "listctl/CKivList.h"
#include "listmodel/ListLoader.h"
#include "widgets/DrawSurface.h"

#include <QAction>
#include <QCheckBox>
#include <QFontMetrics>
#include <QMenu>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace {

// Width of a column before the job's layout applies: the title in the list's font plus 12.
int TitleWidth(const CKivList& list, const std::string& title)
{
    // The list's surface measures with its own font; without a surface the width comes from
    // metrics for the list's font name.
    if (const widgets::DrawSurface* surface = list.Surface())
        return surface->TextWidth(title) + 12;
    const QFontMetrics metrics(widgets::FontForFace(list.FontName()));
    return metrics.horizontalAdvance(QString::fromStdString(title)) + 12;
}

} // namespace

// Negative indexes are covered as well, and an empty table gives an empty string, so front() is
// never called on one.
std::string ViewMenus::TableEntry(const std::vector<std::string>& table, int index)
{
    if (index >= 0 && index < static_cast<int>(table.size()))
        return table[index];
    return table.empty() ? std::string() : table.front();
}

// Finds the field by searching the field map for the sorted column. The list must be attached;
// SetJob checks that before calling.
int ViewMenus::SortedField(std::int32_t sortOrder) const
{
    // Tested before the mask, which would turn -1 into column 2147483647. For a real column the
    // mask drops the direction bit: 0x80000003 gives column 3.
    if (sortOrder == -1)
        return FieldNone;
    const int column = sortOrder & 0x7FFFFFFF;
    for (int field = 0; field < kFieldCount; ++field)
        if (m_list->FieldMap(field) == column)
            return field;
    return FieldNone;
}

// Any job other than Find gets the Browse boxes, the Drives job included. Callers that must not
// mix them up test for JobDrives themselves.
std::vector<QCheckBox*>* ViewMenus::boxesOf(settings::Job job)
{
    return job == settings::JobFind ? m_chkJobF : m_chkJobB;
}

std::vector<std::int16_t>& ViewMenus::boxValuesOf(settings::Job job)
{
    return job == settings::JobFind ? state().chkJobF : state().chkJobB;
}

void ViewMenus::DefineJobColumns()
{
    settings::SettingsState& s = state();
    // The qualified name is needed, as this method has the same name and hides the namespace's
    // function.
    settings::DefineJobColumns(s.jobs);
    // The item count ends at the largest job's column count, because EnsureColumnMenuItems never
    // removes items.
    for (const settings::JobSettings& job : s.jobs)
        EnsureColumnMenuItems(job.columns.size());
    BuildJobCheckBoxes(settings::JobBrowse);
    BuildJobCheckBoxes(settings::JobFind);
}

// May run before or after DefineJobColumns: both build the boxes, and the build does nothing while
// either the boxes or the columns are missing.
void ViewMenus::AttachJobBoxes(std::vector<QCheckBox*>& browseBoxes, std::vector<QCheckBox*>& findBoxes)
{
    m_chkJobB = &browseBoxes;
    m_chkJobF = &findBoxes;
    BuildJobCheckBoxes(settings::JobBrowse);
    BuildJobCheckBoxes(settings::JobFind);
}

void ViewMenus::AttachSettingsBoxes(QCheckBox* chkNoTime, QCheckBox* chkSortApart)
{
    const std::pair<QCheckBox*, std::int16_t settings::SettingsState::*> boxes[] = {
        {chkNoTime, &settings::SettingsState::chkNoTime}, {chkSortApart, &settings::SettingsState::chkSortApart}};
    for (const auto& [box, value] : boxes) {
        if (!box)
            continue;
        // toggled also fires when code changes the box, so the record follows in that case too.
        // The capture is written value = value because C++17 does not let a lambda capture a
        // structured binding by its plain name.
        connect(box, &QCheckBox::toggled, this,
                [this, value = value](bool checked) { state().*value = checked ? 1 : 0; });
    }
}

// The visibility and sort items are kept in step: index k means the same list column in both, and
// one counter serves both menus.
void ViewMenus::EnsureColumnMenuItems(std::size_t count)
{
    MainMenus& m = m_menus;
    MainMenus::EnsureItems(m.menColVis, m.menColumns, m.sepColVis, count, true);
    MainMenus::EnsureItems(m.menColSort, m.menSort, m.sepColSort, count, true);
    // Item 0 exists from the start; every item gets its handler once, when it comes to be.
    for (std::size_t k = m_connectedColumnItems; k < m.menColVis.size(); ++k) {
        connect(m.menColVis[k], &QAction::triggered, this, [this, k] { onColVis(static_cast<int>(k)); });
        connect(m.menColSort[k], &QAction::triggered, this, [this, k] { onColSort(static_cast<int>(k)); });
    }
    m_connectedColumnItems = m.menColVis.size();
}

// Can be called repeatedly: existing boxes are updated and only missing ones are created, as
// copies of box 0's geometry further down the frame.
void ViewMenus::BuildJobCheckBoxes(settings::Job which)
{
    std::vector<QCheckBox*>* attached = boxesOf(which);
    if (which == settings::JobDrives || !attached || attached->empty() || !attached->front())
        return;
    std::vector<QCheckBox*>& boxes = *attached;
    QCheckBox* box0 = boxes.front();
    const settings::JobSettings& job = state().jobs[which];
    auto& values = boxValuesOf(which);
    // Added entries are 1, so a column without a stored choice starts checked; existing choices
    // are kept.
    if (values.size() < job.columns.size())
        values.resize(job.columns.size(), 1);
    // At a scale of 1.25 the step is 22.5, rounded to 23, which puts box 4 92 pixels below box 0.
    const int step = static_cast<int>(std::lround(18 * DpiScale));
    for (std::size_t i = 0; i < job.columns.size(); ++i) {
        if (i >= boxes.size()) {
            auto* box = new QCheckBox(box0->parentWidget());
            box->setGeometry(box0->x(), box0->y() + step * static_cast<int>(i), box0->width(), box0->height());
            boxes.push_back(box);
        }
        QCheckBox* box = boxes[i];
        box->setText(QString::fromStdString(job.columns[i].title));
        box->setEnabled(!job.columns[i].required);
        box->setChecked(values[i] != 0);
        box->setVisible(true);
        // The property marks a box as connected, so another build does not attach a second
        // handler.
        if (!box->property("vxJobBox").isValid()) {
            box->setProperty("vxJobBox", true);
            // clicked fires for the user's clicks and not for setChecked, so loading settings does
            // not mark the job dirty. The values are looked up at each click, since a reference
            // kept from now could dangle after the vector is resized.
            connect(box, &QCheckBox::clicked, this, [this, which, i](bool checked) {
                auto& stored = boxValuesOf(which);
                if (i < stored.size())
                    stored[i] = checked ? 1 : 0;
                MarkDirty(which);
            });
        }
    }
}

// The very first call always sets the job up, even when it asks for the job that m_currentJob
// already names.
void ViewMenus::ShowJob(settings::Job job)
{
    if (m_jobShown && job == m_currentJob && !m_dirty[job])
        return;
    SetJob(job, SaveLayout::Yes);
}

// Saves the outgoing job, switches, rebuilds the list's columns, then applies formats, layout and
// sort order to them. Without a list only the menu marks, the callback and the flags are dealt
// with.
void ViewMenus::SetJob(settings::Job which, SaveLayout save)
{
    int sortField = FieldNone;
    // job() still means the outgoing job here, as m_currentJob changes only below. The m_jobShown
    // test keeps the first set-up from replacing the loaded layout and sort order with those of a
    // list that has no job yet.
    if (m_list && save == SaveLayout::Yes && m_jobShown) {
        job().posList = m_list->GetLayout();
        job().sortOrder = m_list->SortColumn();
        // The sorted field has to be found now, while the old field map is still in place;
        // ResetFieldMap below discards it.
        if (which == m_currentJob)
            sortField = SortedField(job().sortOrder);
    }
    m_currentJob = which;
    m_jobShown = true;
    settings::JobSettings& current = job();
    if (m_list) {
        m_list->ClearColumns();
        m_list->ResetFieldMap();
        addJobColumns(current);
        // The sort order counts list columns. When the shown job is set up again with other
        // columns fetched (a column box changed), the list stays sorted by the same field, or by
        // the name when that field is no longer fetched, instead of whichever column now has
        // the old index.
        if (sortField != FieldNone) {
            // If the list was sorted descending by column 4 and an earlier column is gone, the
            // field is now column 3 and the direction bit is carried over. The fallback to the
            // name column drops that bit, and max turns an unmapped name into column 0.
            const int k = m_list->FieldMap(sortField);
            current.sortOrder = k >= 0 ? k | (current.sortOrder & kSortDescending)
                                       : std::max(0, m_list->FieldMap(FieldName));
        }
        applyFormats(current);
        m_list->StatusFlags(3);
        m_list->KeepSort(true);
        m_list->SortFoldersApart(state().chkSortApart != 0);
    }
    CheckOnly(m_menus.menSizeOpt, current.sizeStyle);
    CheckOnly(m_menus.menDateOpt, current.dateStyle);
    CheckOnly(m_menus.menTimeOpt, current.timeStyle);
    if (JobShown)
        JobShown(current.name);
    // Cleared last, once the columns match the boxes again.
    m_dirty[which] = false;
}

// Adds the fetched columns to the list and gives each its menu items. "got" says that a column is
// fetched at all, "visible" that a fetched column is shown; only the former depends on the
// Settings boxes.
void ViewMenus::addJobColumns(settings::JobSettings& current)
{
    MainMenus& m = m_menus;
    const auto& values = boxValuesOf(m_currentJob);
    // Has to precede the loop, which indexes the menu items by k without a check.
    EnsureColumnMenuItems(current.columns.size());
    int last = -1;
    for (std::size_t i = 0; i < current.columns.size(); ++i) {
        settings::ColumnDef& column = current.columns[i];
        // The Drives job fetches all its columns, because boxValuesOf would return the Browse
        // job's values for it.
        column.got = m_currentJob == settings::JobDrives || (i < values.size() && values[i] != 0);
        if (!column.got)
            continue;
        column.width = TitleWidth(*m_list, column.title);
        // k is the list's number for the column and can differ from i once a column has been
        // skipped. Menu items and visibility go by k.
        const int k = m_list->AddColumn(column.title, column.format, column.width, column.rightAligned,
                                        m_list->FieldMapEntry(column.fieldNumber));
        m_list->SetColumnVisible(k, column.visible);
        const QString title = QString::fromStdString(column.title);
        m.menColVis[k]->setVisible(true);
        m.menColVis[k]->setText(title);
        m.menColVis[k]->setChecked(column.visible);
        m.menColSort[k]->setVisible(true);
        m.menColSort[k]->setText(title);
        last = k;
    }
    // Hides items left over from a job with more columns: with 12 items and a last column of 5,
    // items 6 to 11 disappear. When nothing was added, last is -1 and hiding starts at item 0.
    for (std::size_t k = static_cast<std::size_t>(last + 1); k < m.menColVis.size(); ++k) {
        m.menColVis[k]->setVisible(false);
        m.menColSort[k]->setVisible(false);
    }
}

void ViewMenus::applySizeFormat(int format)
{
    m_list->SetSizeFormat(-1, format);
    // Cluster sizes are small and exact: they read in bytes whatever the job's size format.
    if (m_currentJob == settings::JobDrives) {
        // Format 0 is the "Bytes" item of the size menu. It is set after the general format, which
        // would otherwise apply to this column too.
        const int perCluster = m_list->FieldMap(FieldPerCluster);
        if (perCluster >= 0)
            m_list->SetSizeFormat(perCluster, 0);
    }
}

// Needs the list and its new columns, so SetJob calls it after addJobColumns. The stored layout
// goes in before the sort order.
void ViewMenus::applyFormats(settings::JobSettings& current)
{
    applySizeFormat(current.sizeStyle);
    m_list->SetBackColor(Repaint::No, static_cast<platform::Colour>(current.backColor));
    // A job can be set up before BuildViewMenus has made the tables; they are then built here.
    if (m_dateTable.empty())
        InitDateTimeFormats();
    m_list->DateFormat(TableEntry(m_dateTable, current.dateStyle));
    m_list->TimeFormat(TableEntry(m_timeTable, current.timeStyle));
    m_list->SetLayout(current.posList);
    m_list->SortColumn(current.sortOrder);
    // The lookup is negative when the accessed time is not among the fetched columns, and there is
    // then nothing to set.
    const int accessed = m_list->FieldMap(FieldAccessed);
    if (accessed >= 0)
        m_list->SetDateOnly(accessed, state().chkNoTime != 0);
}
