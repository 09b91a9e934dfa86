// vexlor-cli settings: the settings walk without a window.
//   --defaults        the file the program writes at its first exit with nothing changed
//   --roundtrip FILE  FILE read and written back by the walk (on a copy), lines the walk does
//                     not own left as they were
// Both act as a window that shows the Browse job and that the user did not touch.
#include "Commands.h"

#include "app/settings/SettingsEngine.h"
#include "platform/Desktop.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

namespace cli {

namespace {

settings::ScreenSize Screen()
{
    return {platform::GetSystemMetrics(platform::SM_CXSCREEN),
            platform::GetSystemMetrics(platform::SM_CYSCREEN)};
}

int PrintFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "vexlor-cli settings: cannot read %s\n", qPrintable(path));
        return 1;
    }
    const QByteArray bytes = file.readAll();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stdout);
    return 0;
}

int Defaults(const QTemporaryDir& dir)
{
    const QString path = dir.filePath("VexlorV3.ini");
    settings::SettingsEngine engine(Screen(), path.toStdString());
    engine.LoadSettings(settings::LoadMode::Start);
    engine.SaveAtExit(engine.UnchangedWindow(settings::JobBrowse));
    return PrintFile(path);
}

int Roundtrip(const QTemporaryDir& dir, const std::string& source)
{
    const QString path = dir.filePath("VexlorV3.ini");
    if (!QFile::copy(QString::fromStdString(source), path)) {
        std::fprintf(stderr, "vexlor-cli settings: cannot copy %s\n", source.c_str());
        return 1;
    }
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    settings::SettingsEngine engine(Screen(), path.toStdString());
    engine.LoadSettings(settings::LoadMode::Start);
    engine.GatherForWrite(engine.UnchangedWindow(settings::JobBrowse));
    engine.IniWriteRead("write");
    return PrintFile(path);
}

} // namespace

int RunSettings(const Args& args)
{
    QTemporaryDir dir;
    if (!dir.isValid()) {
        std::fputs("vexlor-cli settings: no temporary folder\n", stderr);
        return 1;
    }
    if (args.size() == 1 && args[0] == "--defaults")
        return Defaults(dir);
    if (args.size() == 2 && args[0] == "--roundtrip")
        return Roundtrip(dir, args[1]);
    std::fputs("usage: vexlor-cli settings --defaults | --roundtrip FILE\n", stderr);
    return 2;
}

} // namespace cli
