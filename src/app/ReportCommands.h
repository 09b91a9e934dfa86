#pragma once
// The Report tab's six buttons (cmdCopy) and the File menu's "&Info To Clipboard" copies of
// names, sizes, times, versions and paths: each builds one text and delivers it to the
// clipboard, the printer or a report file.
#include <QObject>

#include <functional>
#include <string>

class frmMain;
class MainMenus;
class QWidget;

namespace app {

class InfoPanel;

class ReportCommands : public QObject {
public:
    ReportCommands(frmMain& window, MainMenus& menus, InfoPanel& panel, QWidget& picList, QWidget& picTree);

    // Even indices report the current folder, odd ones the list; 0 and 1 go to the clipboard,
    // 2 and 3 to the printer, 4 and 5 to a file in the report folder.
    void cmdCopy_Click(int index);
    // 0 the names, 1 name, bytes, modified and version, 2 the same and the row's folder.
    void menClipFiles_Click(int index);
    void menPath_Click();
    // The list report to the clipboard with "Selected Items Only" forced on (0) or off (1).
    void menCopyItems_Click(int index);

    // True while a command builds or delivers its text. A folder report lets input run, so a
    // second click or a close request can arrive meanwhile: the commands refuse to start inside
    // another, and the window refuses to close (and stops the report).
    bool Running() const { return m_running; }

    // The find specification a Find job's report starts with when "Incl. Find Specs" is checked
    // (its lines, each ending in CR LF). Set by the search once it exists; while it is empty no
    // specification is added.
    std::function<std::string()> FindSpecs;

private:
    std::string buildText(int index);
    void deliver(int index, const std::string& text);
    void writeReportFile(const std::string& text);
    void print(const std::string& text);

    frmMain& m_window;
    InfoPanel& m_panel;
    QWidget& m_picList;
    QWidget& m_picTree;
    bool m_running = false;
};

} // namespace app
