// The "Report" frame: the two report sources with their three destinations each, the options
// that shape the text, and the choice of report file.
#include "app/panel/PanelBuild.h"

#include <QGroupBox>
#include <QIcon>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>

namespace panel {

namespace {

// How one button looks: themeIcon is looked up in the desktop's icon theme, and fallback names the
// style's own picture for a theme that lacks it.
struct Destination {
    const char* caption;
    const char* themeIcon;
    QStyle::StandardPixmap fallback;
};
// The row number fixes the index in cmdCopy: row d goes to first + 2 * d. With first 0 and 1 the
// clipboard buttons are 0 and 1, the printer's 2 and 3, the file's 4 and 5, so reordering the rows
// changes what an index stands for.
constexpr Destination kDestinations[] = {
    {"To Clipboard", "edit-paste", QStyle::SP_FileDialogContentsView},
    {"To Printer", "document-print", QStyle::SP_ComputerIcon},
    {"To File", "document-save", QStyle::SP_DialogSaveButton},
};

// The three picture buttons of one source, in a row at top: index first, first + 2, first + 4.
void destinationButtons(QGroupBox& group, ReportTab& tab, int first, int top, float scale)
{
    build::Placer at(group, scale);
    for (int d = 0; d < 3; ++d) {
        auto* button = new QToolButton(&group);
        const Destination& dest = kDestinations[d];
        button->setIcon(
            QIcon::fromTheme(QString::fromUtf8(dest.themeIcon), group.style()->standardIcon(dest.fallback)));
        button->setText(QString::fromUtf8(dest.caption));
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        // The left edges are 8, 114 and 220, so the last button ends at 324, just inside the
        // 330-wide frames; a fourth would not fit.
        tab.cmdCopy[first + 2 * d] = at.place(button, 8 + 106 * d, top, 104, 26);
    }
}

} // namespace

// Each group box is stored in tab before anything is put inside it, because its Placer and
// destinationButtons reach the box through that pointer. The boxes are children of frame, so Qt
// deletes them with it.
void BuildReportTab(QWidget& frame, ReportTab& tab, float scale)
{
    build::Placer at(frame, scale);
    tab.fraFolder = at.place(new QGroupBox(QStringLiteral("Current Folder Contents"), &frame), 4, 2, 330, 90);
    build::Placer folder(*tab.fraFolder, scale);
    tab.chkCopyRecurse = folder.check("Recurse Subfolders", 10, 22, 150);
    tab.chkTree = folder.check("Tree Structure", 10, 40, 150);
    destinationButtons(*tab.fraFolder, tab, 0, 60, scale);

    tab.fraList = at.place(new QGroupBox(QStringLiteral("Current List"), &frame), 4, 96, 330, 84);
    build::Placer list(*tab.fraList, scale);
    tab.chkCopyOnlySel = list.check("Selected Items Only", 10, 22, 160);
    // Starting at 1 gives this source the odd places of cmdCopy, between the even ones of the
    // folder source.
    destinationButtons(*tab.fraList, tab, 1, 52, scale);

    tab.fraOptions = at.place(new QGroupBox(QStringLiteral("Options"), &frame), 340, 2, 210, 178);
    build::Placer options(*tab.fraOptions, scale);
    tab.chkInclDate = options.check("Incl. Date Now", 10, 22, 190);
    tab.chkInclSpecs = options.check("Incl. Find Specs", 10, 40, 190);
    tab.chkIncludeHeaders = options.check("Incl. Column Headers", 10, 58, 190);
    tab.lblSep = options.label("Subitem Separator:", 10, 82, 190);
    static const char* const separators[] = {"Tab", "Padd blanks", "Other:"};
    for (int i = 0; i < 3; ++i)
        tab.optSep[i] = options.option(separators[i], 20, 100 + 19 * i, 90);
    tab.optSep[0]->setChecked(true);
    // Level with the third option, "Other:", whose top is 100 + 19 * 2 = 138.
    tab.txtSep = options.place(new QLineEdit(QStringLiteral(", "), tab.fraOptions), 96, 136, 80, 22);

    tab.fraFile = at.place(new QGroupBox(QStringLiteral("Report File"), &frame), 556, 2, 226, 70);
    build::Placer file(*tab.fraFile, scale);
    tab.optReportFile[0] = file.option("Append To Report.txt", 10, 24, 210);
    tab.optReportFile[1] = file.option("Save as Report-[Now].txt", 10, 44, 210);
    tab.optReportFile[0]->setChecked(true);
}

} // namespace panel
