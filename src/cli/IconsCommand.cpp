// vexlor-cli icons [--extract N OUT.png] FILE: the icons stored in a file.
#include "Commands.h"
#include "HostPath.h"

#include "platform/IconExtract.h"

#include <QImage>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace cli {
namespace {

int Usage()
{
    std::fprintf(stderr, "usage: vexlor-cli icons [--extract N OUT.png] FILE\n");
    return 2;
}

} // namespace

int RunIcons(const Args& args)
{
    // A single argument is always the file to count icons in, even if it reads "--extract".
    if (args.size() == 1) {
        std::printf("%u\n", platform::ExtractIconCount(WindowsPathOfFile(args[0])));
        return 0;
    }
    // The order is fixed: args[1] is N, args[2] the output and args[3] the file. The output name
    // goes to Qt as a host path, without conversion.
    if (args.size() != 4 || args[0] != "--extract")
        return Usage();
    char* end = nullptr;
    const unsigned long index = std::strtoul(args[1].c_str(), &end, 10);
    // The whole text must be a number: "12x" leaves end at the "x" and is refused. The upper limit
    // keeps the cast to 32 bits from changing the index.
    if (!end || *end != '\0' || args[1].empty() || index > 0xFFFFFFFFul)
        return Usage();
    const QImage image = platform::ExtractIconImage(WindowsPathOfFile(args[3]), static_cast<std::uint32_t>(index));
    if (image.isNull()) {
        std::fprintf(stderr, "vexlor-cli icons: the file has no icon %lu\n", index);
        return 1;
    }
    if (!image.save(QString::fromStdString(args[2]), "PNG")) {
        std::fprintf(stderr, "vexlor-cli icons: cannot write %s\n", args[2].c_str());
        return 1;
    }
    return 0;
}

} // namespace cli
