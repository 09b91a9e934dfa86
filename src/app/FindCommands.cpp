/*
 * Drives the Find tab: it reads the widgets into a FindForm, lets the findform functions or
 * Prepare work on that copy, and writes the results back. A search runs from cmdFind_Click through
 * AfterListing to runSearch, which calls the list's LoadJob between setRunning(true) and
 * setRunning(false). LoadJob returns only when the search is over; meanwhile m_searching bars a
 * second search, and the Stop button merely raises the shared StopFind flag. The constructor only
 * stores its references, so nothing responds until Connect has been called.
 */
#include "FindCommands.h"

#include "Coordination.h"
#include "InfoPanel.h"
#include "MainMenus.h"
#include "frmMain.h"

#include "fileinfo/Globals.h"
#include "listctl/CKivList.h"
#include "platform/Locale.h"

#include <QAction>
#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QCursor>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

namespace app {

namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }
std::string S(const QString& text) { return text.toStdString(); }

// Reads the entries of the drop-down list only; text typed into the box but not added is not among
// them.
std::vector<std::string> Items(const QComboBox& box)
{
    std::vector<std::string> items;
    for (int i = 0; i < box.count(); ++i)
        items.push_back(S(box.itemText(i)));
    return items;
}

// Clearing drops the current choice, so both callers set the selection or the text again
// afterwards.
void SetItems(QComboBox& box, const std::vector<std::string>& items)
{
    box.clear();
    for (const std::string& item : items)
        box.addItem(Q(item));
}

} // namespace

FindCommands::FindCommands(frmMain& window, QWidget& picList, QWidget& picTree)
    : QObject(&window), m_window(window), m_picList(picList), m_picTree(picTree)
{
}

void FindCommands::Connect()
{
    panel::FindTab& t = m_window.Panel().find;
    MainMenus& menus = m_window.Menus();
    connect(t.cmdFind, &QPushButton::clicked, this, [this] { cmdFind_Click(); });
    connect(t.cmdFindStop, &QPushButton::clicked, this, [this] { cmdFindStop_Click(); });
    // Return in either box starts the search just as the button does.
    for (QComboBox* box : {t.cboNamed, t.cboLookIn})
        connect(box->lineEdit(), &QLineEdit::returnPressed, this, [this] { cmdFind_Click(); });
    menus.menRepeatFind->setEnabled(true);
    connect(menus.menRepeatFind, &QAction::triggered, this, [this] { cmdFind_Click(); });

    // The "not" box of an attribute can be used only while the attribute itself is ticked.
    for (std::size_t i = 0; i < t.chkAttrFind.size(); ++i)
        connect(t.chkAttrFind[i], &QCheckBox::toggled, t.chkAttrFindNot[i], &QWidget::setEnabled);
    for (QRadioButton* option : t.optSizeUnit)
        connect(option, &QRadioButton::toggled, this, [&t, option](bool on) {
            // A change of unit makes two radio buttons toggle, the old one off and the new one on;
            // only the new one may set the labels.
            if (!on)
                return;
            t.lblSizeUnit[0]->setText(option->text());
            t.lblSizeUnit[1]->setText(t.lblSizeUnit[0]->text());
        });
    // The unit the settings chose, before any click.
    for (QRadioButton* option : t.optSizeUnit) {
        if (option->isChecked()) {
            t.lblSizeUnit[0]->setText(option->text());
            t.lblSizeUnit[1]->setText(option->text());
        }
    }
    connect(t.chkRangeNot, &QCheckBox::toggled, this, [this] { showRangeNotColour(); });

    // Bound to pressed rather than clicked, so the menu opens as the button goes down.
    connect(t.imTimer[0], &QToolButton::pressed, this, [this] { popUpTimeRange(); });
    t.imTimer[0]->installEventFilter(this); // the other buttons, which the tool button ignores
    for (std::size_t i = 0; i < menus.menRangeOpt.size(); ++i) {
        menus.menRangeOpt[i]->setEnabled(true);
        connect(menus.menRangeOpt[i], &QAction::triggered, this, [this, i] { menRangeOpt_Click(static_cast<int>(i)); });
    }
    menus.menLike->setEnabled(true);
    connect(menus.menLike, &QAction::triggered, this, [this] { menLike_Click(); });

    connect(t.cmdExcludeAdd, &QPushButton::clicked, this, [this] { cmdExcludeAdd_Click(); });
    connect(t.cmdExcludeRemove, &QPushButton::clicked, this, [this] { cmdExcludeRemove_Click(); });
    // The filter lets eventFilter renew the tool tips of these two buttons just before they are
    // shown.
    t.cmdExcludeAdd->installEventFilter(this);
    t.cmdExcludeRemove->installEventFilter(this);
    // Applies the colour for the initial state, as toggled fires only on a change.
    showRangeNotColour();
}

// Takes a snapshot of the whole tab. Later edits of the widgets do not reach a form already read.
findform::FindForm FindCommands::ReadForm() const
{
    const panel::FindTab& t = m_window.Panel().find;
    findform::FindForm form;
    form.named = S(t.cboNamed->currentText());
    form.lookIn = S(t.cboLookIn->currentText());
    form.includeSubfolders = t.chkInclSubs->isChecked();
    form.excludeOn = t.chkExcludePath->isChecked();
    form.excluded = Items(*t.cbxXclude);
    for (int i = 0; i < 2; ++i) {
        form.sizeText[i] = S(t.txtSize[i]->text());
        form.dateText[i] = S(t.txtDate[i]->text());
    }
    // Turns each radio group into the index of its checked button: the second size unit gives
    // sizeUnit 1. With none checked, the form keeps its initial value.
    for (int i = 0; i < 3; ++i) {
        if (t.optSizeUnit[i]->isChecked())
            form.sizeUnit = i;
        if (t.optDate[i]->isChecked())
            form.dateKind = i;
    }
    form.rangeNot = t.chkRangeNot->isChecked();
    for (int i = 0; i < 5; ++i) {
        form.attrFind[i] = t.chkAttrFind[i]->isChecked();
        form.attrFindNot[i] = t.chkAttrFindNot[i]->isChecked();
    }
    form.text = S(t.txtString->toPlainText());
    for (int i = 0; i < 4; ++i)
        form.watch[i] = t.chkWatch[i]->isChecked();
    return form;
}

// Writes back only the name, the two dates and the range's "not" box. Changes to other fields of
// the form do not show; the look-in history and the exclusions have their own functions.
void FindCommands::ShowForm(const findform::FindForm& form)
{
    panel::FindTab& t = m_window.Panel().find;
    // Texts are set only when they differ, so an unchanged field keeps its cursor position.
    if (S(t.cboNamed->currentText()) != form.named)
        t.cboNamed->setEditText(Q(form.named));
    for (int i = 0; i < 2; ++i)
        if (S(t.txtDate[i]->text()) != form.dateText[i])
            t.txtDate[i]->setText(Q(form.dateText[i]));
    t.chkRangeNot->setChecked(form.rangeNot);
}

void FindCommands::cmdFind_Click()
{
    // A running search keeps the command off (its button is disabled then), as does a press on
    // the list. A folder listing under way is stopped, and the form as it stands now is searched
    // once the listing has ended.
    if (m_searching || m_window.Coord().MouseDownOnList())
        return;
    // The form is read at the click and travels by value, so a wait for the listing does not
    // change what is searched.
    m_window.Coord().AfterListing([this, form = ReadForm()] { runSearch(form); });
}

void FindCommands::runSearch(findform::FindForm form)
{
    // Asked again here because this may run well after the click, when another search or listing
    // could have begun.
    if (m_searching || ListBusy)
        return;
    panel::FindTab& t = m_window.Panel().find;
    std::vector<std::string> history = Items(*t.cboLookIn);
    const std::vector<std::string> before = history;
    findform::FindStart start;
    const findform::FindRefusal refusal = m_command.Prepare(form, history, start);
    // Shown even after a refusal, so changes made to the form by Prepare reach the tab either way.
    ShowForm(form);
    // The box is rebuilt when the history changed or the search is accepted. A refusal that left
    // the history alone leaves the box alone too.
    if (history != before || refusal == findform::FindRefusal::None)
        showLookInHistory(history, form.lookIn);
    if (refusal != findform::FindRefusal::None)
        return;
    m_findSpecs = start.findSpecs;
    m_window.Panel().ClearFileInfo();

    // Must come before LoadJob: it clears StopFind, and a flag left over from an earlier stop
    // would otherwise still be set.
    setRunning(true);
    CKivList& list = m_window.List();
    m_window.Coord().ShowJob(ListJob::Find);
    int redrawFlags = 0;
    list.LoadJob(ListJob::Find, start.lookIn, start.pattern, start.allDrives ? AllDrives::Yes : AllDrives::No,
                 redrawFlags);
    setRunning(false);
    // Only after setRunning(false), since a disabled widget cannot take the focus.
    m_picList.setFocus();
}

void FindCommands::cmdFindStop_Click() { StopFind = true; }

// Switches the window between searching and idle. Each call with true needs its call with false,
// or the list, the tree and the Edit menu stay disabled.
void FindCommands::setRunning(bool on)
{
    panel::FindTab& t = m_window.Panel().find;
    m_searching = on;
    m_picTree.setEnabled(!on);
    m_picList.setEnabled(!on);
    m_window.Menus().menEdit->menuAction()->setEnabled(!on);
    m_window.Menus().menRepeatFind->setEnabled(!on);
    t.cmdFind->setEnabled(!on);
    t.cmdFindStop->setEnabled(on);
    m_window.Coord().SetKeyPreview(on);
    // Cleared at the start only, so after a stopped search the flag stays set until the next one
    // begins.
    if (on)
        StopFind = false;
    m_window.List().RepaintEvery(on ? 64 : 256);
}

void FindCommands::showLookInHistory(const std::vector<std::string>& history, const std::string& lookIn)
{
    QComboBox& box = *m_window.Panel().find.cboLookIn;
    SetItems(box, history);
    // Matches the whole text and its case. A folder not in the history is shown as plain text in
    // the box instead.
    const int at = box.findText(Q(lookIn), Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (at >= 0)
        box.setCurrentIndex(at);
    else
        box.setEditText(Q(lookIn));
}

void FindCommands::showExclusions(const std::vector<std::string>& entries, int selected)
{
    QComboBox& box = *m_window.Panel().find.cbxXclude;
    SetItems(box, entries);
    // An index past the end selects nothing: with 3 entries, 2 selects the last and 3 becomes -1.
    box.setCurrentIndex(selected < box.count() ? selected : -1);
}

void FindCommands::cmdExcludeAdd_Click()
{
    findform::FindForm form = ReadForm();
    const int added = findform::AddExclusion(form, m_window.Coord().CurrentFolder());
    // A negative result means there is no entry to show, and the box stays as it is.
    if (added >= 0)
        showExclusions(form.excluded, added);
}

void FindCommands::cmdExcludeRemove_Click()
{
    QComboBox& box = *m_window.Panel().find.cbxXclude;
    const int selected = box.currentIndex();
    if (selected < 0)
        return;
    box.removeItem(selected);
    // The first remaining entry becomes the current one, or none when the box is now empty.
    box.setCurrentIndex(box.count() > 0 ? 0 : -1);
}

void FindCommands::menRangeOpt_Click(int index)
{
    findform::FindForm form = ReadForm();
    findform::ApplyTimeRange(form, index, platform::LocalNow());
    ShowForm(form);
}

void FindCommands::menLike_Click()
{
    findform::FindForm form = ReadForm();
    const auto& times = m_window.Panel().ShortFileTimes();
    // dateKind serves as the index into the file's times, so it is checked against their number
    // first.
    if (form.dateKind < 0 || form.dateKind >= static_cast<int>(times.size()))
        return;
    if (findform::ApplyLike(form, times[static_cast<std::size_t>(form.dateKind)]))
        ShowForm(form);
}

void FindCommands::showRangeNotColour()
{
    panel::FindTab& t = m_window.Panel().find;
    const bool dark = t.chkRangeNot->isChecked();
    for (QRadioButton* option : t.optDate) {
        // Starts from the parent's palette, not the button's own, so the red disappears again when
        // the box is unticked.
        QPalette palette = option->parentWidget() ? option->parentWidget()->palette() : option->palette();
        if (dark) {
            palette.setColor(QPalette::WindowText, QColor(192, 0, 0));
            palette.setColor(QPalette::ButtonText, QColor(192, 0, 0));
        }
        option->setPalette(palette);
    }
}

void FindCommands::popUpTimeRange()
{
    panel::FindTab& t = m_window.Panel().find;
    t.imTimer[0]->setIcon(t.imTimer[2]->icon());
    t.imTimer[0]->setDown(true);
    // exec waits until the menu closes, so the button stays down with its other icon for just that
    // long.
    m_window.Menus().menRange->exec(QCursor::pos());
    t.imTimer[0]->setDown(false);
    t.imTimer[0]->setIcon(t.imTimer[1]->icon());
}

bool FindCommands::eventFilter(QObject* watched, QEvent* event)
{
    // The clock answers a press of any button; the left one reaches it as the button's press.
    if (event->type() == QEvent::MouseButtonPress && watched == m_window.Panel().find.imTimer[0] &&
        static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton) {
        popUpTimeRange();
        return true;
    }
    // The tool tips name what the buttons would do now.
    if (event->type() == QEvent::ToolTip || event->type() == QEvent::Enter) {
        panel::FindTab& t = m_window.Panel().find;
        if (watched == t.cmdExcludeAdd) {
            t.cmdExcludeAdd->setToolTip(Q("Add " + m_window.Coord().CurrentFolder()));
        } else if (watched == t.cmdExcludeRemove) {
            const QString selected = t.cbxXclude->currentText();
            t.cmdExcludeRemove->setToolTip(selected.isEmpty() ? QString() : QStringLiteral("Remove ") + selected);
        }
    }
    // The event goes on to the button, which then shows the text set above; an empty text shows no
    // tip.
    return QObject::eventFilter(watched, event);
}

} // namespace app
