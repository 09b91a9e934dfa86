#pragma once
// The information panel along the bottom of the window: the tab strip picTab with its five
// frames fraTab(0) to fraTab(4) ("General File Info", "Version", "Find Files", "Report",
// "Settings") and every control on them. The frames are children of the strip's surface, so
// hiding the strip hides them all. The Find Files frame holds a second strip over its five
// criteria pages.
#include "app/panel/PanelControls.h"
#include "listing/FileInfoText.h"
#include "widgets/CTabCtrl.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>

class QAction;
class QFrame;
class QLabel;
class QScrollBar;
class QWidget;

namespace widgets {
class DrawSurface;
}

namespace app {

// What the information tabs need from the rest of the window. Empty members are not called;
// without listedName and location the name and folder come from the path itself.
struct FileInfoHost {
    std::function<std::string()> listedName; // the Name column's text of the list's cursor row
    std::function<std::string()> location;   // the folder the "Location:" line names
    std::function<void()> focusList;         // picList takes the focus
    QAction* menLike = nullptr;              // the Find menu's "Like" item
    QLabel* lblSelFile = nullptr;            // the status bar's file pane
    QLabel* lblBytes = nullptr;
    widgets::DrawSurface* picIcon3 = nullptr; // the status bar's small icon
};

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
    // while the panel is hidden, so showing the panel shows the current file. A path that no
    // longer exists is told in a message box and the tabs keep what they showed.
    void ShowFileInfo(const std::string& path);
    // Empties both tabs, disables the General frame and forgets CurrentFile.
    void ClearFileInfo();
    const std::string& ShownFile() const { return m_shownFile; }

    // Fills the General tab, ShortFileTimes, IconCount and the "Like" caption for one path.
    void getGeneralFileInfo(const std::string& sFile);
    // Fills the Version tab for one path.
    void ShowVersionInfo(const std::string& path);
    // The compact (kind 0) or extended (kind 1) text of the file the tabs show.
    std::string FileInfoText(const std::string& path, fileinfo::InfoKind kind);
    // cmdCopyVer(index) and the File menu's "&Compact File Info"/"&Extended File Info": the
    // text of CurrentFile on the clipboard, when it still exists.
    void cmdCopyVer_Click(int index);
    // Writes the checked attributes (never the directory bit) to CurrentFile.
    void cmdSaveAttr_Click();
    // The icon viewer shows the file's icon at that index.
    void scrollIcon_Change(int value);

    // Creation, last-write and last-access time of the file shown, in short date and time.
    const std::array<std::string, 3>& ShortFileTimes() const { return m_shortFileTimes; }
    int IconCount() const { return m_iconCount; }
    // The entry of lstInfo the user chose last; kept from file to file.
    const std::string& LastVersionItem() const { return m_lastVersionItem; }
    bool HasVersionInfo() const { return m_version.hasVersionInfo; }

    FileInfoHost host;
    // The double-click copies of the host's status bar controls; once host is set.
    void ConnectStatusCopies();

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
    void connectFileInfo();
    void connectCopies();
    void showVersionEntry(int row);
    void setValueToolTips();
    void showSelFile();
    fileinfo::ShownInfo shownInfo() const;
    std::string listedName(const std::string& path) const;
    std::string location(const std::string& path) const;

    float m_scale;
    std::string m_shownFile;
    std::array<std::string, 3> m_shortFileTimes;
    int m_iconCount = 0;
    std::string m_lastVersionItem;
    fileinfo::VersionTabInfo m_version;
    bool m_fillingVersion = false;
    widgets::DrawSurface* m_picTab = nullptr;
    QScrollBar* m_scrollTab = nullptr;
    std::array<QFrame*, kTabCount> m_fraTab{};
    widgets::CTabCtrl m_tabs;
    widgets::CTabCtrl m_findTabs;
};

} // namespace app
