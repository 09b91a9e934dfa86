#pragma once
// The three jobs' column definitions and stored view settings.
#include <cstdint>
#include <string>
#include <vector>

namespace settings {

enum Job : std::int16_t { JobBrowse = 0, JobFind = 1, JobDrives = 2 };
constexpr int kJobCount = 3;

struct ColumnDef {
    std::string title;            // "Size"
    std::string format;           // "n10", "d" or empty for text
    std::int32_t fieldNumber = 0; // the FieldMap index of the data item the column shows
    std::int32_t width = 0;       // title width + 12, set when the job is shown
    bool required = false;        // its check box on the Settings tab is disabled
    bool got = true;              // its data is fetched (from JobList)
    bool visible = true;          // it is shown (from VisList)
    bool rightAligned = false;
};

struct JobSettings {
    std::string name; // "Browse", "Find", "Drives"; also the section suffix
    std::vector<ColumnDef> columns;
    std::int32_t backColor = 0;
    std::int32_t sortOrder = 0; // SortColumn: -1 original order, else column | 0x80000000 when descending
    std::int16_t sizeStyle = 0;
    std::int16_t dateStyle = 0;
    std::int16_t timeStyle = 0;
    std::string jobList; // "1" per fetched column
    std::string visList; // "1" per shown column
    std::string posList; // the list's GetLayout text

    // The job's column text ("Name,Size.n14,..."), kept so ParseColumnSpecs can run again.
    std::string columnText;
    std::string rightAlignedList;
    std::string requiredList;
};

// Sets each job's name, column text, right-aligned and required lists, then parses them.
// Later the window also builds the Settings tab's check boxes (BuildJobCheckBoxes) from them.
void DefineJobColumns(JobSettings (&jobs)[kJobCount]);

// Fills job.columns from job.columnText. The column menus are the window's part: once this has run,
// the window calls its EnsureColumnMenuItems(job.columns.size()) so that enough
// menColVis/menColSort items exist.
void ParseColumnSpecs(JobSettings& job);

// The stored settings of the table's defaults (back colour, styles, flags, layout, sort);
// windowColour is the system window colour. The columns are left as they are.
void SetJobDefaults(JobSettings& job, Job which, std::int32_t windowColour);

// Got and visible flags of the columns from JobList and VisList: a missing JobList character
// counts as "0" (not fetched), a missing VisList character as hidden.
void ApplyJobFlags(JobSettings& job);
// JobList and VisList from check-box values (one per column; missing values count as 0) and
// the columns' visible flags.
std::string JobListFromBoxes(const std::vector<std::int16_t>& boxes, std::size_t columnCount);
std::string VisListOf(const JobSettings& job);

// The Find job's back colour by default: red 176, green 186, blue 186.
constexpr std::int32_t kFindBackColor = 12237488;

} // namespace settings
