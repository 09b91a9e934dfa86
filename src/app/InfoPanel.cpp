/*
 * Builds the strip of five tabs with the controls on them, and moves all of them from one file to
 * the next. The constructor creates frames, controls and connections; CreateTabs and
 * CreateFindTabs then fill the two strips and select the saved tabs. ShowFileInfo drives a change
 * of file: the General tab first, then the Version tab, then the status bar, which reads its text
 * and icon back from those two tabs. ClearFileInfo undoes all but the status bar's part.
 */
#include "InfoPanel.h"

#include "fileinfo/Globals.h"
#include "fileinfo/modDFileInfo.h"
#include "platform/Desktop.h"
#include "platform/MessageBox.h"
#include "widgets/DrawSurface.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QToolButton>

namespace app {

InfoPanel::InfoPanel(QWidget& client, float dpiScale) : m_scale(dpiScale)
{
    m_picTab = new widgets::DrawSurface(&client);
    // The strip takes clicks, no keys: a click still takes the focus, Tab goes on to the fields
    // of the shown page.
    m_picTab->setFocusPolicy(Qt::ClickFocus);
    // The panel's controls share the strip's font, the form font of the Windows program.
    m_picTab->setFont(m_picTab->DrawFont());
    m_scrollTab = new QScrollBar(Qt::Horizontal, m_picTab);
    static const char* const captions[kTabCount] = {"General File Info", "Version", "Find Files", "Report", "Settings"};
    for (int i = 0; i < kTabCount; ++i) {
        m_fraTab[i] = new QFrame(m_picTab);
        m_fraTab[i]->setWindowTitle(QString::fromUtf8(captions[i]));
    }
    panel::BuildGeneralTab(*m_fraTab[0], general, labels, dpiScale);
    panel::BuildVersionTab(*m_fraTab[1], version, labels, dpiScale);
    panel::BuildFindTab(*m_fraTab[2], find, dpiScale);
    panel::BuildReportTab(*m_fraTab[3], report, dpiScale);
    panel::BuildSettingsTab(*m_fraTab[4], settings, dpiScale);
    // InfoPanel is no QObject, so the strip's surface serves as context object and the connection
    // ends with it.
    for (QCheckBox* watch : find.chkWatch)
        QObject::connect(watch, &QCheckBox::toggled, m_picTab, [this] { ShowWatchColours(); });
    connectFileInfo();
    connectCopies();
}

void InfoPanel::CreateTabs(int lastTab, bool panelShown)
{
    m_tabs.Attach(*m_picTab, *m_scrollTab);
    for (QFrame* frame : m_fraTab)
        m_tabs.AddTab(frame);
    // Only the height is set here, 315 pixels at a factor of 1.5. MainLayout::Resize reads it from
    // the strip to find the top edge and passes no height itself.
    m_tabs.Move(std::nullopt, std::nullopt, std::nullopt, panel::Scaled(kPanelHeight, m_scale));
    m_tabs.SelectTab(0, 0, lastTab);
    m_tabs.SetPanelVisible(panelShown);
}

void InfoPanel::CreateFindTabs(int lastTabFind)
{
    m_findTabs.Attach(*find.picTab2, *find.scrollTab2);
    for (QFrame* page : find.fraFind)
        m_findTabs.AddTab(page);
    m_findTabs.Move(std::nullopt, panel::Scaled(6, m_scale), panel::Scaled(470, m_scale), panel::Scaled(172, m_scale));
    m_findTabs.SelectTab(0, 0, lastTabFind);
    ShowWatchColours();
}

void InfoPanel::ShowWatchColours()
{
    // The boxes are connected in the constructor, so a toggle can arrive before the inner strip
    // has tabs. CreateFindTabs calls this again at its end to catch up.
    if (m_findTabs.LastTab() < 0)
        return;
    const platform::Colour grey = platform::GetSysColor(platform::COLOR_GRAYTEXT);
    // Inner tab 0 has no box, hence the shift by one: chkWatch[0] colours tab 1 and chkWatch[3]
    // tab 4.
    for (int i = 0; i < 4; ++i)
        m_findTabs.SetTabColor(i + 1, find.chkWatch[i]->isChecked() ? widgets::kDefaultTabColour : grey);
}

void InfoPanel::ShowFileInfo(const std::string& path)
{
    if (path.empty())
        return;
    if (!modDFileInfo::PathExists(path)) {
        platform::MessageBox(fileinfo::NotFoundText(path), "VexlorV3", platform::MB_OK);
        return;
    }
    m_shownFile = path;
    m_fraTab[0]->setEnabled(true);
    // The button belongs to the attribute boxes of the file shown before. It returns when a box
    // takes the focus.
    general.cmdSaveAttr->hide();
    getGeneralFileInfo(path);
    ShowVersionInfo(path);
    showSelFile();
}

void InfoPanel::showSelFile()
{
    if (host.picIcon3) {
        host.picIcon3->Cls();
        host.picIcon3->DrawImage(0, 0, general.picIcon[1]->buffer());
        host.picIcon3->Refresh();
    }
    if (!host.lblSelFile)
        return;
    std::string text = labels.lblValue[fileinfo::kNameLabel]->text().toStdString();
    const QString version = labels.lblValue[fileinfo::kFileVersionLabel]->text();
    if (!version.isEmpty())
        text += " [" + version.toStdString() + "]";
    host.lblSelFile->setText(QString::fromStdString(text));
}

void InfoPanel::ClearFileInfo()
{
    CurrentFile.clear();
    m_shownFile.clear();
    m_fraTab[0]->setEnabled(false);
    for (int i = 0; i < panel::kInfoLabelCount; ++i) {
        labels.lblValue[i]->clear();
        labels.lblValue[i]->setToolTip({});
    }
    // With the flag set, a row change signalled by clearing the list cannot overwrite
    // m_lastVersionItem, which has to survive until the next file.
    m_fillingVersion = true;
    version.lstInfo->clear();
    m_fillingVersion = false;
    version.txtInfoVal->clear();
    m_version = {};
    for (widgets::DrawSurface* picture : general.picIcon) {
        picture->Cls();
        picture->Refresh();
    }
    general.lblIcon->clear();
    general.scrollIcon->hide();
    for (QCheckBox* box : general.chkAttr)
        box->setChecked(false);
    general.cmdSaveAttr->hide();
}

} // namespace app
