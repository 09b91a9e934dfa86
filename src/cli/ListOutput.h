#pragma once
// The output of the commands that print a list job's rows (list, drives).
#include "ListFormatOptions.h"

#include "app/settings/JobSettings.h"
#include "listmodel/ListLoader.h"
#include "listmodel/ListModel.h"

#include <memory>
#include <vector>

namespace cli {

// The job's columns as the window defines them, every one fetched and shown.
void AddJobColumns(ListModel& list, settings::Job job);

// A headless list set up as the window sets up a job: the loader, folders apart as the options
// say, the sort kept across loads, both status events, the repaint interval and the job's columns.
void SetUpJobList(ListModel& list, ListLoader& loader, const ListFormatOptions& format, settings::Job job,
                  int repaintEvery);

// After loading: applies the format options, then prints the formatted texts or one raw line
// per row (cells of fields in this order, tab-separated; names escaped, times in hex). Releases
// the list from the engine. Returns the exit status; messages name the command.
int PrintListing(ListModel& list, const ListFormatOptions& format, const std::vector<int>& fields, const char* command);

// One raw line per row (cells of fields in this order, tab-separated; names escaped, times in
// hex), the header line first when asked. With WhileLoading the lines of the rows a load has
// finished go out at each of its periodic repaints, so the output is written while the folder is
// still being read; only for a list whose rows keep the loading order (no sort after the load).
class RawRowStream {
public:
    RawRowStream(ListModel& list, bool headers, std::vector<int> fields);
    ~RawRowStream();
    RawRowStream(const RawRowStream&) = delete;
    RawRowStream& operator=(const RawRowStream&) = delete;

    void WhileLoading();
    // The lines not written yet; true when every line was written, else the failure is reported.
    bool Finish();

private:
    struct Writer;
    void Write(int end);

    ListModel& m_list;
    bool m_headers;
    std::vector<int> m_fields;
    std::unique_ptr<Writer> m_writer; // made with the first line, so a failed load prints nothing
    int m_written = 0;                // display positions written so far
    bool m_hooked = false;            // the load's progress event is ours
};

} // namespace cli
