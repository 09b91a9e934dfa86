// The uri-list both ways. URLs are handled as bytes, never through QUrl's decoding to text, so a
// file name that is not UTF-8 reaches the file services byte for byte.
#include "platform/DropFiles.h"

#include "platform/Drives.h"

#include <QMimeData>
#include <QSysInfo>

namespace platform {

namespace {

bool IsLocalAuthority(const QByteArray& authority)
{
    if (authority.isEmpty() || authority.compare("localhost", Qt::CaseInsensitive) == 0)
        return true;
    return QString::fromLatin1(authority).compare(QSysInfo::machineHostName(), Qt::CaseInsensitive) == 0;
}

// The host path of a local file URL ("file:///a", "file://localhost/a", "file:/a"); false for
// any other URL.
bool HostPathOfUrl(const QByteArray& url, std::string& hostPath)
{
    if (url.size() < 6 || url.left(5).toLower() != "file:")
        return false;
    QByteArray rest = url.mid(5);
    if (rest.startsWith("//")) {
        const qsizetype slash = rest.indexOf('/', 2);
        if (slash < 0 || !IsLocalAuthority(rest.mid(2, slash - 2)))
            return false;
        rest = rest.mid(slash);
    }
    if (!rest.startsWith('/'))
        return false;
    for (const char stop : {'?', '#'}) { // a query or fragment; such a character in a name is encoded
        const qsizetype at = rest.indexOf(stop);
        if (at >= 0)
            rest.truncate(at);
    }
    QByteArray path = QByteArray::fromPercentEncoding(rest);
    if (path.contains('\0'))
        return false;
    while (path.size() > 1 && path.endsWith('/'))
        path.chop(1);
    hostPath.assign(path.constData(), static_cast<std::size_t>(path.size()));
    return true;
}

} // namespace

QByteArray FileListData(const std::vector<std::string>& windowsPaths)
{
    QByteArray list;
    for (const std::string& path : windowsPaths) {
        std::string host = path;
        if (path.empty() || (path.front() != '/' && !ToHostPath(path, host)))
            continue;
        list += "file://";
        list += QByteArray(host.data(), static_cast<qsizetype>(host.size())).toPercentEncoding("/");
        list += "\r\n";
    }
    return list;
}

DroppedPaths ReadUriList(const QByteArray& bytes)
{
    DroppedPaths dropped;
    for (const QByteArray& raw : bytes.split('\n')) {
        const QByteArray line = raw.trimmed();
        std::string host;
        if (line.isEmpty() || line.startsWith('#') || !HostPathOfUrl(line, host))
            continue;
        if (host.find('\\') != std::string::npos) {
            dropped.refused.push_back(host);
            continue;
        }
        const std::string windows = ToWindowsPath(host);
        dropped.paths.push_back(windows.empty() ? host : windows);
    }
    return dropped;
}

bool OffersFileList(const QMimeData& data)
{
    return data.hasFormat(QLatin1String(kFileListFormat)) || data.hasFormat(QLatin1String(kGnomeFileListFormat));
}

DroppedPaths ReadFileList(const QMimeData& data)
{
    if (data.hasFormat(QLatin1String(kFileListFormat)))
        return ReadUriList(data.data(QLatin1String(kFileListFormat)));
    if (data.hasFormat(QLatin1String(kGnomeFileListFormat)))
        return ReadUriList(data.data(QLatin1String(kGnomeFileListFormat))); // its "copy" line is no URL
    return {};
}

} // namespace platform
