/*
 * Formats times and report names, puts head lines before a report and writes the result to disk.
 * The formatting functions keep no state and can be used in any order. WriteTextFile builds the
 * complete new content, old text included when appending, before anything replaces the target. Its
 * error texts depend on errno, which it clears before the file calls and which ReasonOf reads
 * after a failed one.
 */
#include "ReportText.h"

#include "platform/Drives.h"
#include "platform/ErrorText.h"
#include "platform/Locale.h"
#include "platform/WinTypes.h"

#include <QFile>
#include <QSaveFile>
#include <QString>

#include <cerrno>
#include <cstdio>

namespace report {

std::string GeneralTimeText(platform::FileTime lastWrite)
{
    platform::SystemTime local;
    // A value whose upper 32 bits are zero counts as no time, so 0 never reaches the calendar
    // conversion.
    if ((lastWrite >> 32) == 0 || !platform::FileTimeToLocalCalendar(lastWrite, local))
        return "(unknown)";
    return platform::FormatDateTime(local, "General Date");
}

std::string WithFindSpecs(const std::string& findSpecs, const std::string& text) { return findSpecs + "\r\n" + text; }

std::string WithDateLine(const std::string& text, const platform::SystemTime& now)
{
    return "[" + platform::FormatDateTime(now, "General Date") + "]\r\n\r\n" + text;
}

std::string NewReportFileName(const platform::SystemTime& now)
{
    char name[64];
    // Zero-padded fields make the names sort by time, as in "Report-2024-03-05, 14-07-09.txt". Two
    // calls within the same second give the same name.
    std::snprintf(name, sizeof name, "Report-%04d-%02d-%02d, %02d-%02d-%02d.txt", now.year, now.month, now.day,
                  now.hour, now.minute, now.second);
    return name;
}

namespace {

// The system's words for what went wrong ("Access is denied."), from the error the failed call
// left; Qt's own text where the call left none.
std::string ReasonOf(const QFileDevice& file)
{
    if (errno != 0) {
        std::string text = platform::FormatMessage(platform::ErrorFromErrno(errno));
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
            text.pop_back();
        if (!text.empty())
            return text;
    }
    return file.errorString().toStdString();
}

} // namespace

bool WriteTextFile(const std::string& text, const std::string& path, WriteMode mode, std::string& error)
{
    error.clear();
    std::string host = path;
    if (path.empty() || path[0] != '/') {
        if (!platform::ToHostPath(path, host)) {
            error = "The system cannot find the path specified.";
            return false;
        }
    }
    const QString name = QString::fromUtf8(host.data(), qsizetype(host.size()));
    // Successful calls do not reset errno, so an error left from earlier work would otherwise be
    // reported as the reason here.
    errno = 0;
    QByteArray before;
    if (mode == WriteMode::Append && QFile::exists(name)) {
        QFile old(name);
        if (!old.open(QIODevice::ReadOnly)) {
            error = ReasonOf(old);
            return false;
        }
        before = old.readAll();
        // readAll returns what it got even when reading breaks off; without this check the commit
        // would replace the old file with a shortened copy.
        if (old.error() != QFileDevice::NoError) {
            error = ReasonOf(old);
            return false;
        }
    }
    QSaveFile file(name);
    if (!file.open(QIODevice::WriteOnly)) {
        error = ReasonOf(file);
        return false;
    }
    // The chain stops at the first short or failed write. With nothing to append to, the first
    // part writes 0 bytes and passes.
    const bool written = file.write(before) == before.size() &&
                         file.write(text.data(), qint64(text.size())) == qint64(text.size()) &&
                         file.write("\r\n", 2) == 2;
    if (!written || !file.commit()) {
        // The reason is taken before cancelWriting, whose own file calls could change errno.
        error = ReasonOf(file);
        file.cancelWriting();
        return false;
    }
    return true;
}

} // namespace report
