// vexlor-cli info as a user runs it: the file-information texts of real files, byte for byte.
#include "../platform/VersionFixtures.h"

#include "support/ProcessRun.h"
#include "support/TempDir.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <regex>
#include <sstream>

namespace {

using CliRun = testsupport::ProcessRun;

// 2024-03-05 14:07:09 UTC and 2024-03-06 08:00:00 UTC.
constexpr time_t kWritten = 1709647629;
// The two stamps fall on different days, so a mix-up of written and accessed time shows in the
// Modified and Accessed lines.
constexpr time_t kAccessed = 1709712000;

// Gives each test an empty temporary folder that the tool sees as drive C:, and starts the real
// program on it. Files are put there with fixed times first and then the tool runs as its own
// process, so the tests compare only exit status and output. gtest builds a new object for each
// test, so no files carry over from one to the next.
class InfoCli : public testing::Test {
protected:
    // Maps C: to the temporary folder, so C:\notes.txt and the host path of the same file name one
    // file.
    CliRun run(const QStringList& args)
    {
        testsupport::RunOptions options;
        options.drives = "C:=" + m_dir.path();
        // The expected texts hold clock times and month names as literals. A fixed zone and locale
        // make them independent of the machine: 14:07:09 UTC has to come out as 2:07:09 PM.
        options.env = {{"TZ", "UTC"}, {"LC_ALL", "C"}, {"LANG", "C"}};
        return testsupport::RunProgram(QStringLiteral(VEXLOR_CLI_PATH), args, options);
    }
    // The stamp has to follow the write, because writing a file sets its modification time to the
    // present moment.
    void place(const std::string& name, const std::string& bytes)
    {
        const std::string host = m_dir.writeFile(name, bytes);
        stamp(host);
    }
    // Works on folders as well as files. A failed assertion here leaves only this helper, not the
    // calling test, which goes on and then fails on the times too.
    void stamp(const std::string& host)
    {
        // utimensat takes the access time first and the modification time second.
        const timespec times[2] = {{kAccessed, 0}, {kWritten, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, host.c_str(), times, 0), 0);
    }
    // Reads in binary so that the copy has the exact size the tests expect. A file that cannot be
    // opened gives an empty string, which then shows as a wrong byte count in the compared text.
    static std::string fixture(const std::string& name)
    {
        std::ifstream in(std::string(VEXLOR_TEST_DATA) + "/" + name, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }
    testsupport::TempDir m_dir;
};

// The creation time is the moment the test wrote the file (or unknown where the file system
// keeps none): its line is checked for its form and then compared as a placeholder.
std::string WithCreatedChecked(const std::string& text)
{
    // Group 1 holds the tabs or blanks after the label and group 2 the date or "(unknown)". The
    // line break is part of the pattern, so nothing else may follow on the line.
    static const std::regex created("Created:([\\t ]+)(\\w+day, \\w+ \\d+, \\d{4} \\d+:\\d\\d:\\d\\d [AP]M"
                                    "|\\(unknown\\))\r\n");
    std::smatch m;
    // This must be EXPECT, since the ASSERT macros need a function that returns void. Without a
    // match the text comes back unchanged, and the caller's comparison fails as well.
    EXPECT_TRUE(std::regex_search(text, m, created)) << text;
    // Puts group 1 back, so the label's padding is still compared exactly: the label, its 12
    // blanks and a date become the label, the same 12 blanks and "*".
    return std::regex_replace(text, created, "Created:$1*\r\n");
}

// The compact form is one line without a line break at its end: name, size with thousands
// separators, written time, and a version only where one is found. A file without a version is no
// error and still exits with 0.
TEST_F(InfoCli, CompactTextOfAPeFileAndOfAPlainFile)
{
    place("t32.exe", fixture("t32.exe"));
    place("lz32.dll", fixture("lz32.dll"));
    place("notes.txt", "hello");
    // The last row passes a host path with --fixed-version for a text file. It expects the same
    // line as the Windows path, with no "ver" part.
    struct Case {
        QStringList args;
        std::string out;
    } cases[] = {
        // t32.exe's only string table is not the one its translation names: no "FileVersion".
        {{"info", "C:\\t32.exe"}, "t32.exe, 97,792 bytes, 3/5/24 2:07:09 PM"},
        {{"info", "--compact", "--fixed-version", "C:\\t32.exe"},
         "t32.exe, 97,792 bytes, 3/5/24 2:07:09 PM, ver 1.1.0.14"},
        {{"info", "C:\\lz32.dll"}, "lz32.dll, 12,288 bytes, 3/5/24 2:07:09 PM, ver 5.1.2600.2180"},
        {{"info", "C:\\notes.txt"}, "notes.txt, 5 bytes, 3/5/24 2:07:09 PM"},
        {{"info", "--fixed-version", QString::fromStdString(m_dir.host("notes.txt"))},
         "notes.txt, 5 bytes, 3/5/24 2:07:09 PM"},
    };
    for (const Case& c : cases) {
        const CliRun r = run(c.args);
        // The arguments are joined into the message because they are the only thing that tells the
        // cases apart in a failure.
        EXPECT_EQ(r.status, 0) << c.args.join(' ').toStdString() << r.err;
        EXPECT_EQ(r.out, c.out) << c.args.join(' ').toStdString();
    }
}

// With --pad each label is filled up to 20 characters, so "Name:" is followed by 15 blanks.
TEST_F(InfoCli, ExtendedTextOfAPeFilePadded)
{
    place("lz32.dll", fixture("lz32.dll"));
    const CliRun r = run({"info", "--extended", "--pad", "C:\\lz32.dll"});
    // Stops here on failure, as a comparison with the long text below would only bury the error
    // output.
    ASSERT_EQ(r.status, 0) << r.err;
    // 12,288 / 1024 gives the 12.00KB. The blank before the line break on the Size line belongs to
    // the text, an empty item such as Internal Name keeps its line, and the last line has no line
    // break. Editors that strip trailing blanks do no harm here, because the blanks stand inside
    // the literals.
    EXPECT_EQ(WithCreatedChecked(r.out), "Name:               lz32.dll\r\n"
                                         "Type:               DLL File\r\n"
                                         "Location:           C:\\\r\n"
                                         "Size:               12.00KB (12,288 bytes) \r\n"
                                         "DOS name:           LZ32.DLL\r\n"
                                         "Created:            *\r\n"
                                         "Modified:           Tuesday, March 5, 2024 2:07:09 PM\r\n"
                                         "Accessed:           Wednesday, March 6, 2024\r\n"
                                         "Attributes:         Archive\r\n"
                                         "\r\n"
                                         "File version:       5.1.2600.2180\r\n"
                                         "Description:        Wine lz32\r\n"
                                         "Copyright:          Copyright (c) 1993-2023 the Wine project authors (see "
                                         "the file AUTHORS for a complete list)\r\n"
                                         "Character Set:      Unicode\r\n"
                                         "Company Name:       Microsoft Corporation\r\n"
                                         "Internal Name:      \r\n"
                                         "Language:           English (United States)\r\n"
                                         "Original Filename:  lz32.dll\r\n"
                                         "Product Name:       Wine\r\n"
                                         "Product Version:    5.1.2600.2180\r\n"
                                         "\r\n"
                                         "Type:               Dynamic link library\r\n"
                                         "File version:       5.1.2600.2180\r\n"
                                         "Prod. version:      5.1.2600.2180\r\n"
                                         "File flags:         (none)\r\n"
                                         "Target OS:          Undefinded or unknown");
}

// Without --pad a single tab follows each label. The test also covers the size forms: plain bytes
// for 10, KB from exactly 1,024 on, GB for a large file, and nothing for a folder.
TEST_F(InfoCli, ExtendedTextWithTabsOfAPlainFileAFolderAndAReadOnlyFile)
{
    place("A&B.txt", "0123456789");
    m_dir.makeDir("Sub Folder");
    // Folders are not written through place(), so this one needs its stamp separately.
    stamp(m_dir.host("Sub Folder"));
    // 1,024 bytes is the smallest size that can read 1.00KB, so it tests the edge between the two
    // size forms.
    place("ro.txt", std::string(1024, 'x'));
    ::chmod(m_dir.host("ro.txt").c_str(), 0444);

    CliRun r = run({"info", "--extended", "C:\\A&B.txt"});
    EXPECT_EQ(r.status, 0);
    // Ten bytes are given without a KB figure and without the blank at the end of the line. The
    // "&" in the name has to appear unchanged.
    EXPECT_EQ(WithCreatedChecked(r.out), "Name:\tA&B.txt\r\n"
                                         "Type:\tPlain text document\r\n"
                                         "Location:\tC:\\\r\n"
                                         "Size:\t10 bytes\r\n"
                                         "DOS name:\tA&B.TXT\r\n"
                                         "Created:\t*\r\n"
                                         "Modified:\tTuesday, March 5, 2024 2:07:09 PM\r\n"
                                         "Accessed:\tWednesday, March 6, 2024\r\n"
                                         "Attributes:\tArchive");

    // A folder: an empty "Size:" line, and the attributes line ends the text.
    r = run({"info", "--extended", "C:\\Sub Folder"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(WithCreatedChecked(r.out), "Name:\tSub Folder\r\n"
                                         "Type:\tFile folder\r\n"
                                         "Location:\tC:\\\r\n"
                                         "Size:\t\r\n"
                                         "DOS name:\tSUB FOLDER\r\n"
                                         "Created:\t*\r\n"
                                         "Modified:\tTuesday, March 5, 2024 2:07:09 PM\r\n"
                                         "Accessed:\tWednesday, March 6, 2024\r\n"
                                         "Attributes:\tFolder");

    // The size is the whole 64-bit value (a sparse file takes no room).
    const std::string big = m_dir.writeFile("big.bin");
    // Sets the length without writing data. 3,000,000,000 is above 2,147,483,647, the largest
    // signed 32-bit value, so a size cut to that type would print wrongly.
    ASSERT_EQ(::truncate(big.c_str(), 3000000000LL), 0);
    // Changing the length also changes the modification time, so the stamp comes after it.
    stamp(big);
    r = run({"info", "--extended", "--pad", "C:\\big.bin"});
    // 3,000,000,000 / 1,073,741,824 is about 2.794, hence 2.79GB. The leading line break in the
    // search text ties the match to the start of a line.
    EXPECT_NE(r.out.find("\r\nSize:               2.79GB (3,000,000,000 bytes) \r\n"), std::string::npos) << r.out;
    EXPECT_EQ(run({"info", "C:\\big.bin"}).out, "big.bin, 3,000,000,000 bytes, 3/5/24 2:07:09 PM");

    r = run({"info", "--extended", "--pad", "C:\\ro.txt"});
    EXPECT_NE(r.out.find("\r\nSize:               1.00KB (1,024 bytes) \r\n"), std::string::npos) << r.out;
    // The check on the end of the text also proves that no version block follows the attributes of
    // a plain file.
    EXPECT_TRUE(r.out.ends_with("\r\nAttributes:         Read-only, Archive")) << r.out;
}

// Builds an executable with chosen version strings to see how items are named, ordered and aligned
// in the extended text.
TEST_F(InfoCli, ListedItemsUseDisplayNamesPaddedToTwentyCharacters)
{
    using namespace vfix;
    // The items are given out of order on purpose of the check: the output lists them by name,
    // with Character Set and Language sorted in among them.
    const std::string pe = BuildPe({{16, 1, "", 0,
                                     BuildWide(SimpleRoot({{"LegalTrademarks", "TM"},
                                                           {"AVeryLongItemNameOfTwentyFive", "long"},
                                                           {"Comments", "c"},
                                                           {"FileVersion", "2.0"}}))}});
    ASSERT_EQ(pe.size(), 1024u); // the image is padded to whole sections
    place("tool.exe", pe);
    const CliRun r = run({"info", "--extended", "--pad", "C:\\tool.exe"});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::size_t from = r.out.find("Copyright:");
    ASSERT_NE(from, std::string::npos) << r.out;
    EXPECT_EQ(r.out.substr(from, r.out.find("\r\n\r\n", from) - from), "Copyright:          \r\n"
                                                                       "AVeryLongItemNameOfTwentyFive:long\r\n"
                                                                       "Character Set:      Unicode\r\n"
                                                                       "Comments:           c\r\n"
                                                                       "Language:           English (United States)\r\n"
                                                                       "Legal Trademarks:   TM");
    // The compact text takes its version from the FileVersion string, 2.0 here, when
    // --fixed-version is not given.
    EXPECT_EQ(run({"info", "C:\\tool.exe"}).out, "tool.exe, 1,024 bytes, 3/5/24 2:07:09 PM, ver 2.0");
}

// Separates the two kinds of failure: a path that does not exist exits with 1, wrong usage with 2.
TEST_F(InfoCli, MissingPathPrintsTheNotFoundText)
{
    for (const QString& kind : {QStringLiteral("--compact"), QStringLiteral("--extended")}) {
        const CliRun r = run({"info", kind, "C:\\gone.txt"});
        EXPECT_EQ(r.status, 1);
        // The message goes to standard output, where the file's text would stand, and is the same
        // for both forms.
        EXPECT_EQ(r.out, "Not found:\r\n\r\nC:\\gone.txt");
    }
    // No path at all and an unknown option are both usage errors; the second is refused before the
    // missing C:\x could turn the status into 1.
    EXPECT_EQ(run({"info"}).status, 2);
    EXPECT_EQ(run({"info", "--bogus", "C:\\x"}).status, 2);
}

} // namespace
