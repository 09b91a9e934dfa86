/*
 * Carries out the report buttons of the panel and the clipboard items of the File menu. A button's
 * index from 0 to 5 holds both the kind of report and its destination: buildText makes the text
 * from the panel's options, and deliver sends it to the clipboard, the printer or a file. The
 * handlers share m_running, so a command chosen while another works is ignored. The row-copying
 * menu items have no code of their own for the text but go through button 1.
 */
#include "ReportCommands.h"

#include "Coordination.h"
#include "InfoPanel.h"
#include "MainMenus.h"
#include "ReportPrinter.h"
#include "frmMain.h"

#include "fileinfo/modDFileInfo.h"
#include "platform/FileSystem.h"
#include "platform/Locale.h"
#include "platform/MessageBox.h"
#include "report/ReportText.h"
#include "report/modFolderReport.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

namespace app {

namespace {

// The arrow with the hourglass while a command works, and the command marked as running, on
// every path out.
class BusyPointer {
public:
    // Holds a reference to the flag, so the flag must outlive this object.
    explicit BusyPointer(bool& running) : m_running(running)
    {
        m_running = true;
        QApplication::setOverrideCursor(Qt::BusyCursor);
    }
    ~BusyPointer()
    {
        // Override cursors form a stack in Qt, so each one set needs exactly one restore, or the
        // busy pointer would stay.
        QApplication::restoreOverrideCursor();
        m_running = false;
    }
    // A copy would restore the cursor twice and clear the flag while the command still runs.
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;

private:
    bool& m_running;
};

// A control that is absent counts as not checked.
bool Checked(const QAbstractButton* box) { return box && box->isChecked(); }

modGFVI_3::VersionSource VersionSourceOf(const panel::SettingsTab& settings)
{
    return Checked(settings.chkFixedVer) ? modGFVI_3::VersionSource::Fixed : modGFVI_3::VersionSource::StringItem;
}

enum class Destination { Clipboard, Printer, File };
// Buttons come in pairs per destination, in the order of the enum: index 5 gives 5 / 2 = 2, File,
// and 5 % 2 = 1, a list report; index 2 gives Printer and a folder report. Reordering the enum or
// the buttons breaks this.
Destination DestinationOf(int index) { return static_cast<Destination>(index / 2); }
bool IsListReport(int index) { return index % 2 == 1; }

} // namespace

ReportCommands::ReportCommands(frmMain& window, MainMenus& menus, InfoPanel& panel, QWidget& picList, QWidget& picTree)
    : QObject(&window), m_window(window), m_panel(panel), m_picList(picList), m_picTree(picTree)
{
    // A button that does not exist is skipped; i is captured by value, so each button keeps its
    // own index.
    for (int i = 0; i < 6; ++i)
        if (QToolButton* button = panel.report.cmdCopy[static_cast<std::size_t>(i)])
            connect(button, &QToolButton::clicked, this, [this, i] { cmdCopy_Click(i); });
    for (std::size_t i = 0; i < menus.menClipFiles.size(); ++i) {
        menus.menClipFiles[i]->setEnabled(true);
        connect(menus.menClipFiles[i], &QAction::triggered, this, [this, i] { menClipFiles_Click(int(i)); });
    }
    menus.menPath->setEnabled(true);
    connect(menus.menPath, &QAction::triggered, this, [this] { menPath_Click(); });
    for (std::size_t i = 0; i < menus.menCopyItems.size(); ++i) {
        menus.menCopyItems[i]->setEnabled(true);
        connect(menus.menCopyItems[i], &QAction::triggered, this, [this, i] { menCopyItems_Click(int(i)); });
    }
}

// Only reads the options at the moment of the call, so a caller can set a check box first and put
// it back afterwards, as menCopyItems_Click does.
std::string ReportCommands::buildText(int index)
{
    const panel::ReportTab& r = m_panel.report;
    const std::string separator = Checked(r.optSep[0]) ? std::string("\t") : r.txtSep->text().toStdString();
    std::string text;
    if (IsListReport(index)) {
        // Printed and filed list reports are always in padded columns.
        const bool pad = DestinationOf(index) != Destination::Clipboard || Checked(r.optSep[1]);
        text = m_window.List().GetListText(separator, Checked(r.chkCopyOnlySel), Checked(r.chkIncludeHeaders), pad);
    } else {
        modFolderReport::FolderReportOptions options;
        options.recurse = Checked(r.chkCopyRecurse);
        options.treeOnly = Checked(r.chkTree);
        options.version = VersionSourceOf(m_panel.settings);
        const std::string& folder = m_window.Coord().CurrentFolder();
        // Escape reaches the report while it runs, whichever control has the focus.
        const bool previewWasOn = m_window.Coord().KeyPreview();
        m_window.Coord().SetKeyPreview(true);
        text = folder.empty() ? std::string()
                              : modFolderReport::FolderReportText(modDFileInfo::AddBackslash(folder), options);
        // Puts back the earlier state instead of switching off, so a preview that was on before
        // the report stays on.
        m_window.Coord().SetKeyPreview(previewWasOn);
    }
    // The search conditions are added to either kind of report, but only while the list shows the
    // result of a search and FindSpecs is set.
    if (m_window.Coord().CurrentJob() == ListJob::Find && Checked(r.chkInclSpecs) && FindSpecs)
        text = report::WithFindSpecs(FindSpecs(), text);
    // Comes last, so the date line is applied to a text that already includes the search
    // conditions.
    if (Checked(r.chkInclDate))
        text = report::WithDateLine(text, platform::LocalNow());
    return text;
}

void ReportCommands::cmdCopy_Click(int index)
{
    // Also stops a second click that arrives while the first report is still being made.
    if (index < 0 || index > 5 || m_running)
        return;
    {
        // The inner block ends the busy state before the focus moves to the surface the report was
        // about: the list for a list report, otherwise the tree.
        BusyPointer busy(m_running);
        const std::string text = buildText(index);
        deliver(index, text);
    }
    (IsListReport(index) ? m_picList : m_picTree).setFocus();
}

// Runs inside the busy block of cmdCopy_Click, so m_running is still set while a message box from
// print or writeReportFile is open.
void ReportCommands::deliver(int index, const std::string& text)
{
    switch (DestinationOf(index)) {
    case Destination::Clipboard: modDFileInfo::CopyToClipboard(text); break;
    case Destination::Printer: print(text); break;
    case Destination::File: writeReportFile(text); break;
    }
}

void ReportCommands::writeReportFile(const std::string& text)
{
    const std::string& folder = m_window.ReportFolder();
    if (folder.empty()) {
        platform::MessageBox("Can't create file", "VexlorV3", platform::MB_OK | platform::MB_ICONERROR);
        return;
    }
    // Appending is the default: a new file is written only when the second option is checked.
    // Appended reports share one fixed name, while a new file's name is made from the current
    // time.
    const bool append = !Checked(m_panel.report.optReportFile[1]);
    const std::string name = append ? std::string(report::kAppendFileName)
                                    : report::NewReportFileName(platform::LocalNow());
    // Joined without a separator, so ReportFolder has to end with one.
    const std::string path = folder + name;
    std::string error;
    if (!report::WriteTextFile(text, path, append ? report::WriteMode::Append : report::WriteMode::Replace, error))
        modDFileInfo::ShowError(path + "\r\n" + error, "WriteTextFile");
}

// A printed report gives no message; pdfPath is used only when the text was saved instead, and
// error only on failure.
void ReportCommands::print(const std::string& text)
{
    std::string pdfPath, error;
    switch (PrintText(text, m_window.ReportFolder(), pdfPath, error)) {
    case PrintOutcome::Printed: break;
    case PrintOutcome::SavedAsPdf:
        platform::MessageBox("There is no printer. The report was saved as " + pdfPath, "VexlorV3",
                             platform::MB_OK | platform::MB_ICONINFORMATION);
        break;
    case PrintOutcome::Failed: modDFileInfo::ShowError(error, "PrintText"); break;
    }
}

void ReportCommands::menClipFiles_Click(int index)
{
    if (m_running)
        return;
    BusyPointer busy(m_running);
    CKivList& list = m_window.List();
    std::string text;
    if (index == 0) {
        text = list.JoinItems("\r\n", RowScope::Selected, JoinWhat::Names);
    } else {
        std::vector<std::string> folders, names;
        // Fills two parallel lists: folders[i] belongs to names[i] and ends with its separator, as
        // the path is made by plain joining.
        list.GetSelectedItems(folders, names, RowScope::Selected);
        const modGFVI_3::VersionSource source = VersionSourceOf(m_panel.settings);
        for (std::size_t i = 0; i < names.size(); ++i) {
            const std::string path = folders[i] + names[i];
            platform::FindRecord record;
            text += names[i];
            if (platform::GetFindRecord(path, record)) {
                text += ", " + platform::FormatUnsigned(record.size) + " bytes, " +
                        report::GeneralTimeText(record.lastWriteTime) +
                        modGFVI_3::VersionSuffix(source, path, ", ver ");
            } else {
                text += ", (unreadable)";
            }
            if (index == 2)
                text += ", " + folders[i];
            text += "\r\n";
        }
    }
    // Nothing selected: the clipboard keeps what it holds.
    if (!text.empty())
        modDFileInfo::CopyToClipboard(text);
}

void ReportCommands::menPath_Click()
{
    if (m_running)
        return;
    BusyPointer busy(m_running);
    const std::string path = m_window.List().GetPath(PathPart::Full);
    // Without a path the clipboard is left as it is.
    if (!path.empty())
        modDFileInfo::CopyToClipboard(path);
}

// Borrows the list report to the clipboard, button 1, by setting the "only selected" box that
// buildText reads and then restoring the user's choice. No BusyPointer may be made here: it would
// set m_running, and cmdCopy_Click would return without copying.
void ReportCommands::menCopyItems_Click(int index)
{
    if (m_running)
        return;
    QCheckBox* onlySelected = m_panel.report.chkCopyOnlySel;
    const bool before = onlySelected->isChecked();
    onlySelected->setChecked(index == 0);
    cmdCopy_Click(1);
    onlySelected->setChecked(before);
}

} // namespace app
