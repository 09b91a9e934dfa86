#include "InfoPanel.h"

#include "platform/Desktop.h"
#include "widgets/DrawSurface.h"

#include <QCheckBox>
#include <QFrame>
#include <QScrollBar>

namespace app {

InfoPanel::InfoPanel(QWidget& client, float dpiScale) : m_scale(dpiScale)
{
    m_picTab = new widgets::DrawSurface(&client);
    // The panel's controls share the strip's font, the form font of the Windows program.
    m_picTab->setFont(m_picTab->DrawFont());
    m_scrollTab = new QScrollBar(Qt::Horizontal, m_picTab);
    static const char* const captions[kTabCount] = {"General File Info", "Version", "Find Files", "Report",
                                                    "Settings"};
    for (int i = 0; i < kTabCount; ++i) {
        m_fraTab[i] = new QFrame(m_picTab);
        m_fraTab[i]->setWindowTitle(QString::fromUtf8(captions[i]));
    }
    panel::BuildGeneralTab(*m_fraTab[0], general, labels, dpiScale);
    panel::BuildVersionTab(*m_fraTab[1], version, labels, dpiScale);
    panel::BuildFindTab(*m_fraTab[2], find, dpiScale);
    panel::BuildReportTab(*m_fraTab[3], report, dpiScale);
    panel::BuildSettingsTab(*m_fraTab[4], settings, dpiScale);
    for (QCheckBox* watch : find.chkWatch)
        QObject::connect(watch, &QCheckBox::toggled, m_picTab, [this] { ShowWatchColours(); });
}

void InfoPanel::CreateTabs(int lastTab, bool panelShown)
{
    m_tabs.Attach(*m_picTab, *m_scrollTab);
    for (QFrame* frame : m_fraTab)
        m_tabs.AddTab(frame);
    m_tabs.Move(std::nullopt, std::nullopt, std::nullopt, panel::Scaled(kPanelHeight, m_scale));
    m_tabs.SelectTab(0, 0, lastTab);
    m_tabs.SetPanelVisible(panelShown);
}

void InfoPanel::CreateFindTabs(int lastTabFind)
{
    m_findTabs.Attach(*find.picTab2, *find.scrollTab2);
    for (QFrame* page : find.fraFind)
        m_findTabs.AddTab(page);
    m_findTabs.Move(std::nullopt, panel::Scaled(6, m_scale), panel::Scaled(470, m_scale),
                    panel::Scaled(172, m_scale));
    m_findTabs.SelectTab(0, 0, lastTabFind);
    ShowWatchColours();
}

void InfoPanel::ShowWatchColours()
{
    if (m_findTabs.LastTab() < 0)
        return;
    const platform::Colour grey = platform::GetSysColor(platform::COLOR_GRAYTEXT);
    for (int i = 0; i < 4; ++i)
        m_findTabs.SetTabColor(i + 1, find.chkWatch[i]->isChecked() ? widgets::kDefaultTabColour : grey);
}

void InfoPanel::ShowFileInfo(const std::string& path)
{
    // NOTE: the General and Version tabs fill their controls from this file once they are built.
    m_shownFile = path;
}

void InfoPanel::ClearFileInfo() { m_shownFile.clear(); }

} // namespace app
