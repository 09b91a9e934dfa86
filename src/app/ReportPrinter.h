#pragma once
// Printed reports: the text in a fixed-pitch font at 7 points on the default printer. Where no
// printer is installed the same pages go to a PDF file in the report folder, and the user is
// told where it is.
#include <string>

namespace app {

enum class PrintOutcome { Printed, SavedAsPdf, Failed };

// An empty line, then the text, page after page. pdfPath gets the file written when there was
// no printer (report folder + "Report-yyyy-mm-dd, hh-nn-ss.pdf"); error the reason of a failure.
PrintOutcome PrintText(const std::string& text, const std::string& reportFolder, std::string& pdfPath,
                       std::string& error);

// True when the system has a default printer.
bool HasDefaultPrinter();

} // namespace app
