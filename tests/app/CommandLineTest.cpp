/*
 * Checks how the command line is parsed and how the version is written. Two tables feed argument
 * lists to ParseCommandLine(): one with input that must succeed, the other with input that must
 * fail with an exact message. The last test covers the padding in VersionText().
 */
#include "app/CommandLine.h"
#include "app/AppVersion.h"

#include <gtest/gtest.h>

using app::CommandLine;
using Action = app::CommandLine::Action;

// Words that are not options are joined with single blanks into the folder, so an unquoted path
// with blanks still works. Qt's own options are skipped together with their values, and after --
// even --help is folder text.
TEST(CommandLine, OptionsFolderWordsAndQtOptions)
{
    const struct {
        // Printed with a failed check, since the loop does not otherwise tell which row it was at.
        const char* name;
        std::vector<std::string> args;
        Action action;
        std::string folder;
    } cases[] = {
        {"nothing", {}, Action::Run, ""},
        {"a Windows folder", {"C:\\home\\ann"}, Action::Run, "C:\\home\\ann"},
        {"a folder with blanks in words", {"C:\\My", "Documents"}, Action::Run, "C:\\My Documents"},
        {"a Windows switch stays in the folder text", {"C:\\data", "/s"}, Action::Run, "C:\\data /s"},
        {"a lone dash is a word", {"-"}, Action::Run, "-"},
        {"help", {"--help"}, Action::ShowHelp, ""},
        {"short help", {"-h"}, Action::ShowHelp, ""},
        {"version", {"--version"}, Action::ShowVersion, ""},
        {"help wins over version", {"--version", "--help"}, Action::ShowHelp, ""},
        {"quit after the load", {"--quit-after-load", "/tmp"}, Action::Run, "/tmp"},
        {"option after the folder", {"/tmp", "--version"}, Action::ShowVersion, "/tmp"},
        {"after -- every word is folder", {"--", "-odd", "--help"}, Action::Run, "-odd --help"},
        {"Qt option with its value", {"-platform", "offscreen", "C:\\"}, Action::Run, "C:\\"},
        {"Qt option with two dashes", {"--style", "fusion", "D:\\"}, Action::Run, "D:\\"},
        {"Qt option with =value", {"-style=fusion", "D:\\"}, Action::Run, "D:\\"},
        {"Qt flag", {"-reverse", "D:\\"}, Action::Run, "D:\\"},
    };
    // Each row must also parse without an error, whatever its action.
    for (const auto& c : cases) {
        const CommandLine line = app::ParseCommandLine(c.args);
        EXPECT_EQ(line.action, c.action) << c.name;
        EXPECT_EQ(line.folder, c.folder) << c.name;
        EXPECT_EQ(line.error, "") << c.name;
        // The expected flag is derived from the first argument, so a new row using
        // --quit-after-load has to put it first.
        EXPECT_EQ(line.quitAfterLoad, c.args.size() > 0 && c.args[0] == "--quit-after-load") << c.name;
    }
}

// The message quotes the option as it was typed, dashes included. The position does not matter: a
// wrong option fails before or after a folder, and a Qt option at the end of the line lacks its
// value.
TEST(CommandLine, WrongOptionsFailWithTheirName)
{
    const struct {
        std::vector<std::string> args;
        std::string error;
    } cases[] = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"-x", "C:\\"}, "unknown option '-x'"},
        {{"C:\\", "--helpme"}, "unknown option '--helpme'"},
        {{"--help", "--nope"}, "unknown option '--nope'"}, // an error is never hidden by help
        {{"-platform"}, "option '-platform' needs a value"},
        {{"C:\\", "--style"}, "option '--style' needs a value"},
        {{"-platform=offscreen"}, "unknown option '-platform=offscreen'"}, // Qt would not take it
    };
    for (const auto& c : cases) {
        const CommandLine line = app::ParseCommandLine(c.args);
        // The message identifies the row here, as this table has no name column.
        EXPECT_EQ(line.action, Action::Fail) << c.error;
        EXPECT_EQ(line.error, c.error);
    }
}

// The widths are minimums: 1 becomes 01 and 6 becomes 0006, while 123 and 45678 are wider than
// their fields and stay whole.
TEST(ProgramVersion, TextHasOneTwoAndFourDigitFields)
{
    EXPECT_EQ(app::VersionText({3, 1, 6}), "3.01.0006");
    EXPECT_EQ(app::VersionText({3, 0, 0}), "3.00.0000");
    EXPECT_EQ(app::VersionText({10, 123, 45678}), "10.123.45678");
}
