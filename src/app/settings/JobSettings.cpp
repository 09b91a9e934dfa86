/*
 * Turns each job's column text into column records, and converts between the stored strings of one
 * character per column and the columns' flags. The columns must be parsed before SetJobDefaults
 * runs, since it sizes the flag strings by their count; ApplyJobFlags then copies the strings into
 * the columns. For saving, JobListFromBoxes and VisListOf build the strings again.
 */
#include "JobSettings.h"

#include "ProfileNumber.h"

namespace settings {

namespace {

std::string Trim(const std::string& text)
{
    std::size_t begin = 0, end = text.size();
    while (begin < end && text[begin] == ' ')
        ++begin;
    while (end > begin && text[end - 1] == ' ')
        --end;
    return text.substr(begin, end - begin);
}

// Empty parts are kept, so n separators give n + 1 parts and an empty text gives one empty part.
std::vector<std::string> Split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const auto at = text.find(separator, start);
        parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos)
            return parts;
        start = at + 1;
    }
}

// The job's lists are matched as substrings: a column is flagged when its title occurs in them.
bool Listed(const std::string& list, const std::string& title)
{
    // An empty title would be found in every list, hence the first test.
    return !title.empty() && list.find(title) != std::string::npos;
}

// Gives "Name,Type/2,Total Size.n12/8,Free Space.n10/9" and so on up to "File System/12". Name
// carries no number and so keeps its position, 0, as its field.
std::string DrivesColumnText()
{
    const char* pieces[] = {"Name,Type/",       ",Total Size.n12/", ",Free Space.n10/",
                            ",Per Cluster.n8/", ",Vol Serial/",     ",File System/"};
    const int fields[] = {2, 8, 9, 10, 11, 12};
    std::string columnText;
    for (int i = 0; i < 6; ++i)
        columnText += pieces[i] + std::to_string(fields[i]);
    return columnText;
}

} // namespace

void DefineJobColumns(JobSettings (&jobs)[kJobCount])
{
    const std::string browse = "Name,Size.n10,Type,Created.d,Modified.d,Accessed.d,Attr";
    jobs[JobBrowse].name = "Browse";
    jobs[JobBrowse].columnText = browse;
    jobs[JobBrowse].rightAlignedList = "Size";
    jobs[JobBrowse].requiredList = "Name";
    jobs[JobFind].name = "Find";
    jobs[JobFind].columnText = browse + ",Path";
    jobs[JobFind].rightAlignedList = "Size";
    jobs[JobFind].requiredList = "Name,Path";
    jobs[JobDrives].name = "Drives";
    jobs[JobDrives].columnText = DrivesColumnText();
    jobs[JobDrives].rightAlignedList = "Total Size,Free Space,Per Cluster";
    jobs[JobDrives].requiredList = "Name";
    // Parsing comes last because it reads the right-aligned and required lists set above.
    for (JobSettings& job : jobs)
        ParseColumnSpecs(job);
}

void ParseColumnSpecs(JobSettings& job)
{
    const std::vector<std::string> entries = Split(job.columnText, ',');
    // Columns that already exist keep their width, got and visible values when the text is parsed
    // again; the loop resets the other members.
    job.columns.resize(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        std::string entry = entries[i];
        ColumnDef& column = job.columns[i];
        column.fieldNumber = static_cast<std::int32_t>(i);
        // The field number is cut off before the format is looked for. "Total Size.n12/8" gives
        // field 8, then format "n12", then the title "Total Size"; taken the other way round, the
        // format would be "n12/8".
        if (const auto slash = entry.find('/'); slash != std::string::npos) {
            column.fieldNumber = static_cast<std::int32_t>(LeadingNumber(entry.substr(slash + 1)));
            entry.resize(slash);
        }
        column.format.clear();
        if (const auto dot = entry.find('.'); dot != std::string::npos) {
            column.format = entry.substr(dot + 1);
            entry.resize(dot);
        }
        column.title = Trim(entry);
        column.format = Trim(column.format);
        column.rightAligned = Listed(job.rightAlignedList, column.title);
        column.required = Listed(job.requiredList, column.title);
    }
}

void SetJobDefaults(JobSettings& job, Job which, std::int32_t windowColour)
{
    // Both tables are indexed by Job, so their rows must follow the enum's order.
    static const char* const layouts[kJobCount] = {
        "Name.100,Size.50,Type.80,Created.100,Modified.100,Accessed.64,Attr.43",
        "Name.100,Path.50,Size.100,Type.50,Created.100,Modified.100,Accessed.64,Attr.43",
        ".130,.110,.70,.70,.76,.68,.70",
    };
    // Indexes into kSizeFormats: "KB rounded" for Browse, "Bytes" for Find, "MB" for Drives.
    static const std::int16_t sizeStyles[kJobCount] = {1, 0, 3};
    job.backColor = which == JobFind ? kFindBackColor : windowColour;
    job.sizeStyle = sizeStyles[which];
    job.dateStyle = 0;
    job.timeStyle = 0;
    job.jobList.assign(job.columns.size(), '1');
    job.visList.assign(job.columns.size(), '1');
    job.posList = layouts[which];
    job.sortOrder = 0;
}

void ApplyJobFlags(JobSettings& job)
{
    for (std::size_t j = 0; j < job.columns.size(); ++j) {
        // Any nonzero digit counts as fetched, while only '1' counts as visible: "102" fetches the
        // first and third columns, but as a VisList it shows only the first.
        job.columns[j].got = j < job.jobList.size() && LeadingNumber(job.jobList.substr(j, 1)) != 0;
        job.columns[j].visible = j < job.visList.size() && job.visList[j] == '1';
    }
}

std::string JobListFromBoxes(const std::vector<std::int16_t>& boxes, std::size_t columnCount)
{
    std::string list(columnCount, '0');
    // A value outside 0 to 9 becomes '0', so that each column keeps exactly one character. Boxes
    // 1, 0, 12 for four columns give "1000".
    for (std::size_t j = 0; j < columnCount && j < boxes.size(); ++j)
        list[j] = boxes[j] >= 0 && boxes[j] <= 9 ? static_cast<char>('0' + boxes[j]) : '0';
    return list;
}

// The result has one character per column even if the stored text was shorter: "11" applied to
// three columns comes back as "110".
std::string VisListOf(const JobSettings& job)
{
    std::string list(job.columns.size(), '0');
    for (std::size_t j = 0; j < job.columns.size(); ++j)
        if (job.columns[j].visible)
            list[j] = '1';
    return list;
}

} // namespace settings
