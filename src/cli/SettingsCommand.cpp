// vexlor-cli settings: the settings walk without a window.
//   --defaults        the file the program writes at its first exit with nothing changed
//   --roundtrip FILE  FILE (a host path to a regular file) read and written back by the walk, on
//                     a copy in a temporary folder, lines the walk does not own left as they were
// Both act as a window that shows the Browse job and that the user did not touch. The file
// written is printed; an error the walk reports makes the status 1.
#include "Commands.h"
#include "Messages.h"

#include "app/settings/SettingsEngine.h"
#include "platform/Desktop.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>

namespace cli {

settings::ScreenSize SystemScreen()
{
    return {platform::GetSystemMetrics(platform::SM_CXSCREEN), platform::GetSystemMetrics(platform::SM_CYSCREEN)};
}

namespace {

int PrintFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Fail(path.toStdString(), "cannot read: " + file.errorString().toStdString());
    const QByteArray bytes = file.readAll();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stdout);
    return 0;
}

// The bytes of the file to walk. Only a regular file is read: a pipe or a device could keep
// the command waiting for ever.
bool ReadSource(const std::string& source, QByteArray& bytes, std::string& error)
{
    const QString path = QString::fromStdString(source);
    const QFileInfo info(path);
    if (!info.exists()) {
        error = "no such file";
        return false;
    }
    if (!info.isFile()) {
        error = "is not a regular file";
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = "cannot read: " + file.errorString().toStdString();
        return false;
    }
    bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        error = "cannot read: " + file.errorString().toStdString();
        return false;
    }
    return true;
}

int Defaults(const QTemporaryDir& dir)
{
    const QString path = dir.filePath("VexlorV3.ini");
    settings::SettingsEngine engine(SystemScreen(), path.toStdString());
    engine.LoadSettings(settings::LoadMode::Start);
    engine.SaveAtExit(engine.UnchangedWindow(settings::JobBrowse));
    return PrintFile(path);
}

int Roundtrip(const QTemporaryDir& dir, const QByteArray& source)
{
    const QString path = dir.filePath("VexlorV3.ini");
    QFile copy(path);
    if (!copy.open(QIODevice::WriteOnly) || copy.write(source) != source.size() || !copy.flush())
        return Fail(path.toStdString(), "cannot write: " + copy.errorString().toStdString());
    copy.close();
    settings::SettingsEngine engine(SystemScreen(), path.toStdString());
    engine.LoadSettings(settings::LoadMode::Start);
    engine.GatherForWrite(engine.UnchangedWindow(settings::JobBrowse));
    engine.IniWriteRead("write");
    return PrintFile(path);
}

} // namespace

int RunSettings(const Args& args)
{
    const bool defaults = args.size() == 1 && args[0] == "--defaults";
    const bool roundtrip = args.size() == 2 && args[0] == "--roundtrip";
    if (!defaults && !roundtrip) {
        std::fputs("usage: vexlor-cli settings --defaults | --roundtrip FILE\n", stderr);
        return kBadArguments;
    }
    QByteArray source;
    std::string error;
    if (roundtrip && !ReadSource(args[1], source, error))
        return Fail(args[1], error);
    // Removed with everything in it when the command ends.
    QTemporaryDir dir;
    if (!dir.isValid())
        return Fail(QDir::tempPath().toStdString(), "no temporary folder: " + dir.errorString().toStdString());
    SetMessageSubject(roundtrip ? args[1] : std::string());
    return defaults ? Defaults(dir) : Roundtrip(dir, source);
}

} // namespace cli
