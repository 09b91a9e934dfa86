#pragma once
// Every value the settings file persists, in one plain record. The window fills it before a
// write walk and applies it after a read walk; the walk itself (IniWriteRead) only moves values
// between this record and the file.
#include "JobSettings.h"

#include <cstdint>
#include <string>
#include <vector>

namespace settings {

// Screen size in pixels; the fix-ups and the window defaults depend on it.
// The part of the screen a window may take (the desktop without its panels).
struct ScreenSize {
    std::int32_t width = 1024;
    std::int32_t height = 768;
};

// A recent list with the flag that decides whether it is written at exit.
struct RecentList {
    std::vector<std::string> entries;
    bool changed = false; // an entry was put in during this run (from the file or by use)
};

struct SettingsState {
    // [General]
    std::int32_t winW = 0, winH = 0, winX = 0, winY = 0; // normal window rectangle, pixels
    std::int32_t winState = 0;                           // 0 normal, 1 minimised, 2 maximised
    std::int32_t splitPos = 190;
    std::string startPath = "C:\\";
    std::int32_t treeBackColor = 0;
    std::int32_t lastTab = 0;
    std::int32_t lastTabFind = 0;
    std::int32_t selRowColor = 0;
    std::int32_t panelShow = -1; // "Show &Panel" checked: -1 / 0

    // [Settings] check boxes (0 unchecked, 1 checked)
    std::int16_t chkNoTime = 1;
    std::int16_t chkNoFloppies = 0;
    std::int16_t chkSaveOnExit = 1;
    std::int16_t chkSortApart = 1;
    std::int16_t chkFixedVer = 0;

    // [Find]
    std::int16_t chkInclSubs = 1;
    std::int16_t chkExcludePath = 0;
    std::int16_t chkRangeNot = 0;
    std::int16_t chkWatch[4] = {0, 0, 0, 0}; // 0 Size, 1 Date, 2 Attributes, 3 Containing Text
    std::string txtString;                   // may hold line breaks
    std::string txtDate[2];
    std::string txtSize[2];
    std::int16_t optSizeUnit = 1;   // 0 bytes, 1 KB, 2 MB
    std::int16_t attrFindCheck = 0; // OR of the checked chkAttrFind boxes' bits
    std::int16_t attrFindNotCheck = 0;

    // [Report]
    std::int16_t chkCopyRecurse = 0;
    std::int16_t chkTree = 0;
    std::int16_t chkCopyOnlySel = 0;
    std::int16_t chkInclDate = 0;
    std::int16_t chkIncludeHeaders = 0;
    std::int16_t chkInclSpecs = 0;
    std::int16_t optSep = 0;        // 0 Tab, 1 Padd blanks, 2 Other:
    std::int16_t optReportFile = 0; // 0 Append To Report.txt, 1 Save as Report-[Now].txt
    std::string txtSep = ", ";      // the text as the box holds it, blanks included

    // [Styles]
    std::uint8_t treeStyle = 7;
    std::uint8_t listStyle = 23;
    std::string altFont = "Tahoma";
    bool useAltFont = false;

    // [ListBrowse], [ListFind], [ListDrives]
    JobSettings jobs[kJobCount];
    // The Settings tab's column boxes chkJobB (Browse) and chkJobF (Find), one per column.
    std::vector<std::int16_t> chkJobB, chkJobF;

    // The five list sections.
    RecentList copyTo;                       // at most 4, most recent first
    RecentList moveTo;                       // at most 4, most recent first
    RecentList favorites;                    // at most 32, sorted without regard to case
    std::vector<std::string> lookIn;         // cboLookIn's entries: at most 8, most recent first
    std::vector<std::string> excludeFolders; // cbxXclude's entries, sorted without regard to case

    // Set by the post-read fix-ups.
    bool panelChecked = true;
};

// The attribute bit of each chkAttrFind/chkAttrFindNot box 0..4: read-only, hidden, system,
// directory, archive.
constexpr std::int16_t kAttributeBoxBits[5] = {1, 2, 4, 16, 32};

// Sorts a list as a sorted list box does: ascending, without regard to case.
void SortNoCase(std::vector<std::string>& list);

} // namespace settings
