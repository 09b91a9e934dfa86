/*
 * Prepares the surroundings a report runs in and the entries it lists, and takes the finished text
 * apart. The constructor sets the environment first, then has the platform code reload its drives
 * and locale, and last redirects message boxes into a list that tests inspect. The methods that
 * create entries all end in the one that sets the time, because writing a file would otherwise
 * leave the current time on it. The destructor puts the message presenter back while the fixture
 * still exists.
 */
#include "ReportFixture.h"

#include "platform/Drives.h"
#include "platform/Locale.h"

#include <QDateTime>
#include <QTimeZone>

#include <fcntl.h>
#include <fstream>
#include <sys/stat.h>

namespace {

timespec UtcTime(const char* utc)
{
    const QDateTime t = QDateTime::fromString(QString::fromLatin1(utc), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // Parsing yields a local time, so its date and clock reading are taken over unchanged into
    // UTC. Otherwise the result would shift with the zone of the machine.
    QDateTime asUtc(t.date(), t.time(), QTimeZone::utc());
    return timespec{static_cast<time_t>(asUtc.toSecsSinceEpoch()), 0};
}

} // namespace

// Members are initialized in the order of their declaration: the folder must come before the drive
// variable, whose value contains its path.
ReportFixture::ReportFixture() : drives("VEXLOR_DRIVES", "C:=/;T:=" + dir.path()), zone("TZ", "UTC")
{
    platform::ReloadDriveMap();
    platform::SetLocaleOverride("en_US");
    platform::ReloadLocale();
    // The lambda holds this fixture and answers at once with the default for the box's buttons, so
    // no test waits for a click.
    m_previous = platform::SetMessagePresenter([this](const platform::MessageBoxRequest& r) {
        boxes.push_back(r);
        return platform::DefaultAnswer(r.style);
    });
}

ReportFixture::~ReportFixture()
{
    // Must happen before the fixture is gone, as the presenter set above writes into its list.
    platform::SetMessagePresenter(m_previous);
    platform::SetLocaleOverride({});
    platform::ReloadDriveMap();
}

void ReportFixture::touch(const std::string& relative, const char* utc)
{
    const timespec t = UtcTime(utc);
    const timespec times[2] = {t, t};
    // Sets both access and write time, and for a link those of the link itself, not of its target.
    ASSERT_EQ(utimensat(AT_FDCWD, dir.host(relative).c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << relative;
}

void ReportFixture::file(const std::string& relative, std::size_t size, const char* utc)
{
    bytesFile(relative, std::string(size, '\0'), utc);
}

void ReportFixture::bytesFile(const std::string& relative, const std::string& bytes, const char* utc)
{
    dir.writeFile(relative, bytes);
    // Has to follow the write, which sets the time to now.
    touch(relative, utc);
}

void ReportFixture::folder(const std::string& relative, const char* utc)
{
    dir.makeDir(relative);
    // Creating an entry inside later changes the folder's time again; a test that shows this time
    // must set it after filling the folder.
    touch(relative, utc);
}

void ReportFixture::copyData(const std::string& dataName, const std::string& relative, const char* utc)
{
    std::ifstream in(std::string(VEXLOR_TEST_DATA) + "/" + dataName, std::ios::binary);
    // A missing data file fails the test here and returns before an empty copy could be written.
    ASSERT_TRUE(in) << dataName;
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    bytesFile(relative, bytes, utc);
}

std::string ReportFixture::todayTag()
{
    return "[" + platform::FormatDateTime(platform::LocalNow(), "dd-mmm-yy") + "]";
}

std::vector<std::string> CrLfLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find("\r\n", start);
        // Text after the last CR LF still counts as a line, as in a stopped report. A closing CR
        // LF adds no empty line, an empty text gives none, and a blank line inside comes out as
        // "".
        const std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        EXPECT_EQ(line.find('\n'), std::string::npos) << "bare line feed in: " << line;
        lines.push_back(line);
        if (end == std::string::npos)
            break;
        start = end + 2;
    }
    return lines;
}
