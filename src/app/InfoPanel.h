#pragma once
// The information panel along the bottom of the window: the tab strip picTab with its five
// frames fraTab(0) to fraTab(4) ("General File Info", "Version", "Find Files", "Report",
// "Settings") and every control on them. The frames are children of the strip's surface, so
// hiding the strip hides them all. The Find Files frame holds a second strip over its five
// criteria pages.
#include "app/panel/PanelControls.h"
#include "widgets/CTabCtrl.h"

#include <array>
#include <string>

class QFrame;
class QScrollBar;
class QWidget;

namespace widgets {
class DrawSurface;
}

namespace app {

class InfoPanel {
public:
    // Builds the strip, the frames and their controls inside client; nothing is laid out yet.
    InfoPanel(QWidget& client, float dpiScale);
    InfoPanel(const InfoPanel&) = delete;
    InfoPanel& operator=(const InfoPanel&) = delete;

    // The strip over the five frames, 210 pixels x the DPI factor high, with the saved tab
    // selected (a number beyond the last selects tab 0) and shown or hidden as "Show &Panel" is.
    void CreateTabs(int lastTab, bool panelShown);
    // The Find tab's inner strip: top 6, width 470, height 172 (x the DPI factor), the saved
    // inner tab selected, and the Size/Date/Attributes/Containing Text tabs greyed while their
    // "Mind Name and:" box is off.
    void CreateFindTabs(int lastTabFind);
    // The caption colours of the inner tabs 1..4 after the chkWatch boxes.
    void ShowWatchColours();

    // The information tabs show a file (its path), or nothing. The file is remembered even
    // while the panel is hidden, so showing the panel shows the current file.
    void ShowFileInfo(const std::string& path);
    void ClearFileInfo();
    const std::string& ShownFile() const { return m_shownFile; }

    widgets::CTabCtrl& Tabs() { return m_tabs; }
    widgets::CTabCtrl& FindTabs() { return m_findTabs; }
    widgets::DrawSurface& picTab() { return *m_picTab; }
    QScrollBar& scrollTab() { return *m_scrollTab; }
    QFrame& fraTab(int index) { return *m_fraTab.at(static_cast<size_t>(index)); }

    panel::InfoLabels labels;
    panel::GeneralTab general;
    panel::VersionTab version;
    panel::FindTab find;
    panel::ReportTab report;
    panel::SettingsTab settings;

    static constexpr int kPanelHeight = 210;
    static constexpr int kTabCount = 5;

private:
    float m_scale;
    std::string m_shownFile;
    widgets::DrawSurface* m_picTab = nullptr;
    QScrollBar* m_scrollTab = nullptr;
    std::array<QFrame*, kTabCount> m_fraTab{};
    widgets::CTabCtrl m_tabs;
    widgets::CTabCtrl m_findTabs;
};

} // namespace app
