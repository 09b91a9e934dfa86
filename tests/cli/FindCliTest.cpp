// vexlor-cli find as a user runs it: the form's options, its three refusals with status 2, and
// the rows printed with their Path column.
#include "support/ProcessRun.h"
#include "support/TempDir.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

using testsupport::TempDir;

namespace {

// The settings file goes to home (a folder of its own, outside the searched one).
testsupport::ProcessRun RunFind(const TempDir& dir, QStringList args,
                                const std::string& drives = "C:=/;T:=", const TempDir* home = nullptr)
{
    // Runs that name no home share this one folder for the whole test program, so their history
    // adds up there; a test that checks the settings file passes its own home.
    static const TempDir scratchHome;
    args.prepend(QStringLiteral("find"));
    testsupport::RunOptions options;
    // drives must end with an open mapping, as the searched folder is appended to it: "C:=/;T:="
    // and "/tmp/x" give "C:=/;T:=/tmp/x".
    options.drives = drives + dir.path();
    options.env = {{"VEXLOR_HOME", (home ? home : &scratchHome)->path()}};
    return testsupport::RunProgram(QStringLiteral(VEXLOR_CLI_PATH), args, options);
}

// The values of one section of the settings file, in file order.
std::vector<std::string> SectionLines(const TempDir& home, const std::string& section)
{
    std::vector<std::string> lines;
    std::ifstream in(home.path() + "/VexlorV3.ini");
    bool inside = false;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // Each section header switches collecting on or off, so lines count only until the next
        // header. A settings file that doesn't exist gives an empty list.
        if (!line.empty() && line[0] == '[')
            inside = line == "[" + section + "]";
        else if (inside && !line.empty())
            lines.push_back(line);
    }
    return lines;
}

// Path and name of each printed row (the first and the eighth cell), sorted.
std::vector<std::string> Found(const std::string& out)
{
    std::vector<std::string> rows;
    std::size_t start = 0;
    while (start < out.size()) {
        const std::size_t end = out.find('\n', start);
        const std::string line = out.substr(start, end - start);
        const std::size_t tab = line.find('\t');
        // Path is the last column, so the last tab starts it, whatever number of cells lies
        // between.
        const std::size_t pathAt = line.rfind('\t');
        std::string path = line.substr(pathAt + 1);
        std::string name = line.substr(0, tab);
        // Raw cells escape backslashes.
        std::string unescaped;
        for (std::size_t i = 0; i < path.size(); ++i)
            if (!(path[i] == '\\' && i + 1 < path.size() && path[i + 1] == '\\'))
                unescaped += path[i];
        rows.push_back(unescaped + name);
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    // Sorting by bytes makes the result independent of the order of the search, so the expected
    // lists must be in byte order too.
    std::sort(rows.begin(), rows.end());
    return rows;
}

class CliFind : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The tree has seven entries in all, four files and three folders, which the line count of
        // the last test relies on.
        dir.writeFile("a.txt", "hello world");
        dir.writeFile("big.log", std::string(3000, 'x'));
        dir.writeFile("one/c.txt", "bye");
        dir.writeFile("one/two/d.TXT", "hello again");
        dir.makeDir(".cache");
    }
    TempDir dir;
};

TEST_F(CliFind, OptionsBecomeTheCriteria)
{
    struct Case {
        QStringList args;
        std::vector<std::string> want;
    };
    // d.TXT is found by *.txt, so case doesn't matter in patterns. The 3000 bytes of big.log pass
    // the lower bound of 2 KB and fail the upper one of 1.5 KB. "hd" finds only .cache, though
    // "one" is a folder too, so all the letters must hold. An excluded folder counts only together
    // with --exclude-on. --not turns the date test round but not the attribute test: the folders
    // stay out.
    const Case cases[] = {
        {{"T:\\", "*.txt"}, {"T:\\a.txt", "T:\\one\\c.txt", "T:\\one\\two\\d.TXT"}},
        {{"T:\\", "*.txt", "--no-subfolders"}, {"T:\\a.txt"}},
        {{"T:\\", "*.*", "--text", "hello"}, {"T:\\a.txt", "T:\\one\\two\\d.TXT"}},
        {{"T:\\", "*.*", "--size", "2", "", "--unit", "KB"}, {"T:\\big.log"}},
        {{"T:\\", "*.*", "--size", "", "1.5", "--unit", "KB", "--not-attr", "D"},
         {"T:\\a.txt", "T:\\one\\c.txt", "T:\\one\\two\\d.TXT"}},
        {{"T:\\", "*.*", "--attr", "hd"}, {"T:\\.cache"}},
        {{"T:\\", "*.txt", "--exclude", "T:\\ONE\\TWO", "--exclude-on"}, {"T:\\a.txt", "T:\\one\\c.txt"}},
        {{"T:\\", "*.txt", "--exclude", "T:\\one\\two"}, {"T:\\a.txt", "T:\\one\\c.txt", "T:\\one\\two\\d.TXT"}},
        {{"T:\\", "*.*", "--date", "m", "2000-01-01", "2001-01-01", "--not-attr", "D"}, {}},
        {{"T:\\", "*.*", "--date", "m", "2000-01-01", "2001-01-01", "--not", "--not-attr", "D"},
         {"T:\\a.txt", "T:\\big.log", "T:\\one\\c.txt", "T:\\one\\two\\d.TXT"}},
    };
    for (const Case& c : cases) {
        const auto run = RunFind(dir, c.args);
        // A search that finds nothing is still a success with status 0.
        ASSERT_EQ(run.status, 0) << c.args.join(' ').toStdString() << run.err;
        EXPECT_EQ(run.out.empty() ? std::vector<std::string>{} : Found(run.out), c.want)
            << c.args.join(' ').toStdString();
    }
}

TEST_F(CliFind, RefusalsGoToStderrWithStatusTwo)
{
    struct Case {
        QStringList args;
        const char* message;
    };
    // 2048 MB is 2147483648 bytes, exactly 2 GB, and is already refused; 2047.999 MB is about 1049
    // bytes less and is accepted below.
    const Case cases[] = {
        {{"T:\\missing", "*.*"}, "Not found:"},
        {{"T:\\", "*.*", "--date", "c", "yesterday", "1/1/2001"}, "Invalid date(s)"},
        {{"T:\\", "*.*", "--size", "", "2048", "--unit", "MB"}, "No more than 2GB"},
        {{"T:\\", "*.*", "--unit", "GB"}, "unknown unit"},
        {{"T:\\", "*.*", "--attr", "X"}, "attributes are letters"},
        {{"T:\\"}, "usage:"},
    };
    for (const Case& c : cases) {
        const auto run = RunFind(dir, c.args);
        EXPECT_EQ(run.status, 2) << c.args.join(' ').toStdString();
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_TRUE(run.out.empty()) << run.out;
    }
    // 2047.999 MB fits.
    EXPECT_EQ(RunFind(dir, {"T:\\", "*.*", "--size", "", "2047.999", "--unit", "MB"}).status, 0);
}

// The look-in history lives in the settings file as the window keeps it: the newest folder
// first, at most eight, none twice (a folder already there keeps its place). A refusal before the history is taken (a
// bad date) leaves it alone, the size refusal comes after it; with "Save settings on exit" off nothing is written.
TEST_F(CliFind, LookInHistoryIsKeptInTheSettingsFile)
{
    // A home of its own makes the history start empty.
    const TempDir home;
    for (int i = 0; i < 9; ++i)
        dir.makeDir("f" + std::to_string(i));
    const auto look = [&](const std::string& folder, QStringList more = {}) {
        return RunFind(dir, QStringList{QString::fromStdString(folder), "*.txt"} + more, "C:=/;T:=", &home);
    };
    for (int i = 0; i < 9; ++i)
        ASSERT_EQ(look("T:\\f" + std::to_string(i)).status, 0);
    // f0 to f8 are nine folders for eight places, so f0 has dropped out. Looking in f4 again
    // leaves it at LookIn4 and does not bring it to the front.
    ASSERT_EQ(look("T:\\f4").status, 0);
    EXPECT_EQ(SectionLines(home, "LookIn"),
              (std::vector<std::string>{"Count=8", "LookIn0=T:\\f8", "LookIn1=T:\\f7", "LookIn2=T:\\f6",
                                        "LookIn3=T:\\f5", "LookIn4=T:\\f4", "LookIn5=T:\\f3", "LookIn6=T:\\f2",
                                        "LookIn7=T:\\f1"}));

    EXPECT_EQ(look("T:\\f0", {"--date", "c", "yesterday", "1/1/2001"}).status, 2);
    // Index 0 is the Count line, so index 1 is the newest folder. f0 is no longer in the history,
    // so it would show up here if the refused search had been recorded.
    EXPECT_EQ(SectionLines(home, "LookIn")[1], "LookIn0=T:\\f8");
    EXPECT_EQ(look("T:\\f0", {"--size", "", "2048", "--unit", "MB"}).status, 2);
    EXPECT_EQ(SectionLines(home, "LookIn")[1], "LookIn0=T:\\f0");

    ASSERT_TRUE(SectionLines(home, "Settings").empty()) << "only the history is written";
    {
        // Appending keeps the LookIn section as it is and adds the setting behind it.
        std::ofstream off(home.path() + "/VexlorV3.ini", std::ios::app);
        off << "[Settings]\r\nSaveSettingsOnExit=0\r\n";
    }
    ASSERT_EQ(look("T:\\one").status, 0);
    // The search itself succeeded, but T:\one is not recorded.
    EXPECT_EQ(SectionLines(home, "LookIn")[1], "LookIn0=T:\\f0");
}

TEST_F(CliFind, ComputerSearchesEveryFixedDriveAndDotIsEverything)
{
    // Only T: is mapped here; with the usual C:=/ the search would go through the whole file
    // system of the host.
    const auto run = RunFind(dir, {"Computer", "*.txt"}, "T:=");
    ASSERT_EQ(run.status, 0) << run.err;
    const auto rows = Found(run.out);
    for (const std::string want : {"T:\\a.txt", "T:\\one\\c.txt", "T:\\one\\two\\d.TXT"})
        EXPECT_NE(std::find(rows.begin(), rows.end(), want), rows.end()) << want;

    const auto dot = RunFind(dir, {dir.path().c_str(), ".", "--headers", "--formatted"});
    ASSERT_EQ(dot.status, 0) << dot.err;
    // Formatted lines end in CR LF, so the header is cut at the first CR.
    EXPECT_EQ(dot.out.substr(0, dot.out.find('\r')), "Name\tSize\tType\tCreated\tModified\tAccessed\tAttr\tPath");
    EXPECT_EQ(std::count(dot.out.begin(), dot.out.end(), '\n'), 8); // headers and seven entries
}

} // namespace
