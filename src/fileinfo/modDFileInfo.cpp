#include "modDFileInfo.h"

#include "platform/Desktop.h"
#include "platform/Drives.h"
#include "platform/ErrorText.h"
#include "platform/FileSystem.h"
#include "platform/Locale.h"
#include "platform/MessageBox.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QLocale>
#include <QString>
#include <QThread>

namespace modDFileInfo {

std::string TrimAtNull(const std::string& text)
{
    const auto nul = text.find('\0');
    return nul == std::string::npos ? text : text.substr(0, nul);
}

std::string AddBackslash(const std::string& path)
{
    // A host path (the program's own folder where no drive holds it) takes its own separator.
    const char separator = !path.empty() && path[0] == '/' ? '/' : '\\';
    if (!path.empty() && path.back() == separator)
        return path;
    return path + separator;
}

bool IsFolder(const std::string& path)
{
    const std::uint32_t a = platform::GetFileAttributes(path);
    return a != platform::INVALID_FILE_ATTRIBUTES && (a & platform::FILE_ATTRIBUTE_DIRECTORY);
}

bool IsPlainFile(const std::string& path)
{
    const std::uint32_t a = platform::GetFileAttributes(path);
    return a != platform::INVALID_FILE_ATTRIBUTES && !(a & platform::FILE_ATTRIBUTE_DIRECTORY);
}

bool PathExists(const std::string& path)
{
    return platform::GetFileAttributes(path) != platform::INVALID_FILE_ATTRIBUTES;
}

std::string EnsureFolder(const std::string& path)
{
    if (IsFolder(path))
        return path;
    std::string trimmed = path;
    while (trimmed.size() > 3 && trimmed.back() == '\\')
        trimmed.pop_back();
    return platform::CreateDirectory(trimmed) ? path : std::string();
}

void ShowError(const std::string& text, const std::string& where)
{
    const std::string message = where.empty() ? text : "Error in: " + where + "\r\n" + text;
    platform::MessageBox(message, "VexlorV3", platform::MB_OK | platform::MB_ICONERROR);
}

bool IsValidFileName(const std::string& name)
{
    static const std::string kReserved = "\\/:*?\"<>|";
    if (name.find_first_of(kReserved) == std::string::npos)
        return true;
    std::string text = "A filename cannot contain any of the following characters:\r\n\t";
    for (char c : kReserved) {
        text += ' ';
        text += c;
    }
    platform::MessageBox(text, "Rename", platform::MB_OK | platform::MB_ICONERROR);
    return false;
}

bool ReportApiError(std::uint32_t code)
{
    std::string text = platform::FormatMessage(code);
    if (text.empty())
        return false;
    if (text.size() > 256)
        text.resize(256);
    platform::MessageBox(text, "VexlorV3", platform::MB_OK | platform::MB_ICONERROR);
    return true;
}

std::string ErrorDescription(std::uint32_t code)
{
    std::string text = platform::FormatMessage(code);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
    return text.empty() ? "Error " + std::to_string(code) : text;
}

void CopyToClipboard(const std::string& text) { platform::SetClipboardText(text); }

bool IsRemovableDrive(const std::string& path, bool floppyOnly)
{
    if (path.size() < 2)
        return false;
    if (platform::GetDriveType(path.substr(0, 3)) != platform::DRIVE_REMOVABLE)
        return false;
    if (!floppyOnly)
        return true;
    const char letter = static_cast<char>(path[0] & ~0x20);
    return letter == 'A' || letter == 'B';
}

std::string ReplaceAll(const std::string& text, const std::string& find, const std::string& replacement)
{
    if (find.empty())
        return text;
    std::string result;
    result.reserve(text.size());
    std::size_t start = 0;
    for (std::size_t hit; (hit = text.find(find, start)) != std::string::npos; start = hit + find.size()) {
        result.append(text, start, hit - start);
        result += replacement;
    }
    result.append(text, start, std::string::npos);
    return result;
}

namespace {

// The formats a user types dates in: the locale's short date with or without time, then ISO.
QDateTime ParseLocalDate(const QString& text)
{
    // The conventions the program writes dates in (the platform layer's locale), so every date
    // it shows can be typed back.
    // The patterns are the ones the texts were made from: without the zone field Qt's long
    // time has, and with day periods as the am/pm marker.
    const platform::LocaleConventions& conv = platform::CurrentLocale();
    const QLocale locale(QString::fromStdString(conv.name));
    const QString shortDate = QString::fromStdString(conv.qtShortDate);
    const QStringList formats = {
        shortDate + " " + QString::fromStdString(conv.qtLongTime),
        shortDate + " " + QString::fromStdString(conv.qtShortTime),
        shortDate,
        "yyyy-MM-dd HH:mm:ss",
        "yyyy-MM-dd HH:mm",
        "yyyy-MM-dd",
    };
    for (const QString& f : formats) {
        QDateTime dt = locale.toDateTime(text, f);
        if (!dt.isValid()) {
            const QDate d = locale.toDate(text, f);
            if (d.isValid())
                dt = QDateTime(d, QTime(0, 0));
        }
        if (!dt.isValid())
            continue;
        // A two-digit year reads as 1930 to 2029, as the desktop's date input does; Qt would
        // put every one of them in the 1900s.
        if (!f.contains(QLatin1String("yyyy")) && dt.date().year() >= 1900 && dt.date().year() < 1930)
            dt = dt.addYears(100);
        return dt;
    }
    return {};
}

} // namespace

bool LocalDateToFileTime(const std::string& dateText, platform::FileTime& result)
{
    const QDateTime dt = ParseLocalDate(QString::fromUtf8(dateText).trimmed());
    if (!dt.isValid())
        return false;
    platform::SystemTime st;
    st.year = dt.date().year();
    st.month = dt.date().month();
    st.day = dt.date().day();
    st.hour = dt.time().hour();
    st.minute = dt.time().minute();
    st.second = dt.time().second();
    platform::FileTime local = 0;
    if (!platform::SystemTimeToFileTime(st, local))
        return false;
    // The offset in force now, not the date's own: every time text shows a file time shifted
    // by the present offset, so a date typed as the list shows it must come back to that time.
    const std::int64_t shift = static_cast<std::int64_t>(platform::PresentUtcOffsetSeconds()) * 10000000;
    const std::int64_t utc = static_cast<std::int64_t>(local) - shift;
    if (utc < 0)
        return false;
    result = static_cast<platform::FileTime>(utc);
    return true;
}

std::string FileExtension(const std::string& path)
{
    const auto slash = path.find_last_of('\\');
    const auto dot = path.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return {};
    return path.substr(dot);
}

void WaitMs(std::uint32_t milliseconds, WaitInput input)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < milliseconds) {
        if (input == WaitInput::LetInputRun)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(1);
    }
}

bool PushRecent(std::vector<std::string>& list, const std::string& text, std::size_t capacity, bool noDuplicates)
{
    if (noDuplicates) {
        for (const std::string& entry : list)
            if (entry == text)
                return true;
    }
    list.insert(list.begin(), text);
    if (list.size() > capacity)
        list.resize(capacity);
    return true;
}

bool EqualsNoCase(const std::string& a, const std::string& b)
{
    if (a == b)
        return true;
    return QString::fromUtf8(a).compare(QString::fromUtf8(b), Qt::CaseInsensitive) == 0;
}

void RemoveFromList(std::vector<std::string>& list, const std::string& text)
{
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (EqualsNoCase(*it, text)) {
            list.erase(it);
            return;
        }
    }
}

} // namespace modDFileInfo
