/*
 * Turns the argument words into one CommandLine value in a single pass from left to right, and
 * holds the help text. A word is added to the folder, recorded as one of the program's own
 * options, or looked up in the Qt tables and passed over. The program's own options are compared
 * first, with their dashes; the Qt names are compared without them. An unknown option or a missing
 * value ends the pass at once.
 */
#include "CommandLine.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace app {

namespace {

// The options QGuiApplication and QApplication take out of the argument list themselves, with one
// or two dashes. Only -style and -stylesheet also take their value as "=value".
constexpr std::array<std::string_view, 13> kQtOptionsWithValue = {
    "platform",    "platformpluginpath", "platformtheme", "plugin",  "qwindowgeometry",
    "qwindowicon", "qwindowtitle",       "session",       "display", "geometry",
    "style",       "stylesheet",         "title"};
constexpr std::array<std::string_view, 3> kQtFlags = {"reverse", "widgetcount", "nograb"};

bool Contains(const auto& table, std::string_view name)
{
    return std::find(table.begin(), table.end(), name) != table.end();
}

std::string_view WithoutDashes(std::string_view word)
{
    // The word must start with a dash, which the parser has checked by then. Both "-style" and
    // "--style" give "style".
    word.remove_prefix(word.starts_with("--") ? 2 : 1);
    return word;
}

bool IsQtOptionWithJoinedValue(std::string_view name)
{
    return name.starts_with("style=") || name.starts_with("stylesheet=") || name.starts_with("qmljsdebugger=");
}

CommandLine Failure(std::string error)
{
    // Starting from a fresh value drops the folder and flags gathered before the error.
    CommandLine line;
    line.action = CommandLine::Action::Fail;
    line.error = std::move(error);
    return line;
}

} // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& args)
{
    CommandLine line;
    bool optionsEnded = false;
    auto addWord = [&line](const std::string& word) {
        // Testing the folder rather than a word count avoids a leading blank: "My" and "Files"
        // give "My Files", and an empty first word adds nothing.
        if (!line.folder.empty())
            line.folder += ' ';
        line.folder += word;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& word = args[i];
        // An empty word or a lone "-" is too short to be an option and goes to the folder.
        if (optionsEnded || word.size() < 2 || word[0] != '-') {
            addWord(word);
        } else if (word == "--") {
            optionsEnded = true;
        } else if (word == "--help" || word == "-h") {
            // The pass goes on after this, so a wrong option further along still turns the result
            // into Fail.
            line.action = CommandLine::Action::ShowHelp;
        } else if (word == "--quit-after-load") {
            line.quitAfterLoad = true;
        } else if (word == "--version") {
            // Help wins over version in either order: it is not replaced here, and a later --help
            // overwrites ShowVersion.
            if (line.action != CommandLine::Action::ShowHelp)
                line.action = CommandLine::Action::ShowVersion;
        } else if (const std::string_view name = WithoutDashes(word); Contains(kQtOptionsWithValue, name)) {
            // Stepping over the value keeps it out of the folder: in "-platform offscreen" the
            // second word is never looked at, even if it starts with a dash. As the last word, the
            // option has no value and fails.
            if (++i >= args.size())
                return Failure("option '" + word + "' needs a value");
        } else if (!Contains(kQtFlags, name) && !IsQtOptionWithJoinedValue(name)) {
            return Failure("unknown option '" + word + "'");
        }
    }
    return line;
}

std::string HelpText()
{
    return R"(usage: vexlorv3 [OPTION]... [FOLDER]

Explores the file system in one window: a folder tree, the list of a folder's
entries and a panel with what can be learned about the current file.

FOLDER is the folder shown first, a Windows path (C:\home\ann) or an existing
host path (/home/ann). Further words belong to it, so a path with blanks needs
no quotes; in a Windows path, text from the first "/" on is ignored. Without
FOLDER, the folder shown at the last exit comes back (C:\ the first time).

Options:
  -h, --help       print this help and exit
      --version    print the version and exit
      --quit-after-load
                   exit right after the start folder is listed, sorted and
                   painted for the first time (for timing the start)
      --           end of options: every further word belongs to FOLDER
Qt's own options (-platform NAME, -style NAME, -reverse, ...) are passed to Qt.

Environment:
  VEXLOR_DRIVES    the drive map, e.g. 'C:=/;D:=/media/usb'
                   (default: C: is /, the mounted volumes follow from D:)
  VEXLOR_HOME      folder for VexlorV3.ini and Report/ (default: beside the
                   executable when it is writable and not installed, else
                   $XDG_CONFIG_HOME/VexlorV3/ and
                   $XDG_DATA_HOME/VexlorV3/Report/)

Exit status: 0 on success, 1 when the window could not start or the output
could not be written, 2 for a wrong option.
)";
}

} // namespace app
