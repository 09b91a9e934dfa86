#pragma once
// The status bar picStatus: four sunken panes (objects, bytes, file with the drive icon, mode)
// on a surface that keeps its drawing, the labels in them, and lblHelp, which lies over the bar
// and shows menu help while the bar is hidden. Also the handlers of the list's status events.
#include "widgets/DrawSurface.h"

#include <cstdint>
#include <functional>
#include <string>

class QLabel;
class QWidget;
class CKivTree;

namespace app {

class StatusBar {
public:
    // Creates the bar and its labels in client. twipsPerPixel places the drive icon and the file
    // label where the form puts them (6000 and 6270 twips from the left).
    StatusBar(QWidget& client, int twipsPerPixel);
    StatusBar(const StatusBar&) = delete;
    StatusBar& operator=(const StatusBar&) = delete;

    // Pane rectangles, labels and heights; once at start-up.
    void InitStatusBar(bool largeFonts);
    int Height() const;

    // Steps 3 to 5 of the window's resize handler: lblHelp and the bar at statusTop with the
    // client width, the panes' edges after the client width, and the panes drawn.
    void Layout(int statusTop, int clientWidth);

    // The list's events.
    void StatusObjects(const std::string& sStatus);
    // currentFolder: the folder the list shows. With nothing selected, the information tabs are
    // cleared (clearFileInfo) and the file pane shows the drive's space and icon.
    void StatusBytes(const std::string& sStatus, std::int32_t cntSelected, const std::string& currentFolder);
    // Drives job: the space of all local disks; the tree draws its current node's icon.
    void StatusDisks(double dBytesTotal, double dBytesFree, CKivTree* tree);
    // lblMode: the job's name.
    void SetMode(const std::string& jobName);

    std::function<void()> clearFileInfo;

    widgets::DrawSurface* picStatus = nullptr;
    QLabel* lblObjects = nullptr;
    QLabel* lblBytes = nullptr;
    widgets::DrawSurface* picIcon3 = nullptr; // picIcon(3): the drive or computer icon
    QLabel* lblSelFile = nullptr;
    QLabel* lblMode = nullptr;
    QLabel* lblHelp = nullptr;

    widgets::Rect objectsPane, bytesPane, filePane, modePane;

private:
    void drawPanes();
    void drawDriveIcon(const std::string& folder);
    void clearIcon();

    bool m_largeFonts = false;
    std::string m_lastStatusFolder;
};

// The file pane's text with the used and free space of the drive of path ("C:" + ...): empty when
// the drive cannot be queried.
std::string DiskSpaceText(const std::string& path);
// The same text from the numbers: drive is the path's first two characters, used and free bytes.
std::string DiskSpaceTextOf(const std::string& drive, double usedBytes, double freeBytes);
// The Drives job's file pane text.
std::string AllDisksText(double bytesTotal, double bytesFree);
// share / whole x 100 as an integer, halves to the even neighbour; 0 when whole is not above 0.
long long PercentOf(double share, double whole);

} // namespace app
