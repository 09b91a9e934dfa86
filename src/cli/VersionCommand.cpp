// vexlor-cli version [--fixed | --item NAME] FILE: the version resource reader without a window.
#include "Commands.h"
#include "HostPath.h"

#include "fileinfo/modGFVI_3.h"

#include <cstdio>
#include <string>

namespace cli {
namespace {

// Backslash, tab, CR and LF written as \\, \t, \r, \n so that one item stays on one line.
std::string Escaped(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\t': out += "\\t"; break;
        case '\r': out += "\\r"; break;
        case '\n': out += "\\n"; break;
        default: out += c;
        }
    }
    return out;
}

int Usage()
{
    std::fprintf(stderr, "usage: vexlor-cli version [--fixed | --item NAME] FILE\n");
    return 2;
}

} // namespace

int RunVersion(const Args& args)
{
    enum class Mode { List, Fixed, Item } mode = Mode::List;
    std::string item;
    std::string file;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--fixed") {
            mode = Mode::Fixed;
        } else if (args[i] == "--item" && i + 1 < args.size()) {
            mode = Mode::Item;
            item = args[++i];
        } else if (file.empty()) {
            file = args[i];
        } else {
            return Usage();
        }
    }
    if (file.empty())
        return Usage();
    const std::string path = WindowsPathOfFile(file);

    if (mode == Mode::Fixed || mode == Mode::Item) {
        // A text and its line end; nothing at all when there is no text.
        const std::string text = mode == Mode::Fixed ? modGFVI_3::FixedVersionText(path, "")
                                                     : modGFVI_3::StringItemText(path, item, "");
        if (!text.empty())
            std::printf("%s\n", text.c_str());
        return 0;
    }
    modGFVI_3::VersionItemList items;
    if (!modGFVI_3::GetVersionInfo(path, items))
        return 1;
    for (std::size_t i = 0; i < items.names.size(); ++i) {
        const std::string value = i < items.values.size() ? items.values[i] : std::string();
        std::printf("%zu\t%s\t%s\n", i, Escaped(items.names[i]).c_str(), Escaped(value).c_str());
    }
    return 0;
}

} // namespace cli
