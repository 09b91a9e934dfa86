// The engine tool as a user runs it: a real process on real folders.
#include "support/ProcessRun.h"
#include "support/TempDir.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <sys/stat.h>

using testsupport::TempDir;

namespace {

using CliRun = testsupport::ProcessRun;

CliRun RunCli(const QStringList& args, const std::string& drives = {})
{
    return testsupport::RunProgram(QStringLiteral(VEXLOR_CLI_PATH), args, drives);
}

// Empty cells are kept and nothing is unescaped: "a\t\tb\n" gives the one row {"a", "", "b"}. The
// line end after the last row adds no row, while a blank line gives a row with one empty cell, so
// row[0] exists in each row returned. A CR before the line end stays in the last cell, which
// matters for formatted output.
std::vector<std::vector<std::string>> Rows(const std::string& out)
{
    std::vector<std::vector<std::string>> rows;
    std::size_t start = 0;
    while (start < out.size()) {
        std::size_t end = out.find('\n', start);
        if (end == std::string::npos)
            end = out.size();
        std::vector<std::string> cells;
        std::size_t c = start;
        // The search runs over the whole text, so the tab it finds may belong to a later line;
        // comparing with end stops it there. In "a\tb\nc\td" the first line ends at 3: the tab at
        // 1 closes "a", the next one at 5 is past the end, and "b" becomes the last cell. npos is
        // the largest value, so it ends the loop too.
        for (std::size_t tab; (tab = out.find('\t', c)) < end; c = tab + 1)
            cells.push_back(out.substr(c, tab - c));
        cells.push_back(out.substr(c, end - c));
        rows.push_back(cells);
        start = end + 1;
    }
    return rows;
}

// The result points into rows, so it must not outlive them. It is the first row with that name, or
// null when there is none.
const std::vector<std::string>* Find(const std::vector<std::vector<std::string>>& rows, const std::string& name)
{
    for (const auto& r : rows)
        if (!r.empty() && r[0] == name)
            return &r;
    return nullptr;
}

} // namespace

TEST(CliList, PrintsEveryKindOfEntryByteForByte)
{
    TempDir dir;
    dir.writeFile("plain.txt", "12345");
    dir.makeDir("folder");
    dir.writeFile(".hidden", "x");
    const std::string ro = dir.writeFile("readonly.txt", "ro");
    ::chmod(ro.c_str(), 0444);
    // 0xFF never occurs in valid UTF-8, so this name survives only if it is passed on as raw bytes
    // and not converted through text.
    const std::string badName = "bad\xff"
                                "name";
    dir.writeFile(badName, "abc");
    ASSERT_EQ(::symlink("plain.txt", dir.host("link.txt").c_str()), 0);

    const CliRun r = RunCli({"list", QString::fromStdString(dir.path())});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto rows = Rows(r.out);
    // Six entries were made, so the exact count also shows that the dot file is listed without an
    // option and that "." and ".." are not.
    ASSERT_EQ(rows.size(), 6u) << r.out;
    for (const auto& row : rows)
        ASSERT_EQ(row.size(), 7u) << row[0];

    // The attribute cell has five fixed places, with a dash for each one unset: R first, H second,
    // D fourth, A fifth. A leading dot gives H and a mode without write bits gives R. The link's
    // size is 5, the length of the text in plain.txt; its own target string has 9 characters, so
    // the row describes the file it leads to.
    const struct {
        std::string name, size, attr;
    } expected[] = {
        {"plain.txt", "5", "----A"},    {"folder", "", "---D-"}, {".hidden", "1", "-H--A"},
        {"readonly.txt", "2", "R---A"}, {badName, "3", "----A"}, {"link.txt", "5", "----A"},
    };
    for (const auto& e : expected) {
        const auto* row = Find(rows, e.name);
        ASSERT_NE(row, nullptr) << e.name;
        EXPECT_EQ((*row)[1], e.size) << e.name;
        EXPECT_EQ((*row)[6], e.attr) << e.name;
        // The time depends on when the test runs, so only its width can be checked.
        EXPECT_EQ((*row)[4].size(), 16u) << "last-write time as 16 hex digits: " << e.name;
    }
    // Find's result can be used unchecked here because the loop above has already asserted that
    // "folder" has a row.
    EXPECT_EQ((*Find(rows, "folder"))[2], "File folder");
}

// Raw cells keep one row per line and one cell per tab whatever the names hold; the escaping
// is the version items': \\ \t \r \n.
TEST(CliList, RawNamesEscapeTabLineEndsAndBackslash)
{
    TempDir dir;
    const struct {
        std::string name, shown;
    } names[] = {
        {"tab\tname", "tab\\tname"},
        {"cr\rname", "cr\\rname"},
        {"lf\nname", "lf\\nname"},
        {"back\\slash", "back\\\\slash"},
        {"all\\\t\r\n", "all\\\\\\t\\r\\n"},
        {"plain", "plain"},
        // Past the first eight bytes, in the last few, after UTF-8 bytes; other control bytes stay.
        {"a-longer-name\tat-13", "a-longer-name\\tat-13"},
        {"eight-ch\\", "eight-ch\\\\"},
        {"sixteen-chars-ok\n", "sixteen-chars-ok\\n"},
        {"\xc3\xa4\xc3\xb6-umlaut\r-x", "\xc3\xa4\xc3\xb6-umlaut\\r-x"},
        {"vt\x0b-and-\x01-kept-as-they-are", "vt\x0b-and-\x01-kept-as-they-are"},
    };
    for (const auto& n : names)
        dir.writeFile(n.name, "x");
    const CliRun r = RunCli({"list", QString::fromStdString(dir.path())});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto rows = Rows(r.out);
    // A line end printed as it is would split its row and raise this count; a tab printed as it is
    // would give its row an eighth cell.
    ASSERT_EQ(rows.size(), std::size(names)) << r.out;
    for (const auto& row : rows)
        EXPECT_EQ(row.size(), 7u) << row[0];
    for (const auto& n : names)
        EXPECT_NE(Find(rows, n.shown), nullptr) << n.shown;
}

// The size, date and time formats change only the shown texts, so each asks for them.
TEST(CliList, FormatOptionsImplyFormatted)
{
    TempDir dir;
    dir.writeFile("data.bin", std::string(3000, 'x'));
    const QString folder = QString::fromStdString(dir.path());
    const QStringList options[] = {{"--size-format", "1"},
                                   {"--date-format", "2"},
                                   {"--time-format", "1"},
                                   {"--date-only-accessed"}};
    // The baseline without options: each option must differ from it, or an option that is silently
    // ignored would still pass the comparison of implied and asked.
    const CliRun raw = RunCli({"list", folder});
    for (const QStringList& o : options) {
        const CliRun implied = RunCli(QStringList{"list"} + o + QStringList{folder});
        const CliRun asked = RunCli(QStringList{"list", "--formatted"} + o + QStringList{folder});
        ASSERT_EQ(implied.status, 0) << implied.err;
        EXPECT_EQ(implied.out, asked.out) << o.join(' ').toStdString();
        EXPECT_NE(implied.out, raw.out) << o.join(' ').toStdString();
    }
}

TEST(CliList, HeadersOfAnEmptyFolder)
{
    TempDir dir;
    const QString folder = QString::fromStdString(dir.path());
    const CliRun formatted = RunCli({"list", "--formatted", "--headers", folder});
    ASSERT_EQ(formatted.status, 0) << formatted.err;
    const auto header = Rows(formatted.out);
    // Rows turns a blank line into a row, so a count of one also rules out an empty line after the
    // header.
    ASSERT_EQ(header.size(), 1u) << formatted.out;
    EXPECT_EQ(header[0].front(), "Name");
    EXPECT_GE(header[0].size(), 7u);

    const CliRun raw = RunCli({"list", "--headers", folder});
    ASSERT_EQ(raw.status, 0) << raw.err;
    ASSERT_EQ(Rows(raw.out).size(), 1u) << raw.out;
    EXPECT_EQ(Rows(raw.out)[0].front(), "Name");
}

// The raw lines go out while the folder is read, a repaint interval at a time: across several
// intervals they are the lines the same rows give when printed after the load (in loading
// order, "Original"), each row once and with every cell.
TEST(CliList, RawLinesWrittenWhileLoadingMatchTheLoadedRows)
{
    TempDir dir;
    constexpr int kFiles = 700;
    // File i holds i bytes, from 0 to 699, so each row's size can be checked from its name alone.
    for (int i = 0; i < kFiles; ++i)
        dir.writeFile("file" + std::to_string(i) + ".txt", std::string(static_cast<std::size_t>(i), 'x'));
    const QString folder = QString::fromStdString(dir.path());
    const CliRun streamed = RunCli({"list", "--headers", folder});
    const CliRun loaded = RunCli({"list", "--headers", "--sort", "Original", folder});
    ASSERT_EQ(streamed.status, 0) << streamed.err;
    ASSERT_EQ(loaded.status, 0) << loaded.err;
    EXPECT_EQ(streamed.out, loaded.out);

    const auto rows = Rows(streamed.out);
    ASSERT_EQ(rows.size(), kFiles + 1u);
    EXPECT_EQ(rows[0][0], "Name");
    std::vector<int> seen(kFiles, 0);
    for (std::size_t r = 1; r < rows.size(); ++r) {
        ASSERT_EQ(rows[r].size(), 7u) << rows[r][0];
        // Dropping the four letters of "file" leaves "42.txt", and stoi stops at the dot and gives
        // 42. That number is the file's expected size and its place in seen.
        const int i = std::stoi(rows[r][0].substr(4));
        ++seen[static_cast<std::size_t>(i)];
        EXPECT_EQ(rows[r][1], std::to_string(i)) << rows[r][0];
        EXPECT_EQ(rows[r][2], rows[1][2]) << rows[r][0]; // one type for one suffix
        EXPECT_EQ(rows[r][6], "----A") << rows[r][0];
    }
    // A lost row would leave a 0 here and a repeated one a 2.
    EXPECT_EQ(seen, std::vector<int>(kFiles, 1));
}

TEST(CliList, FormattedSortedWithHeaders)
{
    TempDir dir;
    // The files are written in reverse order of name, and the folder's name would sort last among
    // them, so neither creation order nor a plain sort by name gives the expected rows.
    dir.writeFile("b.txt", std::string(2048, 'x'));
    dir.writeFile("a.txt", "1");
    dir.makeDir("zfolder");
    const CliRun r = RunCli({"list", "--sort", "Name", "--headers", "--formatted", QString::fromStdString(dir.path())});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto rows = Rows(r.out);
    ASSERT_GE(rows.size(), 4u) << r.out;
    EXPECT_EQ(rows[0][0], "Name");
    // Folders first, then files by name.
    EXPECT_EQ(rows[1][0], "zfolder");
    EXPECT_EQ(rows[2][0], "a.txt");
    EXPECT_EQ(rows[3][0], "b.txt");
}

TEST(CliHelp, ListsTheCommands)
{
    const CliRun r = RunCli({"--help"});
    EXPECT_EQ(r.status, 0);
    for (const char* command : {"list", "drives", "settings", "version", "icons"})
        EXPECT_NE(r.out.find(command), std::string::npos) << command;
    // An unknown command ends with 2, the status of a bad command line.
    EXPECT_EQ(RunCli({"no-such-command"}).status, 2);
}
