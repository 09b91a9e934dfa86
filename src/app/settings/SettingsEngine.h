#pragma once
// The settings file's engine: defaults, the walk over every section and key, the gathering
// before a write, the fix-ups after a read, and the rule for saving at exit. It needs no
// window: the window fills a WindowSnapshot before writing and applies State() after reading.
#include "CProfile.h"
#include "SettingsState.h"

#include <string>

namespace settings {

// What the window knows at exit that the record does not hold (pre-write gathering).
struct WindowSnapshot {
    std::int32_t state = 0;                                // 0 normal, 1 minimised, 2 maximised
    std::int32_t left = 0, top = 0, width = 0, height = 0; // pixels
    std::int32_t splitterLeft = 190;
    std::string currentFolder;    // the tree's current folder
    std::int32_t selRowColor = 0; // the list's colSelRow
    bool panelShown = true;       // "Show &Panel" checked
    std::int32_t lastTab = 0, lastTabFind = 0;
    Job shownJob = JobBrowse;
    std::string shownLayout;          // the list's GetLayout
    std::int32_t shownSortColumn = 0; // the list's SortColumn
};

enum class LoadMode { Start, Reset };

class SettingsEngine {
public:
    // settingsFile: the path LoadSettings reads (DefaultSettingsFile() for the program).
    SettingsEngine(ScreenSize screen, std::string settingsFile);

    SettingsState& State() { return m_state; }
    const SettingsState& State() const { return m_state; }
    CProfile& Profile() { return m_profile; }
    const ScreenSize& Screen() const { return m_screen; }

    void SetProfileFile(const std::string& path) { m_profile.ProfileFile = path; }

    // Walks every section and key in the table's order; "read" reads, any other text writes.
    // Reading needs an existing plain file (false without one, nothing changed) and applies
    // the fix-ups once the whole file was read. A value that does not fit keeps its default,
    // every other key is read, and the walk ends with the "IniWriteRead" error box (once) and
    // false. A file that exists but cannot be read is told in that box too, once; it is then
    // never written over in this run (writing returns false without a box). Writing writes
    // the file once for the whole walk; a failed write shows the box and returns false, and
    // the file is left as it was.
    bool IniWriteRead(const std::string& direction);

    // Start: every setting at its default, the Find tab's time range as "Previous Day", then
    // the settings file is read. Reset: only the window-held settings return to their
    // defaults (the panel's controls are left alone). In both cases the column boxes and
    // flags follow the jobs' JobList and VisList afterwards. Returns whether a complete file
    // was read without errors.
    bool LoadSettings(LoadMode mode);

    // Pre-write gathering: takes the window's values into the record (a maximised window keeps
    // the stored rectangle) and builds every job's JobList and VisList.
    void GatherForWrite(const WindowSnapshot& window);
    // What the window would report if nothing changed since LoadSettings, with job shown.
    WindowSnapshot UnchangedWindow(Job shown) const;

    // At exit: with "Save settings on exit" checked, gathers and writes every setting;
    // unchecked, writes only Settings/SaveSettingsOnExit=0 and leaves the rest of the file.
    // False when nothing could be saved (a failed write was shown in the error box).
    bool SaveAtExit(const WindowSnapshot& window);
    // A search run without a window keeps the look-in history as the window would at exit:
    // with "Save settings on exit" checked the section "LookIn" is written with lookIn (the
    // rest of the file stays as it is); unchecked, or for a file that could not be read at
    // start, nothing is written. False when the write failed (shown in the error box).
    bool SaveLookIn(const std::vector<std::string>& lookIn);

    // The settings file beside the program: ProgramFolder() + "VexlorV3.ini".
    static std::string DefaultSettingsFile();

private:
    bool ReadWalk();
    bool WriteWalk();
    // True for the file that could not be read at start: it is never written over.
    bool IsLeftAlone() const;
    // Shows the error box for a failed save of file (the last error says why); false.
    static bool ReportSaveFailure(const std::string& file);
    void ResetWindowHeld(SettingsState& s) const;
    void FixUpAfterRead(SettingsState& s) const;
    void ApplyJobBoxesAndFlags(SettingsState& s) const;

    ScreenSize m_screen;
    std::string m_settingsFile;
    std::string m_unreadableFile; // the settings file that could not be read, when one could not
    CProfile m_profile;
    SettingsState m_state;
};

// The "Style List"/"Style Tree" check marks for a stored style, and the style they give:
// only the bits of existing items count, so a stored list style 23 acts as 7.
std::uint8_t StyleOfMenu(std::uint8_t storedStyle, int itemCount);
// The smallest window size a stored one is raised to (never beyond the screen).
constexpr int kMinWindowWidth = 320;
constexpr int kMinWindowHeight = 240;
constexpr int kListStyleItems = 4; // Show Icons, Column Drag, MultiSelect, Highlight Row
constexpr int kTreeStyleItems = 3; // Show Icons, Show PlusMinus, Show Lines

// The system button-face colour reference the list resolves itself.
constexpr std::int32_t kButtonFaceColour = -2147483633;

} // namespace settings
