/*
 * Writes a byte array to a host path by one of two routes, chosen by what already stands there: an
 * existing device or pipe is written directly, everything else goes through a save file. Either
 * route returns false with Qt's error text.
 */
#include "OutputFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QString>

namespace cli {

namespace {

bool WriteInPlace(const QString& path, const QByteArray& bytes, std::string& error)
{
    QFile file(path);
    // Unbuffered, so that write() itself meets the device's errors.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        error = file.errorString().toStdString();
        return false;
    }
    if (file.write(bytes) != bytes.size()) {
        error = file.errorString().toStdString();
        return false;
    }
    file.close();
    if (file.error() != QFileDevice::NoError) {
        error = file.errorString().toStdString();
        return false;
    }
    return true;
}

} // namespace

bool WriteOutputFile(const std::string& hostPath, const QByteArray& bytes, std::string& error)
{
    const QString path = QString::fromStdString(hostPath);
    const QFileInfo info(path);
    // A save file would put a regular file in place of a device or a pipe.
    if (info.exists() && !info.isFile() && !info.isDir())
        return WriteInPlace(path, bytes, error);
    // A folder comes this way too, and open() refuses it.
    QSaveFile file(path);
    // Without the fallback, open() fails when no temporary file can be made, instead of
    // overwriting the target directly.
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly)) {
        error = file.errorString().toStdString();
        return false;
    }
    if (file.write(bytes) != bytes.size() || !file.commit()) {
        // Read before cancelWriting(), which sets an error text of its own.
        error = file.errorString().toStdString();
        file.cancelWriting();
        return false;
    }
    return true;
}

} // namespace cli
