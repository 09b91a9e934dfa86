// The program as a user installs it: every file in its place, the validators of the desktop
// satisfied, the manual pages and the completion in step with the programs' own help.
#include "support/ProcessRun.h"
#include "support/TempDir.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;
using testsupport::ProcessRun;
using testsupport::TempDir;

namespace {

// Starts from the test's own environment, so PATH and the locale still reach the programs. The
// offscreen platform lets Qt run where no display exists, and VEXLOR_HOME is removed so that a
// value set in the developer's shell cannot steer the run.
QProcessEnvironment HeadlessEnvironment()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.remove("VEXLOR_HOME");
    return env;
}

// A user whose home and XDG folders lie in home, with one drive for the whole file system.
QProcessEnvironment OwnHomeEnvironment(const TempDir& home)
{
    QProcessEnvironment env = HeadlessEnvironment();
    // HOME alone would not do: XDG variables inherited from the session take precedence over the
    // folders derived from it.
    env.insert("HOME", QString::fromStdString(home.path()));
    env.insert("XDG_CONFIG_HOME", QString::fromStdString(home.host("config")));
    env.insert("XDG_DATA_HOME", QString::fromStdString(home.host("data")));
    env.insert("VEXLOR_DRIVES", "C:=/");
    return env;
}

// The default argument is evaluated anew at each call, so a run without env gets a fresh headless
// environment. Callers pass either a full path from Bin or the bare name of a tool such as
// appstreamcli.
ProcessRun RunInstalled(const std::string& program, const QStringList& args,
                        const QProcessEnvironment& env = HeadlessEnvironment())
{
    return testsupport::RunProgramWith(QString::fromStdString(program), args, env);
}

// Runs a shell command line (pipes, sourcing a script); the test writes every word of it.
ProcessRun Shell(const std::string& script)
{
    // It has to be bash, not a plain sh: the completion test fills arrays and reads COMPREPLY, and
    // the manual test sets pipefail. The whole script travels as the one argument after -c.
    return RunInstalled("/bin/bash", {"-c", QString::fromStdString(script)});
}

// A file that cannot be opened gives an empty string and no failure here; it is the caller's
// search for an expected text that then fails. Binary mode keeps the bytes of a PNG as they are.
std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The man page's text with its escapes for dashes and fonts taken out, so "\-\-sort" reads
// "--sort".
std::string ManSource(const fs::path& page)
{
    // The exit status is not looked at: a page that cannot be unpacked leaves the text empty, and
    // the callers' searches fail on it.
    const ProcessRun r = Shell("zcat '" + page.string() + "'");
    QString text = QString::fromStdString(r.out);
    // For example "\fB\-\-sort\fR" becomes "\fB--sort\fR" here and "--sort" after the next step.
    text.replace("\\-", "-");
    text.remove(QRegularExpression(R"(\\f[BIRP])"));
    return text.toStdString();
}

// Every word of the text that is an option: "-h", "--sort", "-platform".
std::set<std::string> OptionsIn(const std::string& text)
{
    std::set<std::string> options;
    // The lookbehind refuses a dash that follows a letter or another dash, so "look-in" gives no
    // "-in" and "--sort" is not found a second time as "-sort". The first alternative needs at
    // least two letters and must end in one, so "--size-format=N" gives "--size-format"; the
    // second takes single letters such as "-h".
    static const QRegularExpression option(R"((?<![\w-])(--?[a-z][a-z-]*[a-z]|-[a-z])\b)");
    auto it = option.globalMatch(QString::fromStdString(text));
    while (it.hasNext())
        options.insert(it.next().captured(1).toStdString());
    return options;
}

std::string ExpectedVersionText()
{
    char text[48];
    // Minor is padded to two digits and revision to four, so 3, 1 and 42 give "3.01.0042". Three
    // ints of at most 11 characters, two dots and the terminator take 36 bytes, which fits the
    // buffer.
    std::snprintf(text, sizeof text, "%d.%02d.%04d", VEXLOR_VERSION_MAJOR, VEXLOR_VERSION_MINOR,
                  VEXLOR_VERSION_REVISION);
    return text;
}

// One installation into a temporary prefix, shared by the tests of this binary.
class Installed : public ::testing::Test {
protected:
    // Runs once before the first test. The result of the installation is only stored here; SetUp
    // judges it before each test.
    static void SetUpTestSuite()
    {
        s_prefix = new TempDir;
        // cmake --install copies what the build folder already holds and builds nothing, so the
        // build must be finished first. --prefix overrides the prefix chosen at configure time.
        s_install = new ProcessRun(RunInstalled(VEXLOR_CMAKE_COMMAND, {"--install", VEXLOR_BUILD_DIR, "--prefix",
                                                                       QString::fromStdString(s_prefix->path())}));
    }
    static void TearDownTestSuite()
    {
        delete s_install;
        delete s_prefix;
    }
    // A fatal failure in SetUp keeps the test body from running, so a broken installation shows
    // cmake's own output instead of a trail of missing files.
    void SetUp() override { ASSERT_EQ(s_install->status, 0) << s_install->out << s_install->err; }

    static fs::path Prefix() { return s_prefix->path(); }
    static std::string Bin(const char* name) { return (Prefix() / "bin" / name).string(); }
    static fs::path Share(const std::string& relative) { return Prefix() / "share" / relative; }

    // Null until SetUpTestSuite has run, so Prefix, Bin and Share may be called only from then
    // until the tear-down. All tests see the same folder: one that leaves a file in it can fail
    // another that lists it.
    static inline TempDir* s_prefix = nullptr;
    static inline ProcessRun* s_install = nullptr;
};

} // namespace

TEST_F(Installed, PutsExactlyTheProgramsFilesIntoThePrefix)
{
    std::set<std::string> files;
    // Directories are left out and paths are taken relative to the prefix, so they compare with
    // the literal names below.
    for (const auto& entry : fs::recursive_directory_iterator(Prefix()))
        if (!entry.is_directory())
            files.insert(fs::relative(entry.path(), Prefix()).string());
    // The complete list, kept by hand: a file added to the installation must be added here too.
    std::set<std::string> expected = {
        "bin/vexlorv3",
        "bin/vexlor-cli",
        "libexec/vexlorv3/vexlor-cli-gui",
        "share/applications/vexlorv3.desktop",
        "share/icons/hicolor/scalable/apps/vexlorv3.svg",
        "share/metainfo/vexlorv3.metainfo.xml",
        "share/man/man1/vexlorv3.1.gz",
        "share/man/man1/vexlor-cli.1.gz",
        "share/bash-completion/completions/vexlor-cli",
    };
    // Size 16, for example, adds "share/icons/hicolor/16x16/apps/vexlorv3.png".
    for (int size : {16, 24, 32, 48, 64, 128, 256})
        expected.insert("share/icons/hicolor/" + std::to_string(size) + "x" + std::to_string(size) +
                        "/apps/vexlorv3.png");
    // Comparing whole sets catches a stray file as well as a missing one.
    EXPECT_EQ(files, expected);

    // The bit for others matters because the user who runs the program need not be the one who
    // installed it.
    for (const char* program : {"vexlorv3", "vexlor-cli"})
        EXPECT_NE(fs::status(Bin(program)).permissions() & fs::perms::others_exec, fs::perms::none) << program;
    // Each rendered size is a PNG of that size: the 8-byte signature, then IHDR's width and height.
    for (int size : {16, 256}) {
        const std::string png = ReadFile(
            Share("icons/hicolor/" + std::to_string(size) + "x" + std::to_string(size) + "/apps/vexlorv3.png"));
        // Fatal, because the reads below index up to byte 23 without a check of their own.
        ASSERT_GT(png.size(), 24u);
        // The signature's first byte is not a letter, so the name starts at offset 1.
        EXPECT_EQ(png.substr(1, 3), "PNG");
        // The cast to uint8_t comes first because char may be signed: a byte of 0x80 would
        // otherwise widen to 0xFFFFFF80 and overwrite the higher bytes in the OR. The bytes 00 00
        // 01 00 give 1 << 8, which is 256.
        auto bigEndian = [&png](std::size_t at) {
            return (std::uint32_t(std::uint8_t(png[at])) << 24) | (std::uint32_t(std::uint8_t(png[at + 1])) << 16) |
                   (std::uint32_t(std::uint8_t(png[at + 2])) << 8) | std::uint32_t(std::uint8_t(png[at + 3]));
        };
        // Offset 16 is the 8-byte signature plus the chunk's 4-byte length and 4-byte type; the
        // height follows 4 bytes later.
        EXPECT_EQ(bigEndian(16), std::uint32_t(size)) << "width";
        EXPECT_EQ(bigEndian(20), std::uint32_t(size)) << "height";
    }
}

TEST_F(Installed, ProgramsAnswerHelpAndVersionWithoutADisplay)
{
    // No display and the X11 platform asked for: a window program that made its QApplication
    // before reading its options would abort here.
    QProcessEnvironment noDisplay = HeadlessEnvironment();
    // Replaces the offscreen value that HeadlessEnvironment put in, which would hide the need for
    // a display.
    noDisplay.insert("QT_QPA_PLATFORM", "xcb");
    noDisplay.remove("DISPLAY");
    noDisplay.remove("WAYLAND_DISPLAY");

    const ProcessRun version = RunInstalled(Bin("vexlorv3"), {"--version"}, noDisplay);
    EXPECT_EQ(version.status, 0) << version.err;
    // Compared whole, final newline included, so any extra line on standard output fails too.
    EXPECT_EQ(version.out, "VexlorV3 " + ExpectedVersionText() + "\n");

    const ProcessRun help = RunInstalled(Bin("vexlorv3"), {"--help"}, noDisplay);
    EXPECT_EQ(help.status, 0) << help.err;
    // rfind with position 0 can match only at the very start, which makes it a test for a prefix.
    EXPECT_EQ(help.out.rfind("usage: vexlorv3 ", 0), 0u) << help.out;

    const ProcessRun wrong = RunInstalled(Bin("vexlorv3"), {"--no-such-option"}, noDisplay);
    // Wrong usage has its own status, 2, and writes only to standard error, so a script that reads
    // the output never takes the message for a result.
    EXPECT_EQ(wrong.status, 2);
    EXPECT_EQ(wrong.out, "");
    EXPECT_NE(wrong.err.find("vexlorv3: unknown option '--no-such-option'"), std::string::npos) << wrong.err;
    EXPECT_NE(wrong.err.find("vexlorv3 --help"), std::string::npos) << wrong.err;

    // Writes to /dev/full fail with "no space left". Output is usually buffered, so the error may
    // appear only at the flush, and the program must check that as well to end with 1.
    const ProcessRun full = Shell("'" + Bin("vexlorv3") + "' --version > /dev/full");
    EXPECT_EQ(full.status, 1);
    EXPECT_NE(full.err.find("vexlorv3: cannot write the output"), std::string::npos) << full.err;

    const ProcessRun cli = RunInstalled(Bin("vexlor-cli"), {"--help"});
    EXPECT_EQ(cli.status, 0) << cli.err;
    EXPECT_EQ(cli.out.rfind("usage: vexlor-cli ", 0), 0u) << cli.out;

    // A command that needs the GUI libraries runs in the installed vexlor-cli-gui.
    const ProcessRun settings = RunInstalled(Bin("vexlor-cli"), {"settings", "--defaults"});
    EXPECT_EQ(settings.status, 0) << settings.err;
    EXPECT_EQ(settings.out.rfind("[General]", 0), 0u) << settings.out;
}

TEST_F(Installed, DesktopEntryAndMetadataPassTheirValidators)
{
    const fs::path desktop = Share("applications/vexlorv3.desktop");
    // The message names the package as well as the tool, since a machine without the validator
    // fails here too.
    const ProcessRun entry = RunInstalled("desktop-file-validate", {QString::fromStdString(desktop.string())});
    EXPECT_EQ(entry.status, 0) << "desktop-file-validate (desktop-file-utils): " << entry.out << entry.err;
    const std::string text = ReadFile(desktop);
    // The newlines on both sides make this match the whole line, so a longer command or a key that
    // merely ends in Exec does not pass.
    EXPECT_NE(text.find("\nExec=vexlorv3 %f\n"), std::string::npos) << text;
    // A bare name without path or extension is looked up in the icon theme, which is why it must
    // equal the base name of the installed icons.
    EXPECT_NE(text.find("\nIcon=vexlorv3\n"), std::string::npos) << text;
    // Installing must never make the program the desktop's file manager for folders.
    EXPECT_EQ(text.find("MimeType"), std::string::npos) << text;

    const fs::path metainfo = Share("metainfo/vexlorv3.metainfo.xml");
    // --no-net keeps the validator from trying the links in the file, so the result does not
    // depend on the network.
    const ProcessRun appstream = RunInstalled("appstreamcli",
                                              {"validate", "--no-net", QString::fromStdString(metainfo.string())});
    EXPECT_EQ(appstream.status, 0) << "appstreamcli (appstream): " << appstream.out << appstream.err;
    const std::string meta = ReadFile(metainfo);
    // The literals join around the version macro at compile time, so raising the project version
    // without adding a release entry fails here. The search stops after the version's closing
    // quote, which lets further attributes follow.
    EXPECT_NE(meta.find("<release version=\"" VEXLOR_PROJECT_VERSION "\""), std::string::npos) << meta;
    EXPECT_NE(meta.find("<launchable type=\"desktop-id\">vexlorv3.desktop</launchable>"), std::string::npos);
}

TEST_F(Installed, ManPagesRenderWithoutWarnings)
{
    for (const char* page : {"vexlorv3.1.gz", "vexlor-cli.1.gz"}) {
        const std::string path = Share(std::string("man/man1/") + page).string();
        // Without pipefail the status would be groff's alone, and a failed zcat would pass as an
        // empty page. -z drops the rendered text and -ww turns on all warnings; these need not
        // change the status, so standard error is compared as well.
        const ProcessRun r = Shell("set -o pipefail; zcat '" + path + "' | groff -ww -z -man");
        EXPECT_EQ(r.status, 0) << page << ": " << r.err;
        EXPECT_EQ(r.err, "") << page;
        // The order of the redirections matters: standard error is first sent to the captured
        // output, then standard output alone is discarded, so man.out holds just the warnings. The
        // fixed width keeps warnings about line breaking independent of the terminal.
        const ProcessRun man = Shell("MANWIDTH=80 man --warnings -l '" + path + "' 2>&1 >/dev/null");
        EXPECT_EQ(man.status, 0) << page;
        EXPECT_EQ(man.out, "") << page;
    }
}

TEST_F(Installed, ManPagesDescribeEveryOptionAndCommandOfTheHelp)
{
    for (const char* program : {"vexlorv3", "vexlor-cli"}) {
        const std::string help = RunInstalled(Bin(program), {"--help"}).out;
        // An empty help would yield no options, and the loop below would pass without checking
        // anything.
        ASSERT_FALSE(help.empty()) << program;
        // The source is searched, not the rendered page, where a line break could split an option.
        const std::string man = ManSource(Share(std::string("man/man1/") + program + ".1.gz"));
        // The check runs from the help to the page; an option that only the page names is not
        // noticed here.
        for (const std::string& option : OptionsIn(help))
            EXPECT_NE(man.find(option), std::string::npos) << program << " --help names " << option;
        // Named by hand because OptionsIn collects only words that begin with a dash.
        for (const char* variable : {"VEXLOR_DRIVES", "VEXLOR_HOME"})
            EXPECT_NE(man.find(variable), std::string::npos) << program << ": " << variable;
    }
    const std::string man = ManSource(Share("man/man1/vexlor-cli.1.gz"));
    // This list is also kept by hand. The heading must go on after a space, as in .SS "copy ...,
    // so a longer name that begins with the same letters does not count.
    for (const std::string command :
         {"list", "settings", "version", "icons", "tree", "copy", "move", "trash", "rename"})
        EXPECT_NE(man.find(".SS \"" + command + " "), std::string::npos) << command;
}

TEST_F(Installed, CompletionOffersEveryCommandAndOptionOfTheHelp)
{
    const std::string script = Share("bash-completion/completions/vexlor-cli").string();
    // Calls the completion function the way bash does: COMP_WORDS holds the line, COMP_CWORD is
    // the zero-based index of the word under the cursor, and the offers come back in COMPREPLY.
    // The words are pasted into shell code, so '' stands for an empty word, the cursor after a
    // space. With no offers printf still prints one empty line, and the set then holds one empty
    // string.
    auto complete = [&](const std::string& words, int current) {
        const ProcessRun r = Shell("source '" + script + "' && COMP_WORDS=(" + words + ") && COMP_CWORD=" +
                                   std::to_string(current) + " && _vexlor_cli && printf '%s\\n' \"${COMPREPLY[@]}\"");
        // The parts are joined by &&, so a script that does not load or a function that returns an
        // error shows up here.
        EXPECT_EQ(r.status, 0) << words << ": " << r.err;
        std::set<std::string> offered;
        std::istringstream lines(r.out);
        for (std::string line; std::getline(lines, line);)
            offered.insert(line);
        return offered;
    };

    // Word 1 is "ve", which only one command begins with.
    EXPECT_EQ(complete("vexlor-cli ve", 1), std::set<std::string>{"version"});
    EXPECT_EQ(complete("vexlor-cli list --size-format ''", 3),
              (std::set<std::string>{"0", "1", "2", "3", "4", "5", "6", "7"}));
    EXPECT_EQ(complete("vexlor-cli version --item File", 3), (std::set<std::string>{"FileDescription", "FileVersion"}));
    // Only the key after the last comma is completed, yet each offer repeats "Down," because bash
    // replaces the whole word.
    EXPECT_EQ(complete("vexlor-cli tree --keys Down,P", 3), (std::set<std::string>{"Down,PageUp", "Down,PageDown"}));

    // Each command line of the help: its name is offered first, its options after it.
    const std::string help = RunInstalled(Bin("vexlor-cli"), {"--help"}).out;
    const std::set<std::string> commands = complete("vexlor-cli ''", 1);
    // Exactly two spaces, a lower-case name, then the rest of the line; deeper indented lines do
    // not match, as their third character is a space. The multiline option lets ^ and $ work at
    // every line of the help.
    static const QRegularExpression commandLine(R"(^  ([a-z]+) +(.*)$)", QRegularExpression::MultilineOption);
    auto it = commandLine.globalMatch(QString::fromStdString(help));
    int seen = 0;
    while (it.hasNext()) {
        const auto match = it.next();
        const std::string command = match.captured(1).toStdString();
        ++seen;
        EXPECT_TRUE(commands.count(command)) << command;
        // Word 2 is "--", so the function is asked for the options of this command.
        const std::set<std::string> offered = complete("vexlor-cli " + command + " --", 2);
        for (const std::string& option : OptionsIn(match.captured(2).toStdString()))
            EXPECT_TRUE(offered.count(option)) << command << " " << option;
    }
    // Guards the loop itself: if the layout of the help changed and the pattern matched nothing,
    // the checks above would pass unused.
    EXPECT_GE(seen, 5) << help;
}

TEST_F(Installed, EngineToolsGuiHalfKeepsTheSettingsWhereTheToolDoes)
{
    // find runs in libexec/vexlorv3/vexlor-cli-gui and stores its look-in history in the
    // settings file: the installed programs' one in the XDG folder, not one beside the helper.
    TempDir home;
    const QProcessEnvironment env = OwnHomeEnvironment(home);
    home.writeFile("look/a.txt", "x");
    // The folder is given by its host path, not by a drive path.
    const ProcessRun find = RunInstalled(Bin("vexlor-cli"),
                                         {"find", QString::fromStdString(home.host("look")), "*.txt"}, env);
    EXPECT_EQ(find.status, 0) << find.err;
    EXPECT_NE(find.out.find("a.txt"), std::string::npos) << find.out;
    // A missing file reads as empty, so the next check covers both its existence and its content.
    const std::string settings = ReadFile(home.host("config") + "/VexlorV3/VexlorV3.ini");
    EXPECT_NE(settings.find("[LookIn]"), std::string::npos) << settings;
    // Searches the whole prefix, libexec included, so settings written beside the helper are found
    // wherever they land.
    for (const auto& entry : fs::recursive_directory_iterator(Prefix()))
        EXPECT_NE(entry.path().extension(), ".ini") << entry.path();
}

TEST_F(Installed, WindowKeepsItsFilesInTheXdgFoldersNotBesideItself)
{
    // Run as root the prefix is writable, yet an installed program must leave it alone.
    TempDir home;
    const QProcessEnvironment env = OwnHomeEnvironment(home);

    // Started directly and not through RunInstalled, because a window stays open until someone
    // closes it.
    QProcess window;
    window.setProcessEnvironment(env);
    window.setStandardInputFile(QProcess::nullDevice());
    window.start(QString::fromStdString(Bin("vexlorv3")), {});
    ASSERT_TRUE(window.waitForStarted());
    // The report folder is the sign that the start has come far enough to create the program's own
    // folders.
    const fs::path reports = home.host("data") + "/VexlorV3/Report";
    // At most 600 waits of 50 ms, so 30 seconds on a slow machine, but the loop ends as soon as
    // the folder appears.
    for (int i = 0; i < 600 && !fs::is_directory(reports) && window.state() == QProcess::Running; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // Taken before kill, after which the state would say nothing about the start.
    const bool running = window.state() == QProcess::Running;
    window.kill();
    // Waits for the killed process, so that it no longer writes into home when that goes out of
    // scope.
    window.waitForFinished();

    EXPECT_TRUE(running) << window.readAllStandardError().toStdString();
    EXPECT_TRUE(fs::is_directory(reports));
    std::set<std::string> bin;
    for (const auto& entry : fs::directory_iterator(Prefix() / "bin"))
        bin.insert(entry.path().filename().string());
    // A settings file or report folder beside the programs would be an extra name in this set.
    EXPECT_EQ(bin, (std::set<std::string>{"vexlor-cli", "vexlorv3"}));
}
