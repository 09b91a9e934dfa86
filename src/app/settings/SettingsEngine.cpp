#include "SettingsEngine.h"

#include "ProfileNumber.h"
#include "SettingsWalk.h"
#include "fileinfo/modDFileInfo.h"
#include "listmodel/ColumnLayout.h"
#include "platform/Desktop.h"
#include "platform/ErrorText.h"
#include "platform/Locale.h"
#include "platform/Locations.h"
#include "platform/PrivateProfile.h"
#include "platform/WinTypes.h"

#include <QDateTime>
#include <QLocale>
#include <QString>

#include <algorithm>

namespace settings {

namespace {

// The system's standard date-and-time text, as the Find tab writes its time range.
// A local time in the system's standard date-and-time format, as the time-range commands
// write it into the date boxes.
std::string GeneralDate(const QDateTime& when)
{
    platform::SystemTime st;
    st.year = when.date().year();
    st.month = when.date().month();
    st.day = when.date().day();
    st.dayOfWeek = when.date().dayOfWeek() % 7;
    st.hour = when.time().hour();
    st.minute = when.time().minute();
    st.second = when.time().second();
    return platform::FormatDateTime(st, "General Date");
}

// The system's text for an error, without the line end it comes with.
std::string ErrorText(std::uint32_t code)
{
    std::string text = platform::FormatMessage(code);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
    return text.empty() ? "Error " + std::to_string(code) : text;
}

} // namespace

void SortNoCase(std::vector<std::string>& list)
{
    std::stable_sort(list.begin(), list.end(), [](const std::string& a, const std::string& b) {
        return QString::fromUtf8(a).compare(QString::fromUtf8(b), Qt::CaseInsensitive) < 0;
    });
}

std::uint8_t StyleOfMenu(std::uint8_t storedStyle, int itemCount)
{
    return static_cast<std::uint8_t>(storedStyle & ((1u << itemCount) - 1));
}

SettingsEngine::SettingsEngine(ScreenSize screen, std::string settingsFile)
    : m_screen(screen), m_settingsFile(std::move(settingsFile))
{
    DefineJobColumns(m_state.jobs);
    ResetWindowHeld(m_state);
    ApplyJobBoxesAndFlags(m_state);
}

std::string SettingsEngine::DefaultSettingsFile()
{
    return modDFileInfo::AddBackslash(platform::ProgramFolder()) + "VexlorV3" + ".ini";
}

void SettingsEngine::ResetWindowHeld(SettingsState& s) const
{
    const auto windowColour = static_cast<std::int32_t>(platform::GetSysColor(platform::COLOR_WINDOW));
    s.winW = std::min(800, m_screen.width - 64);
    s.winH = std::min(600, m_screen.height - 96);
    s.winX = std::max(0, (m_screen.width - s.winW) / 2);
    s.winY = std::max(0, (m_screen.height - s.winH) / 2);
    s.winState = 0;
    s.splitPos = 190;
    s.startPath = "C:\\";
    s.treeBackColor = windowColour;
    s.lastTab = 0;
    s.lastTabFind = 0;
    s.selRowColor = kButtonFaceColour;
    s.panelShow = -1;
    s.treeStyle = 7;
    s.listStyle = 23;
    s.altFont = "Tahoma";
    s.useAltFont = false;
    for (int j = 0; j < kJobCount; ++j)
        SetJobDefaults(s.jobs[j], static_cast<Job>(j), windowColour);
}

void SettingsEngine::ApplyJobBoxesAndFlags(SettingsState& s) const
{
    auto boxesOf = [](const JobSettings& job) {
        std::vector<std::int16_t> boxes(job.columns.size(), 0);
        for (std::size_t j = 0; j < boxes.size() && j < job.jobList.size(); ++j)
            boxes[j] = static_cast<std::int16_t>(LeadingNumber(job.jobList.substr(j, 1)));
        return boxes;
    };
    s.chkJobB = boxesOf(s.jobs[JobBrowse]);
    s.chkJobF = boxesOf(s.jobs[JobFind]);
    for (JobSettings& job : s.jobs)
        ApplyJobFlags(job);
    // The Drives job has no boxes: it always fetches every column.
    for (ColumnDef& column : s.jobs[JobDrives].columns)
        column.got = true;
}

void SettingsEngine::FixUpAfterRead(SettingsState& s) const
{
    using modDFileInfo::ClampLong;
    s.winState = ClampLong(0, s.winState, 2);
    // A stored size the screen cannot show (a hand-edited 100000, or 0 from a damaged file) is
    // brought into it: the window always has room for its tree, list and status bar, and never
    // needs a back buffer larger than the screen.
    s.winW = ClampLong(std::min(kMinWindowWidth, m_screen.width), s.winW, m_screen.width);
    s.winH = ClampLong(std::min(kMinWindowHeight, m_screen.height), s.winH, m_screen.height);
    s.winX = ClampLong(0, s.winX, m_screen.width - s.winW);
    s.winY = ClampLong(0, s.winY, m_screen.height - s.winH);
    s.panelChecked = s.panelShow != 0;
    if (modDFileInfo::IsRemovableDrive(s.startPath, false))
        s.startPath = "C:\\";
}

bool SettingsEngine::IniWriteRead(const std::string& direction)
{
    const bool read = direction == "read";
    m_profile.ProfileActionRead = read;
    m_profile.ClearError();
    return read ? ReadWalk() : WriteWalk();
}

bool SettingsEngine::ReadWalk()
{
    const std::uint32_t status = platform::PrivateProfileStatus(m_profile.ProfileFile);
    if (status == platform::ERROR_FILE_NOT_FOUND)
        return false;
    if (status != platform::ERROR_SUCCESS) {
        // Told now, once: the file is then left alone for the whole run.
        m_unreadableFile = m_profile.ProfileFile;
        modDFileInfo::ShowError(m_profile.ProfileFile +
                                    " cannot be read. The settings start at their defaults, "
                                    "and the file is not written over.\r\n" +
                                    ErrorText(status),
                                "IniWriteRead");
        return false;
    }
    // Reading goes into a copy: the record takes the values only once the whole file was read.
    SettingsState scratch = m_state;
    try {
        WalkSettings(m_profile, scratch);
    } catch (const std::exception& error) {
        m_state.copyTo = scratch.copyTo;
        m_state.moveTo = scratch.moveTo;
        m_state.favorites = scratch.favorites;
        m_state.lookIn = scratch.lookIn;
        m_state.excludeFolders = scratch.excludeFolders;
        modDFileInfo::ShowError(error.what(), "IniWriteRead");
        return false;
    }
    FixUpAfterRead(scratch);
    m_state = std::move(scratch);
    // A value that did not fit kept its default; every other key has its value.
    if (!m_profile.FirstError().empty()) {
        modDFileInfo::ShowError(m_profile.FirstError(), "IniWriteRead");
        return false;
    }
    return true;
}

bool SettingsEngine::WriteWalk()
{
    if (IsLeftAlone())
        return false;
    platform::PrivateProfileBatch batch(m_profile.ProfileFile);
    WalkSettings(m_profile, m_state);
    return batch.Commit() || ReportSaveFailure(m_profile.ProfileFile);
}

bool SettingsEngine::IsLeftAlone() const
{
    return !m_unreadableFile.empty() && m_unreadableFile == m_profile.ProfileFile;
}

bool SettingsEngine::ReportSaveFailure(const std::string& file)
{
    const std::uint32_t error = platform::GetLastError();
    modDFileInfo::ShowError("The settings could not be saved to " + file + ".\r\n" + ErrorText(error), "IniWriteRead");
    return false;
}

bool SettingsEngine::LoadSettings(LoadMode mode)
{
    ResetWindowHeld(m_state);
    bool complete = false;
    if (mode == LoadMode::Start) {
        // The Find tab's time range starts as its "Previous Day" command sets it.
        const QDateTime now = QDateTime::currentDateTime();
        m_state.txtDate[0] = GeneralDate(now.addDays(-1));
        m_state.txtDate[1] = GeneralDate(now);
        m_state.chkRangeNot = 0;
        SetProfileFile(m_settingsFile);
        complete = IniWriteRead("read");
    }
    ApplyJobBoxesAndFlags(m_state);
    return complete;
}

void SettingsEngine::GatherForWrite(const WindowSnapshot& window)
{
    SettingsState& s = m_state;
    s.winState = window.state;
    if (window.state != 2) {
        s.winX = window.left;
        s.winY = window.top;
        s.winW = window.width;
        s.winH = window.height;
    }
    s.splitPos = window.splitterLeft;
    s.startPath = window.currentFolder;
    s.selRowColor = window.selRowColor;
    s.panelShow = window.panelShown ? -1 : 0;
    s.lastTab = window.lastTab;
    s.lastTabFind = window.lastTabFind;
    JobSettings* jobs = s.jobs;
    jobs[JobBrowse].jobList = JobListFromBoxes(s.chkJobB, jobs[JobBrowse].columns.size());
    jobs[JobFind].jobList = JobListFromBoxes(s.chkJobF, jobs[JobFind].columns.size());
    jobs[JobDrives].jobList.assign(jobs[JobDrives].columns.size(), '1');
    for (int j = 0; j < kJobCount; ++j)
        jobs[j].visList = VisListOf(jobs[j]);
    jobs[window.shownJob].posList = window.shownLayout;
    jobs[window.shownJob].sortOrder = window.shownSortColumn;
}

namespace {

// The layout text the list itself reports for a job shown with its stored PosList: a window
// that changed nothing writes exactly this (the list's GetLayout, trailing comma included).
std::string LayoutAsShown(const JobSettings& job)
{
    std::vector<ListColumn> columns;
    for (const ColumnDef& c : job.columns) {
        if (c.got) {
            ListColumn& column = columns.emplace_back();
            column.title = c.title; // at the least width, as the columns are added
        }
    }
    const std::vector<std::int32_t> order = listctl::ApplyLayout(job.posList, columns);
    return listctl::LayoutText(columns, order);
}

} // namespace

WindowSnapshot SettingsEngine::UnchangedWindow(Job shown) const
{
    const SettingsState& s = m_state;
    WindowSnapshot w;
    w.state = s.winState;
    w.left = s.winX;
    w.top = s.winY;
    w.width = s.winW;
    w.height = s.winH;
    w.splitterLeft = s.splitPos;
    w.currentFolder = s.startPath;
    w.selRowColor = s.selRowColor;
    w.panelShown = s.panelChecked;
    w.lastTab = s.lastTab;
    w.lastTabFind = s.lastTabFind;
    w.shownJob = shown;
    w.shownLayout = LayoutAsShown(s.jobs[shown]);
    w.shownSortColumn = s.jobs[shown].sortOrder;
    return w;
}

bool SettingsEngine::SaveAtExit(const WindowSnapshot& window)
{
    if (m_profile.ProfileFile.empty())
        SetProfileFile(m_settingsFile);
    if (m_state.chkSaveOnExit == 1) {
        GatherForWrite(window);
        return IniWriteRead("write");
    }
    if (IsLeftAlone())
        return false;
    // Only the choice itself is remembered; the rest of the file stays as it was.
    return platform::WritePrivateProfileString("Settings", "SaveSettingsOnExit",
                                               std::to_string(m_state.chkSaveOnExit).c_str(), m_profile.ProfileFile) ||
           ReportSaveFailure(m_profile.ProfileFile);
}

bool SettingsEngine::SaveLookIn(const std::vector<std::string>& lookIn)
{
    if (m_profile.ProfileFile.empty())
        SetProfileFile(m_settingsFile);
    m_state.lookIn = lookIn;
    if (m_state.chkSaveOnExit != 1 || IsLeftAlone())
        return !IsLeftAlone();
    platform::PrivateProfileBatch batch(m_profile.ProfileFile);
    m_profile.ProfileActionRead = false;
    WalkLookIn(m_profile, m_state.lookIn);
    m_profile.ProfileActionRead = true;
    return batch.Commit() || ReportSaveFailure(m_profile.ProfileFile);
}

} // namespace settings
