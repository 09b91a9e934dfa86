/*
 * Draws a report's text line by line on a QPrinter. PrintText picks the target: the default
 * printer if there is one, otherwise a PDF file whose path is worked out first. Both go through
 * the same page loop, so font and paging follow one set of rules, and the caller's two strings
 * carry back the path and the reason of a failure.
 */
#include "ReportPrinter.h"

#include "platform/Drives.h"
#include "platform/Locale.h"
#include "report/ReportText.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStringList>

namespace app {

namespace {

QFont ReportFont()
{
    QFont font(QStringLiteral("Courier New"), 7);
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    return font;
}

// The lines of the text without their CR LF ends, after the empty first line.
QStringList PrintedLines(const std::string& text)
{
    // For a, CR LF, b, CR LF the result is three lines: empty, a, b. Just one final line end is
    // dropped, because split would turn it into an extra empty line; further blank lines at the
    // end stay.
    QString all = QString::fromUtf8(text.data(), qsizetype(text.size()));
    all.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (all.endsWith(QLatin1Char('\n')))
        all.chop(1);
    QStringList lines = all.split(QLatin1Char('\n'));
    lines.prepend(QString());
    return lines;
}

std::string HostPdfPath(const std::string& reportFolder)
{
    std::string name = report::NewReportFileName(platform::LocalNow());
    // Replaces the last four characters, so the name must end in a dot and three letters.
    name.replace(name.size() - 4, 4, ".pdf");
    std::string folder = reportFolder;
    if (!folder.empty() && folder[0] != '/')
        folder = platform::ToHostPath(folder);
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    return folder.empty() ? std::string() : folder + name;
}

bool PrintPages(QPrinter& printer, const QStringList& lines)
{
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    painter.setFont(ReportFont());
    // Measured against the printer, so that the line heights are in the same device pixels as
    // pageHeight.
    const QFontMetrics metrics(painter.font(), &printer);
    const int lineHeight = metrics.lineSpacing();
    const int pageHeight = printer.pageLayout().paintRectPixels(printer.resolution()).height();
    int y = metrics.ascent();
    for (const QString& line : lines) {
        // y is a baseline. With ascent 80, spacing 100 and page height 250, lines sit at 80 and
        // 180; the third, at 280, asks for a new page and goes back to 80.
        if (y > pageHeight && !printer.newPage()) {
            painter.end();
            return false;
        }
        if (y > pageHeight)
            y = metrics.ascent();
        painter.drawText(0, y, line);
        y += lineHeight;
    }
    return painter.end();
}

} // namespace

bool HasDefaultPrinter() { return !QPrinterInfo::defaultPrinter().isNull(); }

PrintOutcome PrintText(const std::string& text, const std::string& reportFolder, std::string& pdfPath,
                       std::string& error)
{
    pdfPath.clear();
    error.clear();
    const QStringList lines = PrintedLines(text);
    const QPrinterInfo printerInfo = QPrinterInfo::defaultPrinter();
    if (!printerInfo.isNull()) {
        QPrinter printer(printerInfo, QPrinter::HighResolution);
        printer.setDocName(QStringLiteral("VexlorV3 Report"));
        if (PrintPages(printer, lines))
            return PrintOutcome::Printed;
        // A failing default printer ends the attempt; the PDF is not tried in its place.
        error = "The printer " + printerInfo.printerName().toStdString() + " did not take the report.";
        return PrintOutcome::Failed;
    }
    pdfPath = HostPdfPath(reportFolder);
    if (pdfPath.empty()) {
        error = "There is no printer, and no report folder to write the report to.";
        return PrintOutcome::Failed;
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(pdfPath));
    printer.setDocName(QStringLiteral("VexlorV3 Report"));
    if (!PrintPages(printer, lines)) {
        error = "The report could not be written to " + pdfPath + ".";
        return PrintOutcome::Failed;
    }
    return PrintOutcome::SavedAsPdf;
}

} // namespace app
