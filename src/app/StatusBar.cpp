/*
 * Draws a strip of four sunken panes on a buffered surface and lays labels and a drive icon over
 * them. The constructor creates the widgets, InitStatusBar must then fix heights and pane tops,
 * and Layout computes the remaining pane edges from the client width at a resize. The pane
 * rectangles are shared state: Layout reads edges left by InitStatusBar or by the previous Layout,
 * so the order of these calls matters. The status methods afterwards only change label texts and
 * the icon. The free functions at the end turn byte counts into the file pane's text and need no
 * widget.
 */
#include "StatusBar.h"

#include "app/panel/FileIcons.h"
#include "fileinfo/Globals.h"
#include "fileinfo/modDFileInfo.h"
#include "platform/Drives.h"
#include "platform/Locale.h"
#include "treectl/CKivTree.h"

#include <QLabel>

#include <algorithm>
#include <cmath>

namespace app {

namespace {

// Twips are divided by the twips per pixel: at 15 per pixel the icon lands at x 400, y 3 and the
// file label at x 418, y 4.
constexpr int kIconLeftTwips = 6000;
constexpr int kIconTopTwips = 45;
constexpr int kSelFileLeftTwips = 6270;
constexpr int kSelFileTopTwips = 60;

QLabel* paneLabel(QWidget& parent)
{
    auto* label = new QLabel(&parent);
    label->setTextFormat(Qt::PlainText);
    label->setAutoFillBackground(false); // the pane's face shows through
    return label;
}

} // namespace

StatusBar::StatusBar(QWidget& client, int twipsPerPixel)
{
    picStatus = new widgets::DrawSurface(&client);
    picStatus->SetBackColor(platform::GetSysColor(platform::COLOR_BTNFACE));
    picStatus->setFont(picStatus->DrawFont());
    // The status bar only shows: Tab passes over it and its drive icon (a click still focuses).
    picStatus->setFocusPolicy(Qt::ClickFocus);
    lblObjects = paneLabel(*picStatus);
    lblBytes = paneLabel(*picStatus);
    lblSelFile = paneLabel(*picStatus);
    lblMode = paneLabel(*picStatus);
    picIcon3 = new widgets::DrawSurface(picStatus);
    picIcon3->SetBackColor(platform::GetSysColor(platform::COLOR_BTNFACE));
    picIcon3->setFocusPolicy(Qt::ClickFocus);
    // At least 1, because the value is a divisor below.
    const int tpp = std::max(1, twipsPerPixel);
    picIcon3->move(kIconLeftTwips / tpp, kIconTopTwips / tpp);
    lblSelFile->move(kSelFileLeftTwips / tpp, kSelFileTopTwips / tpp);
    // A child of the client, not of picStatus: Qt hides children along with their parent, and this
    // label has to show while the bar is hidden.
    lblHelp = paneLabel(client);
    lblHelp->setFont(picStatus->DrawFont());
    lblHelp->hide();
}

int StatusBar::Height() const { return m_largeFonts ? 28 : 24; }

// Takes the icon's x position from the constructor and leaves the right edges of the bytes, file
// and mode panes at the objects pane's 112 until Layout sets them.
void StatusBar::InitStatusBar(bool largeFonts)
{
    m_largeFonts = largeFonts;
    objectsPane = widgets::Rect{0, 2, 112, largeFonts ? 24 : 20};
    picStatus->resize(picStatus->width(), Height());
    // The copy gives the panes a common top and bottom; the horizontal edges are replaced one by
    // one here and in Layout. With the icon at x 400 the file pane starts at 397.
    bytesPane = filePane = modePane = objectsPane;
    bytesPane.left = objectsPane.right + 2;
    filePane.left = picIcon3->x() - 3;

    picIcon3->resize(16, 16);
    picIcon3->SetBufferSize(16, 16);
    clearIcon();
    lblObjects->clear();
    lblBytes->clear();
    lblSelFile->clear();
    const int labelHeight = objectsPane.height() - 4;
    lblObjects->setGeometry(objectsPane.left + 3, 4, objectsPane.width() - 6, labelHeight);
    lblBytes->setGeometry(bytesPane.left + 3, 4, bytesPane.width() - 6, labelHeight);
    lblSelFile->resize(lblSelFile->width(), labelHeight);
    lblMode->resize(lblMode->width(), labelHeight);
    lblHelp->resize(lblHelp->width(), 24);
}

// Sizes the surface and its buffer before anything is drawn, then works from right to left: the
// mode pane's left edge fixes the file pane's right edge. The drawing reaches the screen with the
// final Refresh.
void StatusBar::Layout(int statusTop, int clientWidth)
{
    lblHelp->setGeometry(4, statusTop + 4, clientWidth, lblHelp->height());
    picStatus->setGeometry(0, statusTop, clientWidth, Height());
    // A client width of 0 still gives a buffer one pixel wide.
    picStatus->SetBufferSize(std::max(1, clientWidth), Height());
    picStatus->Cls();

    // The bytes pane's right edge of the previous layout keeps the mode pane from starting left of
    // it; at 96 dpi that is 422 pixels from the first layout on.
    modePane.right = clientWidth;
    // This must run before bytesPane.right is reassigned below. The first call still finds 112
    // there, which gives a lower bound of 139; later calls find 395 when the icon is at x 400,
    // which gives 422.
    modePane.left = modDFileInfo::MaxLong(bytesPane.right + 27, clientWidth - picStatus->TextWidth("Browse") - 8);
    lblSelFile->resize(modDFileInfo::MaxLong(0, modePane.left - lblSelFile->x() - 6), lblSelFile->height());
    filePane.right = modePane.left - 2;
    bytesPane.right = filePane.left - 2;
    lblBytes->resize(std::max(0, bytesPane.width() - 6), lblBytes->height());
    drawPanes();
    lblMode->setGeometry(modePane.left + 3, 4, std::max(0, modePane.width() - 6), lblMode->height());
    picStatus->Refresh();
}

void StatusBar::drawPanes()
{
    using namespace widgets;
    picStatus->DrawEdge(objectsPane, BDR_SUNKENOUTER, BF_RECT);
    // A pane that a narrow window squeezes to nothing (its right edge not right of the pane
    // before it) is left out.
    const Rect* previous = &objectsPane;
    // With the mode pane starting at 422 and a client width of 300, the file pane ends at 420 and
    // the mode pane at 300, so the mode pane is skipped. The comparison moves on to the next pane
    // even after a skipped one.
    for (const Rect* pane : {&bytesPane, &filePane, &modePane}) {
        if (pane->right > previous->right)
            picStatus->DrawEdge(*pane, BDR_SUNKENOUTER, BF_RECT | BF_MIDDLE);
        previous = pane;
    }
}

void StatusBar::StatusObjects(const std::string& sStatus) { lblObjects->setText(QString::fromStdString(sStatus)); }

// With files selected, only the bytes text and the remembered folder change; the file pane keeps
// what it shows. In the drives folder the file pane is left alone too, since StatusDisks fills it.
void StatusBar::StatusBytes(const std::string& sStatus, std::int32_t cntSelected, const std::string& currentFolder)
{
    const QString text = QString::fromStdString(sStatus);
    // An unchanged folder and text end the call before the information tabs are cleared or the
    // disk is queried again. The selection count takes no part in this test.
    if (currentFolder == m_lastStatusFolder && lblBytes->text() == text)
        return;
    lblBytes->setText(text);
    if (cntSelected == 0) {
        // Calling an empty std::function throws, so the callback is optional only because of this
        // test.
        if (clearFileInfo)
            clearFileInfo();
        if (currentFolder != DrivesFolderName) {
            if (modDFileInfo::IsRemovableDrive(currentFolder, true)) {
                // A floppy is not asked for its space: that would spin it up at every listing.
                lblSelFile->clear();
                clearIcon();
            } else {
                // A drive that cannot be queried gives an empty text, but its icon is still drawn.
                lblSelFile->setText(QString::fromStdString(DiskSpaceText(currentFolder)));
                drawDriveIcon(currentFolder);
            }
        }
    }
    m_lastStatusFolder = currentFolder;
}

// The old icon is wiped first, so without a tree the icon area stays blank.
void StatusBar::StatusDisks(double dBytesTotal, double dBytesFree, CKivTree* tree)
{
    lblSelFile->setText(QString::fromStdString(AllDisksText(dBytesTotal, dBytesFree)));
    clearIcon();
    if (tree)
        tree->DrawCurrentIcon(*picIcon3);
    picIcon3->Refresh();
}

void StatusBar::SetMode(const std::string& jobName) { lblMode->setText(QString::fromStdString(jobName)); }

void StatusBar::clearIcon()
{
    picIcon3->Cls();
    picIcon3->Refresh();
}

void StatusBar::drawDriveIcon(const std::string& folder)
{
    // The first three characters are the drive's root: "C:\Data" gives "C:\".
    panel::DrawShellIcon(*picIcon3, folder.substr(0, 3), platform::IconSize::Small, 0);
}

long long PercentOf(double share, double whole)
{
    // Written as a negation so that a NaN total also gives 0, as zero and negative totals do.
    if (!(whole > 0))
        return 0;
    // nearbyint rounds in the default mode, to nearest with halves to even.
    return static_cast<long long>(std::nearbyint(share / whole * 100.0));
}

// The percentage is the free share of used plus free: 3 MB used and 1 MB free give 25%.
std::string DiskSpaceTextOf(const std::string& drive, double usedBytes, double freeBytes)
{
    constexpr double kMegabyte = 1048576.0;
    return " (" + drive + ") " + platform::FormatNumber(usedBytes / kMegabyte, 2) + "MB used, " +
           platform::FormatNumber(freeBytes / kMegabyte, 2) + "MB free (" +
           std::to_string(PercentOf(freeBytes, freeBytes + usedBytes)) + "%)";
}

std::string DiskSpaceText(const std::string& path)
{
    const std::string drive = path.substr(0, 2);
    std::uint32_t sectorsPerCluster = 0, bytesPerSector = 0, freeClusters = 0, totalClusters = 0;
    if (!platform::GetDiskFreeSpace(drive + "\\", sectorsPerCluster, bytesPerSector, freeClusters, totalClusters))
        return {};
    // The counts become doubles before they are multiplied. In 32 bits, 8 sectors of 512 bytes
    // times 1048576 clusters is 4294967296 and would wrap to 0.
    const double spc = sectorsPerCluster, bps = bytesPerSector;
    const double freeBytes = spc * freeClusters * bps;
    const double usedBytes = bps * spc * totalClusters - freeBytes;
    return DiskSpaceTextOf(drive, usedBytes, freeBytes);
}

std::string AllDisksText(double bytesTotal, double bytesFree)
{
    return " All local disks:  " + platform::FormatNumber(bytesTotal - bytesFree, 0) + " used, " +
           platform::FormatNumber(bytesFree, 0) + " free (" + std::to_string(PercentOf(bytesFree, bytesTotal)) + "%)";
}

} // namespace app
