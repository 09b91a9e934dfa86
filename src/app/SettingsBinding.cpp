#include "SettingsBinding.h"

#include "InfoPanel.h"
#include "fileinfo/modDFileInfo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScreen>

#include <algorithm>
#include <vector>

namespace app {

namespace {

using settings::kAttributeBoxBits;

QString Text(const std::string& text) { return QString::fromStdString(text); }
std::string Text(const QString& text) { return text.toStdString(); }

void SetBox(QCheckBox* box, std::int16_t value) { box->setChecked(value != 0); }
std::int16_t BoxValue(const QCheckBox* box) { return box->isChecked() ? 1 : 0; }

// A check box that stands for one setting on its own. Each tab lists its boxes once, and both
// directions walk that list, so applying and gathering cannot disagree about a box.
struct BoxSetting {
    QCheckBox* box;
    std::int16_t settings::SettingsState::*value;
};
using BoxSettings = std::vector<BoxSetting>;
using State = settings::SettingsState;

BoxSettings SettingsTabBoxes(const panel::SettingsTab& t)
{
    return {{t.chkNoTime, &State::chkNoTime},
            {t.chkNoFloppies, &State::chkNoFloppies},
            {t.chkSaveOnExit, &State::chkSaveOnExit},
            {t.chkSortApart, &State::chkSortApart},
            {t.chkFixedVer, &State::chkFixedVer}};
}
// The Watch boxes are an array of their own and are handled beside these.
BoxSettings FindTabBoxes(const panel::FindTab& t)
{
    return {{t.chkInclSubs, &State::chkInclSubs},
            {t.chkExcludePath, &State::chkExcludePath},
            {t.chkRangeNot, &State::chkRangeNot}};
}
BoxSettings ReportTabBoxes(const panel::ReportTab& t)
{
    return {{t.chkCopyRecurse, &State::chkCopyRecurse},       {t.chkTree, &State::chkTree},
            {t.chkCopyOnlySel, &State::chkCopyOnlySel},       {t.chkInclDate, &State::chkInclDate},
            {t.chkIncludeHeaders, &State::chkIncludeHeaders}, {t.chkInclSpecs, &State::chkInclSpecs}};
}

void ApplyBoxes(const BoxSettings& boxes, const State& s)
{
    for (const BoxSetting& b : boxes)
        SetBox(b.box, s.*b.value);
}
void GatherBoxes(const BoxSettings& boxes, State& s)
{
    for (const BoxSetting& b : boxes)
        s.*b.value = BoxValue(b.box);
}

template <std::size_t N>
void SetOption(const std::array<QRadioButton*, N>& group, std::int16_t index)
{
    // An index past the group sets none, as an option array without that member would.
    if (index >= 0 && static_cast<std::size_t>(index) < N)
        group[static_cast<std::size_t>(index)]->setChecked(true);
}
template <std::size_t N>
std::int16_t OptionIndex(const std::array<QRadioButton*, N>& group)
{
    for (std::size_t i = 0; i < N; ++i)
        if (group[i]->isChecked())
            return static_cast<std::int16_t>(i);
    return 0;
}

void SetMask(const std::array<QCheckBox*, 5>& boxes, std::int16_t mask)
{
    for (std::size_t i = 0; i < boxes.size(); ++i)
        boxes[i]->setChecked((mask & kAttributeBoxBits[i]) != 0);
}
std::int16_t MaskOf(const std::array<QCheckBox*, 5>& boxes)
{
    std::int16_t mask = 0;
    for (std::size_t i = 0; i < boxes.size(); ++i)
        if (boxes[i]->isChecked())
            mask = static_cast<std::int16_t>(mask | kAttributeBoxBits[i]);
    return mask;
}

// The text box holds lines ended by CR LF, as the settings keep them; the edit control uses LF.
QString ToEditor(const std::string& text) { return Text(modDFileInfo::ReplaceAll(text, "\r\n", "\n")); }
std::string FromEditor(const QString& text) { return modDFileInfo::ReplaceAll(Text(text), "\n", "\r\n"); }

void FillList(QComboBox* box, const std::vector<std::string>& entries)
{
    box->clear();
    for (const std::string& entry : entries)
        box->addItem(Text(entry));
}
std::vector<std::string> ListOf(const QComboBox* box)
{
    std::vector<std::string> entries;
    for (int i = 0; i < box->count(); ++i)
        entries.push_back(Text(box->itemText(i)));
    return entries;
}

} // namespace

void ApplyControls(const settings::SettingsState& s, InfoPanel& panel)
{
    panel::SettingsTab& st = panel.settings;
    ApplyBoxes(SettingsTabBoxes(st), s);

    panel::FindTab& f = panel.find;
    ApplyBoxes(FindTabBoxes(f), s);
    for (int i = 0; i < 4; ++i)
        SetBox(f.chkWatch[i], s.chkWatch[i]);
    f.txtString->setPlainText(ToEditor(s.txtString));
    for (int i = 0; i < 2; ++i) {
        f.txtDate[i]->setText(Text(s.txtDate[i]));
        f.txtSize[i]->setText(Text(s.txtSize[i]));
    }
    SetOption(f.optSizeUnit, s.optSizeUnit);
    // The unit labels behind both size boxes repeat the chosen unit.
    const QString unit = f.optSizeUnit[static_cast<std::size_t>(OptionIndex(f.optSizeUnit))]->text();
    for (QLabel* label : f.lblSizeUnit)
        label->setText(unit);
    SetMask(f.chkAttrFind, s.attrFindCheck);
    SetMask(f.chkAttrFindNot, s.attrFindNotCheck);
    for (std::size_t i = 0; i < f.chkAttrFind.size(); ++i)
        f.chkAttrFindNot[i]->setEnabled(f.chkAttrFind[i]->isChecked());
    FillList(f.cboLookIn, s.lookIn);
    if (f.cboLookIn->count() > 0)
        f.cboLookIn->setCurrentIndex(0);
    FillList(f.cbxXclude, s.excludeFolders);

    panel::ReportTab& r = panel.report;
    ApplyBoxes(ReportTabBoxes(r), s);
    SetOption(r.optSep, s.optSep);
    SetOption(r.optReportFile, s.optReportFile);
    r.txtSep->setText(Text(s.txtSep));
}

void GatherControls(const InfoPanel& panel, settings::SettingsState& s)
{
    const panel::SettingsTab& st = panel.settings;
    GatherBoxes(SettingsTabBoxes(st), s);

    const panel::FindTab& f = panel.find;
    GatherBoxes(FindTabBoxes(f), s);
    for (int i = 0; i < 4; ++i)
        s.chkWatch[i] = BoxValue(f.chkWatch[i]);
    s.txtString = FromEditor(f.txtString->toPlainText());
    for (int i = 0; i < 2; ++i) {
        s.txtDate[i] = Text(f.txtDate[i]->text());
        s.txtSize[i] = Text(f.txtSize[i]->text());
    }
    s.optSizeUnit = OptionIndex(f.optSizeUnit);
    s.attrFindCheck = MaskOf(f.chkAttrFind);
    s.attrFindNotCheck = MaskOf(f.chkAttrFindNot);
    s.lookIn = ListOf(f.cboLookIn);
    s.excludeFolders = ListOf(f.cbxXclude);

    const panel::ReportTab& r = panel.report;
    GatherBoxes(ReportTabBoxes(r), s);
    s.optSep = OptionIndex(r.optSep);
    s.optReportFile = OptionIndex(r.optReportFile);
    s.txtSep = Text(r.txtSep->text());
}

namespace {

constexpr const char* kNormalPlaceName = "vexlorNormalPlace";

// Follows the rectangle the window has while it is neither minimised nor maximised, in the
// settings' terms: left and top of the frame, width and height of the window. It starts as the
// stored rectangle, so a window that starts maximised and is never restored writes back exactly
// what it read; no frame offset is ever added or taken away.
class NormalPlace : public QObject {
public:
    NormalPlace(QWidget& window, const QRect& stored) : QObject(&window), m_window(window), m_rect(stored)
    {
        setObjectName(kNormalPlaceName);
        window.installEventFilter(this);
    }
    QRect rect() const { return m_rect; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != &m_window)
            return false;
        if (event->type() == QEvent::Show && !m_shown) {
            m_shown = true;
            // Once the showing is through; a window manager may only frame the window later,
            // and its move arrives then.
            QMetaObject::invokeMethod(
                this, [this] { keepFrameOnScreen(); }, Qt::QueuedConnection);
        }
        if (event->type() == QEvent::Move && m_shown)
            keepFrameOnScreen();
        if ((event->type() == QEvent::Move || event->type() == QEvent::Resize) && m_window.isVisible() &&
            StateOf(m_window) == WindowState::Normal)
            m_rect = QRect(m_window.pos(), m_window.size());
        return false;
    }

private:
    // The stored place was checked against the screen before the window had a frame; once
    // shown, the frame is known: a frame larger than the screen's free area gives up the
    // difference, one reaching past the right or bottom edge moves back in.
    void keepFrameOnScreen()
    {
        const QScreen* screen = m_window.screen();
        QRect frame = m_window.frameGeometry();
        // Once only, and only once there is a frame: later the user places the window.
        if (m_frameChecked || !screen || frame == m_window.geometry() || StateOf(m_window) != WindowState::Normal)
            return;
        m_frameChecked = true;
        const QRect area = screen->availableGeometry();
        const QSize excess(std::max(frame.width() - area.width(), 0), std::max(frame.height() - area.height(), 0));
        if (excess.width() > 0 || excess.height() > 0) {
            m_window.resize(m_window.size() - excess);
            frame.setSize(frame.size() - excess);
        }
        const int dx = std::max(std::min(area.right() - frame.right(), 0), area.left() - frame.left());
        const int dy = std::max(std::min(area.bottom() - frame.bottom(), 0), area.top() - frame.top());
        if (dx != 0 || dy != 0)
            m_window.move(m_window.pos() + QPoint(dx, dy));
    }

    QWidget& m_window;
    QRect m_rect;
    bool m_shown = false;
    bool m_frameChecked = false;
};

NormalPlace* NormalPlaceOf(const QWidget& window)
{
    return dynamic_cast<NormalPlace*>(window.findChild<QObject*>(kNormalPlaceName, Qt::FindDirectChildrenOnly));
}

} // namespace

void ApplyWindowPlace(const settings::SettingsState& s, QWidget& window)
{
    delete NormalPlaceOf(window);
    new NormalPlace(window, QRect(s.winX, s.winY, std::max(1, s.winW), std::max(1, s.winH)));
    window.move(s.winX, s.winY);
    window.resize(std::max(1, s.winW), std::max(1, s.winH));
    switch (modDFileInfo::ClampLong(0, s.winState, 2)) {
    case 1: window.setWindowState(Qt::WindowMinimized); break;
    case 2: window.setWindowState(Qt::WindowMaximized); break;
    default: window.setWindowState(Qt::WindowNoState); break;
    }
}

WindowState StateOf(const QWidget& window)
{
    const Qt::WindowStates states = window.windowState();
    if (states & Qt::WindowMinimized)
        return WindowState::Minimized;
    if (states & (Qt::WindowMaximized | Qt::WindowFullScreen))
        return WindowState::Maximized;
    return WindowState::Normal;
}

void KeepNormalRectangle(const QWidget& window, settings::SettingsState& state)
{
    const NormalPlace* place = NormalPlaceOf(window);
    if (StateOf(window) != WindowState::Maximized || !place)
        return;
    const QRect normal = place->rect();
    state.winX = normal.x();
    state.winY = normal.y();
    state.winW = normal.width();
    state.winH = normal.height();
}

settings::WindowSnapshot SnapshotOf(const QWidget& window, const MainLayout& layout, InfoPanel& panel)
{
    settings::WindowSnapshot w;
    w.state = static_cast<std::int32_t>(StateOf(window));
    w.left = window.x();
    w.top = window.y();
    w.width = window.width();
    w.height = window.height();
    w.splitterLeft = layout.SplitterLeft();
    w.panelShown = panel.Tabs().PanelVisible();
    w.lastTab = panel.Tabs().SelectedTab();
    w.lastTabFind = panel.FindTabs().SelectedTab();
    return w;
}

} // namespace app
