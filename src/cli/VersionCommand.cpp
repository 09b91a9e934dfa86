// vexlor-cli version [--fixed | --item NAME] FILE: the version resource reader without a window.
#include "Commands.h"
#include "HostPath.h"
#include "Messages.h"
#include "TextEscape.h"

#include "fileinfo/modGFVI_3.h"

#include <cstdio>
#include <string>

namespace cli {
namespace {

int Usage()
{
    std::fprintf(stderr, "usage: vexlor-cli version [--fixed | --item NAME] FILE\n");
    return kBadArguments;
}

} // namespace

// With no option it lists the items; --fixed and --item each print one text, and where both are
// given the later one decides. A second plain argument is refused with the usage text.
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
            // Stepping i past the name keeps it from being read as FILE: --item CompanyName a.dll
            // gives item CompanyName and file a.dll.
            item = args[++i];
        } else if (file.empty()) {
            file = args[i];
        } else {
            return Usage();
        }
    }
    if (file.empty())
        return Usage();
    std::string path, error;
    if (!ReadableFileArgument(file, path, error))
        return Fail(file, error);

    if (mode == Mode::Fixed || mode == Mode::Item) {
        // A text and its line end; nothing at all when there is no text.
        const std::string text = mode == Mode::Fixed ? modGFVI_3::FixedVersionText(path, "")
                                                     : modGFVI_3::StringItemText(path, item, "");
        // A missing text is not an error here: the output stays empty and the status is still 0,
        // so a script must test the output.
        if (!text.empty())
            std::printf("%s\n", text.c_str());
        return 0;
    }
    modGFVI_3::VersionItemList items;
    if (!modGFVI_3::GetVersionInfo(path, items))
        return Fail(file, "the file has no version information");
    for (std::size_t i = 0; i < items.names.size(); ++i) {
        // The two lists are not assumed to be equally long; a name without a value gets an empty
        // last cell.
        const std::string value = i < items.values.size() ? items.values[i] : std::string();
        std::printf("%zu\t%s\t%s\n", i, EscapedLine(items.names[i]).c_str(), EscapedLine(value).c_str());
    }
    return 0;
}

} // namespace cli
