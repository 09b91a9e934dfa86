#pragma once
// The output of the commands that print a list job's rows (list, drives).
#include "ListFormatOptions.h"

#include "app/settings/JobSettings.h"
#include "listmodel/ListLoader.h"
#include "listmodel/ListModel.h"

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

} // namespace cli
