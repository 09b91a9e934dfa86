// The engine tool's failures, run as a user runs it: every one prints a line on stderr that
// names the command and the path, exits with 1 (2 for arguments that make no command), writes
// nothing on stdout and leaves no file behind, temporary or half-written.
#include "support/ProcessRun.h"
#include "support/TempDir.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using testsupport::ProcessRun;

// Runs the built command line tool once for each row of a table and checks its exit status, its
// output and the folders it could have left something in. SetUpTestSuite builds one folder that
// all rows share, with files and folders that are missing, unreadable or of the wrong kind, and
// finds out whether the tool can be started as an ordinary user. The test then replaces "@" by
// that folder in the arguments and in the expected path. Because the folder is shared, a file left
// behind by one row would also show up in the rows after it.
struct FailureCase {
    const char* name;
    QStringList args; // "@" stands for the fixture's folder
    int status;
    const char* subject;       // the path the message names ("@" as above); empty for none
    const char* reason;        // what else the message says
    bool unprivileged = false; // permissions must apply, also when the tests run as root
    // A path here sends the tool's stdout to that file. On /dev/full each write fails for lack of
    // space, which stands in for a full disk.
    const char* stdoutFile = "";
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter. Without it a
// failure would show the struct as raw bytes.
void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class CliFailures : public testing::TestWithParam<FailureCase> {
protected:
    static void SetUpTestSuite()
    {
        // Held by pointer so that the folder lives from the suite's set-up to its tear-down, not
        // for the whole program.
        s_dir = new testsupport::TempDir();
        const testsupport::TempDir& d = *s_dir;
        d.writeFile("plain.txt", "text");
        d.writeFile("settings.ini", "[Settings]\r\n");
        std::ifstream in(std::string(VEXLOR_TEST_DATA) + "/t32.exe", std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        d.writeFile("t32.exe", bytes.str());
        d.writeFile("secret.exe", bytes.str());
        d.writeFile("secret.ini", "[Settings]\r\n");
        d.makeDir("noread");
        // noenter gets mode 0644 below: without the execute bit its names can be read but not
        // looked up. The file inside gives a listing something to fail on.
        d.writeFile("noenter/inside.txt", "x");
        // Two different places on the host: a folder "with" inside "dir", and below it one folder
        // whose name contains a backslash. A tool that took the backslash for a separator would
        // list the first and succeed instead of reporting the name.
        d.writeFile("dir/with/elsewhere.txt", "listed through the wrong folder");
        d.makeDir("dir\\with");
        d.makeDir("tmp");
        d.makeDir("out");
        d.makeDir("readonly");
        // Qt's private runtime folders, one per user, kept out of the temporary folder watched.
        d.makeDir("runtime-unprivileged");
        ::mkfifo(d.host("fifo").c_str(), 0644);
        // Comes before the modes are changed and before "runtime" is made. That folder stays with
        // the user who runs the tests, while "runtime-unprivileged" is handed over, because Qt
        // expects a runtime folder to belong to its user with mode 0700.
        testsupport::HandToRunUser(d.path());
        d.makeDir("runtime");
        ::chmod(d.host("noread").c_str(), 0);
        ::chmod(d.host("noenter").c_str(), 0644);
        ::chmod(d.host("secret.exe").c_str(), 0);
        ::chmod(d.host("secret.ini").c_str(), 0);
        ::chmod(d.host("readonly").c_str(), 0555);
        ::chmod(d.host("runtime").c_str(), 0700);
        ::chmod(d.host("runtime-unprivileged").c_str(), 0700);
        // An ordinary user must be able to start the tool from where it was built.
        testsupport::RunOptions probe;
        probe.unprivileged = true;
        s_unprivilegedRuns = testsupport::RunProgram(QStringLiteral(VEXLOR_CLI_PATH), {"--help"}, probe).status == 0;
    }
    static void TearDownTestSuite()
    {
        delete s_dir;
        s_dir = nullptr;
    }

    static QString expand(const QString& text)
    {
        // Works on a copy, since replace changes the string in place. Each "@" is replaced, so a
        // row cannot use the character for anything else.
        return QString(text).replace("@", QString::fromStdString(s_dir->path()));
    }

    static std::vector<std::string> entriesOf(const std::string& folder)
    {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(s_dir->host(folder)))
            names.push_back(e.path().filename().string());
        return names;
    }

    static testsupport::TempDir* s_dir;
    static bool s_unprivilegedRuns;
};

testsupport::TempDir* CliFailures::s_dir = nullptr;
bool CliFailures::s_unprivilegedRuns = false;

TEST_P(CliFailures, SaysWhyNamingThePathAndLeavesNothingBehind)
{
    const FailureCase& c = GetParam();
    // Root is not held back by file modes, so these rows say nothing unless the tool really runs
    // as an ordinary user.
    if (c.unprivileged && !s_unprivilegedRuns)
        GTEST_SKIP() << "an ordinary user cannot start the tool from its build folder";
    QStringList args;
    for (const QString& a : c.args)
        args << expand(a);
    testsupport::RunOptions options;
    // C: leads to the shared folder, so C:\gone.exe and @/gone.exe name the same missing file in
    // two notations.
    options.drives = "C:=" + s_dir->path();
    options.unprivileged = c.unprivileged;
    options.stdoutFile = c.stdoutFile;
    // Temporary files go to the watched "tmp" folder, where the check at the end would find them.
    options.env = {{"TMPDIR", s_dir->host("tmp")},
                   {"XDG_RUNTIME_DIR", s_dir->host(c.unprivileged ? "runtime-unprivileged" : "runtime")}};
    const ProcessRun r = testsupport::RunProgram(QStringLiteral(VEXLOR_CLI_PATH), args, options);

    EXPECT_EQ(r.status, c.status) << r.err;
    EXPECT_EQ(r.out, "");
    const std::string command = c.args.isEmpty() ? std::string() : c.args[0].toStdString();
    EXPECT_NE(r.err.find("vexlor-cli " + command), std::string::npos) << r.err;
    if (*c.subject) {
        // The path is expected in quotes and as it was typed: a Windows path is not turned into
        // its host form.
        EXPECT_NE(r.err.find("'" + expand(c.subject).toStdString() + "'"), std::string::npos) << r.err;
    }
    EXPECT_NE(r.err.find(c.reason), std::string::npos) << r.err;
    for (const char* folder : {"tmp", "out", "readonly"})
        EXPECT_EQ(entriesOf(folder), std::vector<std::string>()) << folder;
}

// One name of 5000 characters, far above the 255 bytes Linux file systems commonly allow for a
// name. These strings are built at program start in the order they stand here, so they have to
// come before kCases, which copies them.
const std::string kLongName(5000, 'a');
const QString kLongComponent = QString::fromStdString("@/" + kLongName);
// The other limit: each name is short, but 500 pieces of 10 characters make more than the 4096
// bytes Linux allows for a path. The next constant does the same through a drive letter.
const QString kLongPath = QStringLiteral("@") + QStringLiteral("/aaaaaaaaa").repeated(500);
const QString kLongWindowsPath = QStringLiteral("C:") + QStringLiteral("\\aaaaaaaaa").repeated(500);

// Status 2 goes with arguments that make no command, 1 with a command that failed. For
// C:\does\not\exist the parent folder is missing too, so the message speaks of the path; for
// @/gone just the last name is missing, so it speaks of the file. An empty subject skips the check
// for a quoted path.
const FailureCase kCases[] = {
    {"ListMissingFolder",
     {"list", "C:\\does\\not\\exist"},
     1,
     "C:\\does\\not\\exist",
     "The system cannot find the path specified."},
    {"ListMissingHostFolder", {"list", "@/gone"}, 1, "@/gone", "The system cannot find the file specified."},
    {"ListPlainFile", {"list", "@/plain.txt"}, 1, "@/plain.txt", "is not a folder"},
    {"ListUnreadableFolder", {"list", "@/noread"}, 1, "@/noread", "Access is denied.", true},
    {"ListFolderThatCannotBeEntered", {"list", "@/noenter"}, 1, "@/noenter", "Access is denied.", true},
    {"ListNameTooLong", {"list", kLongComponent}, 1, "", "The filename or extension is too long."},
    {"ListPathTooLong", {"list", kLongPath}, 1, "", "The filename or extension is too long."},
    {"ListWindowsPathTooLong", {"list", kLongWindowsPath}, 1, "", "The filename or extension is too long."},
    {"ListHostNameWithBackslash", {"list", "@/dir\\with"}, 1, "@/dir\\with", "backslash"},
    {"ListOnAFullDisk", {"list", "@"}, 1, "", "No space left on device", false, "/dev/full"},
    {"ListSortByNoColumn", {"list", "--sort", "Colour", "@"}, 2, "", "no column 'Colour'"},
    {"ListWithoutFolder", {"list", "--headers"}, 2, "", "usage"},
    {"VersionMissingFile",
     {"version", "C:\\gone.exe"},
     1,
     "C:\\gone.exe",
     "The system cannot find the file specified."},
    {"VersionFixedMissingFile", {"version", "--fixed", "@/gone.exe"}, 1, "@/gone.exe", "cannot find"},
    {"VersionItemMissingFile", {"version", "--item", "FileVersion", "@/gone.exe"}, 1, "@/gone.exe", "cannot find"},
    {"VersionUnreadableFile", {"version", "@/secret.exe"}, 1, "@/secret.exe", "Access is denied.", true},
    {"VersionFixedUnreadableFile",
     {"version", "--fixed", "@/secret.exe"},
     1,
     "@/secret.exe",
     "Access is denied.",
     true},
    {"VersionOfAFolder", {"version", "@/noenter"}, 1, "@/noenter", "is a folder"},
    {"VersionWithoutInformation", {"version", "@/plain.txt"}, 1, "@/plain.txt", "no version information"},
    {"VersionOnAFullDisk", {"version", "@/t32.exe"}, 1, "", "No space left on device", false, "/dev/full"},
    {"IconsMissingFile", {"icons", "@/gone.exe"}, 1, "@/gone.exe", "cannot find"},
    {"IconsUnreadableFile", {"icons", "@/secret.exe"}, 1, "@/secret.exe", "Access is denied.", true},
    {"IconsExtractToAFullDisk",
     {"icons", "--extract", "0", "/dev/full", "@/t32.exe"},
     1,
     "/dev/full",
     "No space left on device"},
    {"IconsExtractIntoMissingFolder",
     {"icons", "--extract", "0", "@/out/none/icon.png", "@/t32.exe"},
     1,
     "@/out/none/icon.png",
     "cannot write"},
    {"IconsExtractIntoReadOnlyFolder",
     {"icons", "--extract", "0", "@/readonly/icon.png", "@/t32.exe"},
     1,
     "@/readonly/icon.png",
     "cannot write",
     true},
    {"IconsExtractMissingIcon",
     {"icons", "--extract", "5", "@/out/icon.png", "@/t32.exe"},
     1,
     "@/t32.exe",
     "no icon 5"},
    {"IconsExtractFromUnreadableFile",
     {"icons", "--extract", "0", "@/out/icon.png", "@/secret.exe"},
     1,
     "@/secret.exe",
     "Access is denied.",
     true},
    {"IconsExtractNegativeIndex", {"icons", "--extract", "-1", "@/out/icon.png", "@/t32.exe"}, 2, "", "usage"},
    {"SettingsRoundtripPipe", {"settings", "--roundtrip", "@/fifo"}, 1, "@/fifo", "is not a regular file"},
    {"SettingsRoundtripFolder", {"settings", "--roundtrip", "@/noenter"}, 1, "@/noenter", "is not a regular file"},
    {"SettingsRoundtripMissingFile", {"settings", "--roundtrip", "@/gone.ini"}, 1, "@/gone.ini", "no such file"},
    {"SettingsRoundtripUnreadableFile",
     {"settings", "--roundtrip", "@/secret.ini"},
     1,
     "@/secret.ini",
     "cannot read",
     true},
    {"SettingsRoundtripOnAFullDisk",
     {"settings", "--roundtrip", "@/settings.ini"},
     1,
     "",
     "No space left on device",
     false,
     "/dev/full"},
    {"SettingsDefaultsOnAFullDisk", {"settings", "--defaults"}, 1, "", "No space left on device", false, "/dev/full"},
};

// The row's name becomes the end of the test's name, as in
// EngineTool/CliFailures.SaysWhyNamingThePathAndLeavesNothingBehind/ListPlainFile. GoogleTest
// therefore needs it to be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(EngineTool, CliFailures, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

} // namespace
