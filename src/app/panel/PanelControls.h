#pragma once
// The controls of the information panel's five frames, named as the rest of the program refers to
// them (lblValue(7) is lblValue[7]). Each frame is built by its own file in this folder; the
// behaviour behind the controls belongs to the file-information, find, report and settings code,
// which reaches the controls through these records.
#include "listing/GeneralFileInfo.h"

#include <array>
#include <vector>

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QToolButton;
class QWidget;

namespace widgets {
class DrawSurface;
}

namespace panel {

// lblKey/lblValue are one array over both information tabs: 0..6, 15, 16 on "General File Info",
// 7..14 on "Version".
constexpr int kInfoLabelCount = fileinfo::kInfoLabelCount;

struct InfoLabels {
    std::array<QLabel*, kInfoLabelCount> lblKey{};
    std::array<QLabel*, kInfoLabelCount> lblValue{};
};

struct GeneralTab {
    std::array<widgets::DrawSurface*, 3> picIcon{}; // 0 large, 1 small, 2 the file's own icons
    QLabel* lblIcon = nullptr;                      // "3/12"
    QScrollBar* scrollIcon = nullptr;
    QFrame* fraInfo = nullptr;           // the frame without caption with both columns
    QLabel* lblAttributes = nullptr;     // "Attributes:"
    std::array<QCheckBox*, 5> chkAttr{}; // bits 1, 2, 4, 16, 32
    QToolButton* cmdSaveAttr = nullptr;
    std::array<QToolButton*, 2> cmdCopyVer{};
};

struct VersionTab {
    QGroupBox* fraFixed = nullptr; // "Fixed File Version"
    QLabel* lblItem = nullptr;
    QListWidget* lstInfo = nullptr;
    QLabel* lblItemValue = nullptr;
    QPlainTextEdit* txtInfoVal = nullptr;
};

struct FindTab {
    widgets::DrawSurface* picTab2 = nullptr;
    QScrollBar* scrollTab2 = nullptr;
    std::array<QFrame*, 5> fraFind{};
    QPushButton* cmdFind = nullptr;
    QPushButton* cmdFindStop = nullptr;
    QLabel* lblMind = nullptr;            // "Mind Name and:"
    std::array<QCheckBox*, 4> chkWatch{}; // 0 Size, 1 Date, 2 Attributes, 3 Containing Text

    // Name & Location
    QLabel* lblNamed = nullptr;
    QComboBox* cboNamed = nullptr;
    QLabel* lblLookIn = nullptr;
    QComboBox* cboLookIn = nullptr;
    QCheckBox* chkInclSubs = nullptr;
    QCheckBox* chkExcludePath = nullptr;
    QComboBox* cbxXclude = nullptr;
    QPushButton* cmdExcludeAdd = nullptr;
    QPushButton* cmdExcludeRemove = nullptr;

    // Size
    std::array<QLabel*, 2> lblSize{}; // "At &least", "At &most"
    std::array<QLineEdit*, 2> txtSize{};
    std::array<QLabel*, 2> lblSizeUnit{};
    std::array<QRadioButton*, 3> optSizeUnit{};
    QLabel* lblSizeNote = nullptr;

    // Date
    std::array<QRadioButton*, 3> optDate{};
    QLabel* lblBetween = nullptr;
    QLabel* lblAnd = nullptr;
    std::array<QLineEdit*, 2> txtDate{};
    QCheckBox* chkRangeNot = nullptr;
    std::array<QToolButton*, 3> imTimer{}; // 0 the clock button; 1 normal and 2 pressed pictures, hidden

    // Attributes
    std::array<QCheckBox*, 5> chkAttrFind{};
    std::array<QCheckBox*, 5> chkAttrFindNot{};

    // Containing Text
    QPlainTextEdit* txtString = nullptr;
    QLabel* lblStringSearchNote = nullptr;
};

struct ReportTab {
    QGroupBox* fraFolder = nullptr;  // "Current Folder Contents"
    QGroupBox* fraList = nullptr;    // "Current List"
    QGroupBox* fraOptions = nullptr; // "Options"
    QGroupBox* fraFile = nullptr;    // "Report File"
    QCheckBox* chkCopyRecurse = nullptr;
    QCheckBox* chkTree = nullptr;
    QCheckBox* chkCopyOnlySel = nullptr;
    QCheckBox* chkInclDate = nullptr;
    QCheckBox* chkInclSpecs = nullptr;
    QCheckBox* chkIncludeHeaders = nullptr;
    std::array<QToolButton*, 6> cmdCopy{}; // even: folder contents, odd: list; 0/1 clipboard, 2/3 printer, 4/5 file
    QLabel* lblSep = nullptr;              // "Subitem Separator:"
    std::array<QRadioButton*, 3> optSep{};
    QLineEdit* txtSep = nullptr;
    std::array<QRadioButton*, 2> optReportFile{};
};

struct SettingsTab {
    QGroupBox* fraJobB = nullptr; // "Browse": the Browse columns' boxes
    QGroupBox* fraJobF = nullptr; // "Find": the Find columns' boxes
    // Box 0 of each exists from the start; BuildJobCheckBoxes appends the others, each placed
    // at box 0's left and 18 pixels x index below its top, in the same frame.
    std::vector<QCheckBox*> chkJobB;
    std::vector<QCheckBox*> chkJobF;
    QCheckBox* chkNoTime = nullptr;
    QCheckBox* chkNoFloppies = nullptr;
    QCheckBox* chkSaveOnExit = nullptr;
    QCheckBox* chkSortApart = nullptr;
    QCheckBox* chkFixedVer = nullptr;
    QCheckBox* chkShellExt = nullptr; // three states: the greyed one means "not asked yet"
};

// Builders: each fills one frame with its controls, captions and initial values.
// scale: the screen's DPI factor, applied to fixed pixel positions.
void BuildGeneralTab(QWidget& frame, GeneralTab& tab, InfoLabels& labels, float scale);
void BuildVersionTab(QWidget& frame, VersionTab& tab, InfoLabels& labels, float scale);
void BuildFindTab(QWidget& frame, FindTab& tab, float scale);
void BuildReportTab(QWidget& frame, ReportTab& tab, float scale);
void BuildSettingsTab(QWidget& frame, SettingsTab& tab, float scale);

// Rounds a 96-dpi pixel size to the screen.
inline int Scaled(int pixels, float scale) { return static_cast<int>(pixels * scale + 0.5f); }

} // namespace panel
