#pragma once
// What goes around a report before it is delivered, and the report files. Shared by the
// Report tab and the engine tool, so both give the same bytes.
#include "platform/FileSystem.h"

#include <string>

namespace report {

// A last-write time in the locale's general date-and-time format, as reports and the file-info
// copies show it: the short date and the long time, the time also at midnight (00:00:00 in the
// locale's format), so that every line has the same columns. "(unknown)" for a time that has none.
std::string GeneralTimeText(platform::FileTime lastWrite);

// The find specification in front of a report: its lines, an empty line, then the report.
std::string WithFindSpecs(const std::string& findSpecs, const std::string& text);
// "[" + the date and time in the general format + "]", an empty line, then the report.
std::string WithDateLine(const std::string& text, const platform::SystemTime& now);

// "Report.txt", appended to, or one new file per report named after the time it was made.
constexpr const char* kAppendFileName = "Report.txt";
// "Report-yyyy-mm-dd, hh-nn-ss.txt" on the 24-hour clock.
std::string NewReportFileName(const platform::SystemTime& now);

enum class WriteMode { Append, Replace };

// Writes the text and a CR LF to the file (a Windows path, or a host path in "/"), appending
// to what it holds or replacing it. The file is written to a temporary file beside it and
// renamed over it, so a failure at any point (a write-protected folder, a full disk) leaves the
// old file exactly as it was. False with the reason in `error` ("Access is denied.").
bool WriteTextFile(const std::string& text, const std::string& path, WriteMode mode, std::string& error);

} // namespace report
