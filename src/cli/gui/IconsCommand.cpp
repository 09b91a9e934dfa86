// vexlor-cli icons [--extract N OUT.png] FILE: the icons stored in a file.
#include "cli/Commands.h"
#include "cli/HostPath.h"
#include "cli/Messages.h"
#include "cli/OutputFile.h"

#include "platform/IconExtract.h"
#include "platform/gui/IconImages.h"

#include <QBuffer>
#include <QImage>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace cli {
namespace {

int Usage()
{
    std::fprintf(stderr, "usage: vexlor-cli icons [--extract N OUT.png] FILE\n");
    return kBadArguments;
}

// Finds the icon and encodes it in memory before the output is written, so a file without that
// icon, or a failed encoding, returns before WriteOutputFile is called.
int Extract(const std::string& file, std::uint32_t index, const std::string& output)
{
    std::string path, error;
    if (!ReadableFileArgument(file, path, error))
        return Fail(file, error);
    const QImage image = platform::ExtractIconImage(path, index);
    if (image.isNull())
        return Fail(file, "the file has no icon " + std::to_string(index));
    QByteArray png;
    QBuffer buffer(&png);
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG") || png.isEmpty())
        return Fail(file, "icon " + std::to_string(index) + " cannot be encoded as PNG");
    if (!WriteOutputFile(output, png, error))
        return Fail(output, "cannot write: " + error);
    return 0;
}

} // namespace

// One argument prints the icon count; four, in the order of the usage text, extract an icon.
int RunIcons(const Args& args)
{
    if (args.size() == 1) {
        std::string path, error;
        if (!ReadableFileArgument(args[0], path, error))
            return Fail(args[0], error);
        std::printf("%u\n", platform::ExtractIconCount(path));
        return 0;
    }
    if (args.size() != 4 || args[0] != "--extract")
        return Usage();
    char* end = nullptr;
    const unsigned long index = std::strtoul(args[1].c_str(), &end, 10);
    // strtoul stops at the first character that is no digit, so "12x" leaves end at the x. It also
    // takes an empty text as 0 and wraps a negative number, hence those two tests. The upper limit
    // matters where unsigned long has 64 bits: the cast below would turn 4294967296 into icon 0.
    if (!end || *end != '\0' || args[1].empty() || args[1][0] == '-' || index > 0xFFFFFFFFul)
        return Usage();
    return Extract(args[3], static_cast<std::uint32_t>(index), args[2]);
}

} // namespace cli
