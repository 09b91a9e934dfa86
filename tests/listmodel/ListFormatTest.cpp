// The list's cell texts, status texts and text export on a list filled the way the listing
// engine fills it.
#include "listmodel/CellFormat.h"
#include "listmodel/ListModel.h"
#include "platform/Locale.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

// 1999-12-31 23:05:09 UTC
constexpr platform::FileTime kNewYearsEve = (946681509ULL + 11644473600ULL) * 10000000ULL;

// What the list's status events delivered, in the order they came. One StatusBytes event fills
// both `bytes` and `selected`, so equal indices in those two belong to the same event.
struct StatusLog {
    std::vector<std::string> bytes;
    std::vector<int> selected;
    std::vector<std::pair<double, double>> disks;
    std::vector<std::string> objects;
};

// Base for the list tests: an English, UTC list whose status events land in `m_log`. The list is
// filled by hand through AddRow and SetCell, because no loader is attached. Events keep collecting
// for the whole test, so a test that counts them empties the log first, and the others look at
// `back()`.
class ListFormat : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::SetLocaleOverride("en_US");
        // `m_tz` is built with the fixture object, before SetUp runs, so the reload finds TZ
        // already set to UTC. Without it the expected clock times would depend on the machine's
        // zone.
        platform::ReloadLocale();
        auto& e = m_list.Events();
        e.StatusBytes = [this](const std::string& s, std::int32_t n) {
            m_log.bytes.push_back(s);
            m_log.selected.push_back(n);
        };
        e.StatusDisks = [this](double total, double free) { m_log.disks.emplace_back(total, free); };
        e.StatusObjects = [this](const std::string& s) { m_log.objects.push_back(s); };
    }
    void TearDown() override { platform::SetLocaleOverride({}); }

    // The Browse columns: Name, Size.n10, Type, Created.d, Modified.d, Accessed.d, Attr.
    void BrowseColumns()
    {
        // The order of the AddColumn calls fixes the column numbers used everywhere below: 0 name,
        // 1 size, 2 type, 3 to 5 the dates, 6 attributes. AddEntry writes its cells by these
        // numbers, so a column inserted here moves the ones behind it.
        m_list.ResetFieldMap();
        m_list.ClearColumns();
        m_list.AddColumn("Name", "", 100, false, m_list.FieldMapEntry(FieldName));
        m_list.AddColumn("Size", "n10", 43, true, m_list.FieldMapEntry(FieldSize));
        m_list.AddColumn("Type", "", 60, false, m_list.FieldMapEntry(FieldType));
        m_list.AddColumn("Created", "d", 80, false, m_list.FieldMapEntry(FieldCreated));
        m_list.AddColumn("Modified", "d", 80, false, m_list.FieldMapEntry(FieldModified));
        m_list.AddColumn("Accessed", "d", 80, false, m_list.FieldMapEntry(FieldAccessed));
        m_list.AddColumn("Attr", "", 30, false, m_list.FieldMapEntry(FieldAttr));
        // Column -1 addresses all number columns at once, while a column number sets just that
        // one.
        m_list.SetSizeFormat(-1, listctl::SizeBytes);
        m_list.SetClusterSize(512);
    }

    // A file row as the folder listing writes it; size "" makes a folder.
    int AddEntry(const std::string& name, const std::string& size, const std::string& type,
                 platform::FileTime created = kNewYearsEve)
    {
        // Row -1 in the SetCell calls below means the row just added, so AddRow has to come first.
        m_list.AddRow(name, 0, 0);
        m_list.SetCell(1, -1, size);
        m_list.SetCell(2, -1, type);
        // A time goes in as the two 32-bit halves of its 64-bit value. With `created` 0 the upper
        // half is 0, which the reader shows as "(unknown)".
        m_list.SetTimeCell(3, platform::HighPart(created), platform::LowPart(created));
        m_list.SetTimeCell(4, platform::HighPart(kNewYearsEve), platform::LowPart(kNewYearsEve));
        m_list.SetTimeCell(5, platform::HighPart(kNewYearsEve), platform::LowPart(kNewYearsEve));
        m_list.SetCell(6, -1, "A");
        // This is the row number, which stays with the entry. The display position can differ once
        // the list is sorted; PositionOf and RowAt convert between the two.
        return m_list.RowCount() - 1;
    }

    ListModel m_list;
    StatusLog m_log;
    testsupport::ScopedEnv m_tz{"TZ", "UTC"};
};

TEST_F(ListFormat, SizeCellsCarryTheUnitOfTheirFormat)
{
    BrowseColumns();
    const int file = AddEntry("a.txt", "1536", "Text");
    const int folder = AddEntry("Docs", "", "File folder");
    const int empty = AddEntry("zero.bin", "0", "Binary");
    // Indexed by the format number, so the order must follow the format constants and there must
    // be one text for each format. For 1536 bytes: 1536 / 1024 = 1.5, rounded up to 2KB or shown
    // as 1.50KB; as MB it is about 0.0015, shown as 0.00; 1536 / 512 = 3 clusters.
    const char* expected[] = {"1,536 bytes", "2KB", "1.50KB", "0.00MB", "0.00GB", "1.50KB", "2KB", "3 clusters"};
    for (int format = 0; format < listctl::kSizeFormatCount; ++format) {
        m_list.SetSizeFormat(-1, format);
        EXPECT_EQ(m_list.FormatCell(1, file), expected[format]) << "format " << format;
        // a folder's size stays empty, without unit, in every format
        EXPECT_EQ(m_list.FormatCell(1, folder), "") << "format " << format;
    }
    m_list.SetSizeFormat(-1, listctl::SizeKBRounded);
    // A stored "0" is a real size and keeps its unit, unlike the empty text of a folder.
    EXPECT_EQ(m_list.FormatCell(1, empty), "0KB");
    m_list.SetSizeFormat(-1, listctl::SizeClusters);
    EXPECT_EQ(m_list.FormatCell(1, empty), "0 clusters");
    m_list.SetClusterSize(0); // the measurement failed: one byte a cluster
    EXPECT_EQ(m_list.FormatCell(1, file), "1,536 clusters");
    // only number columns take a size format
    m_list.SetSizeFormat(2, listctl::SizeBytes);
    EXPECT_EQ(m_list.FormatCell(2, file), "Text");
}

TEST_F(ListFormat, CellTextsOfNamesAndDates)
{
    m_list.SortFoldersApart(true);
    BrowseColumns();
    // The kind applies to rows added after the call, so it is set before each entry.
    m_list.SetRowKind('0');
    const int folder = AddEntry("Docs", "", "File folder", 0);
    m_list.SetRowKind('1');
    const int file = AddEntry("a.txt", "1536", "Text");

    // the kind prefix and the tag never reach the reader
    EXPECT_EQ(m_list.FormatCell(0, folder), "Docs");
    EXPECT_EQ(m_list.FormatCell(2, folder), "File folder");
    EXPECT_EQ(m_list.FormatCell(3, folder), "(unknown)");

    m_list.DateFormat("dd.mm.yyyy");
    m_list.TimeFormat("Short Time");
    EXPECT_EQ(m_list.FormatCell(4, file), "31.12.1999 23:05");
    // Date-only belongs to a single column: column 5 loses its time here, while column 4 goes on
    // showing one.
    m_list.SetDateOnly(5, true);
    EXPECT_EQ(m_list.FormatCell(5, file), "31.12.1999");
    m_list.TimeFormat(" ");
    // Two blanks follow the date: the one that separates date and time, and the one that is the
    // time format itself.
    EXPECT_EQ(m_list.FormatCell(4, file), "31.12.1999  ");

    m_list.DateFormat("");
    m_list.TimeFormat("");
    // GetCellText takes a display position where FormatCell takes a row number, hence the
    // PositionOf.
    EXPECT_EQ(m_list.GetCellText(4, m_list.PositionOf(file)), "12/31/99 11:05:09 PM");
    m_list.SetCursor(m_list.PositionOf(file));
    // Without a position the cell is read from the cursor row. A position or column outside the
    // list gives an empty text rather than a failure.
    EXPECT_EQ(m_list.GetCellText(0), "a.txt");
    EXPECT_EQ(m_list.GetCellText(0, 99), "");
    EXPECT_EQ(m_list.GetCellText(42, 0), "");
}

TEST_F(ListFormat, StatusTextsOfTotalAndSelection)
{
    BrowseColumns();
    const int a = AddEntry("a", "100", "");
    const int b = AddEntry("b", "200", "");
    AddEntry("c", "300", "");
    AddEntry("Docs", "", "File folder");
    // Bit 2 lets the selection be reported; the value 1 used further down leaves it out.
    m_list.StatusFlags(3);
    m_log = {}; // adding columns reported the emptied list

    m_list.RaiseStatusBytes(-1);
    ASSERT_EQ(m_log.bytes.size(), 1u);
    // 100 + 200 + 300 = 600; the folder's empty size adds nothing. Below 1 KB the byte count is
    // not repeated in brackets.
    EXPECT_EQ(m_log.bytes.back(), "Total: 600 bytes");
    EXPECT_EQ(m_log.selected.back(), 0);

    m_list.SetSelected(a, Selection::Set);
    m_list.SetSelected(b, Selection::Set);
    m_list.RaiseStatusBytes(-1);
    EXPECT_EQ(m_log.bytes.back(), "2 object(s) selected: 300 bytes");
    EXPECT_EQ(m_log.selected.back(), 2);
    EXPECT_DOUBLE_EQ(m_list.SumSelectedSizes(), 300);
    // Given a row number, SumSizes returns that row's size alone, whatever is selected.
    EXPECT_DOUBLE_EQ(m_list.SumSizes(b), 200);

    // with the selected bit of the status flags off, a selection reports nothing
    m_list.StatusFlags(1);
    m_list.RaiseStatusBytes(-1);
    // The event still comes, with an empty text: the entry before it was the selection text, so an
    // event left out would show here.
    EXPECT_EQ(m_log.bytes.back(), "");
    EXPECT_TRUE(m_log.disks.empty()); // StatusDisks belongs to the Drives job

    m_list.StatusFlags(3);
    m_list.SetSelected(a, Selection::Clear);
    m_list.SetSelected(b, Selection::Clear);
    // 1036 + 200 + 300 = 1536. The total only returns because both rows were deselected first.
    m_list.SetCell(1, a, "1036"); // total 1,536 bytes
    m_list.RaiseStatusBytes(-1);
    EXPECT_EQ(m_log.bytes.back(), "Total: 1.50KB (1,536 bytes) ");
}

TEST_F(ListFormat, StatusWithoutSizeColumnCountsTheSelection)
{
    m_list.ResetFieldMap();
    m_list.ClearColumns();
    m_list.AddColumn("Name", "", 100, false, m_list.FieldMapEntry(FieldName));
    m_list.AddColumn("Type", "", 60, false, m_list.FieldMapEntry(FieldType));
    m_list.AddRow("a", 0, 0);
    m_list.SetSelected(0, Selection::Set);
    m_list.RaiseStatusBytes(0);
    // With no size column there is nothing to add up, so the text ends after the count and the sum
    // is 0.
    EXPECT_EQ(m_log.bytes.back(), "1 object(s) selected");
    EXPECT_DOUBLE_EQ(m_list.SumSizes(-1), 0);
}

TEST_F(ListFormat, DrivesStatusAndClusterSizesPerRow)
{
    m_list.ResetFieldMap();
    m_list.ClearColumns();
    m_list.AddColumn("Name", "", 100, false, m_list.FieldMapEntry(FieldName));
    m_list.AddColumn("Type", "", 60, false, m_list.FieldMapEntry(FieldType));
    m_list.AddColumn("Total Size", "n12", 60, true, m_list.FieldMapEntry(FieldTotalSize));
    m_list.AddColumn("Free Space", "n10", 60, true, m_list.FieldMapEntry(FieldFreeSpace));
    m_list.AddColumn("Per Cluster", "n8", 60, true, m_list.FieldMapEntry(FieldPerCluster));
    int flags = 0;
    // The job decides how the status text is worded and whether StatusDisks is raised. With no
    // loader attached it brings no rows of its own, so the drives are added by hand after it.
    ASSERT_TRUE(m_list.LoadJob(ListJob::Drives, "", "", AllDrives::No, flags));
    m_log = {};

    m_list.AddRow("CLocal Disk (C:)", 0, 0);
    m_list.SetCell(1, -1, "Local Disk");
    m_list.SetCell(2, -1, "2147483648"); // 2 GB
    m_list.SetCell(3, -1, "536870912");  // 512 MB
    m_list.SetCell(4, -1, "4096");
    m_list.AddRow("DNetwork Drive (D:)", 0, 0);
    m_list.SetCell(2, -1, ""); // unreadable drive
    m_list.SetCell(4, -1, "0");
    m_list.SetDriveTotals(2147483648.0, 536870912.0);

    // The call for all columns has to come first; the other way round it would overwrite the bytes
    // format of column 4.
    m_list.SetSizeFormat(-1, listctl::SizeClusters);
    m_list.SetSizeFormat(4, listctl::SizeBytes);           // cluster sizes always in bytes
    EXPECT_EQ(m_list.FormatCell(0, 0), "Local Disk (C:)"); // the sorting letter is dropped
    // The divisor is the row's own Per Cluster cell: 2147483648 / 4096 = 524,288.
    EXPECT_EQ(m_list.FormatCell(2, 0), "524,288 clusters");
    EXPECT_EQ(m_list.FormatCell(4, 0), "4,096 bytes");
    // An empty size stays empty even though this row's cluster size is 0.
    EXPECT_EQ(m_list.FormatCell(2, 1), "");
    EXPECT_EQ(m_list.FormatCell(4, 1), "0 bytes");
    m_list.SetCell(2, 1, "1000");
    EXPECT_EQ(m_list.FormatCell(2, 1), "1,000 clusters"); // a Per Cluster of 0 counts as 1

    m_list.RaiseStatusBytes(-1);
    ASSERT_EQ(m_log.bytes.size(), 1u);
    EXPECT_EQ(m_log.bytes.back(), "Total  Free: 512.00MB, Capacity: 2.00GB");
    ASSERT_EQ(m_log.disks.size(), 1u);
    // The event passes capacity first and free space second, the reverse of their order in the
    // text.
    EXPECT_DOUBLE_EQ(m_log.disks.back().first, 2147483648.0);
    EXPECT_DOUBLE_EQ(m_log.disks.back().second, 536870912.0);

    m_list.SetSelected(0, Selection::Set);
    m_list.RaiseStatusBytes(0);
    // Given a row, the text starts with that drive's name. The figures equal the total's because
    // the second drive contributes nothing.
    EXPECT_EQ(m_log.bytes.back(), "Local Disk (C:)  Free: 512.00MB, Capacity: 2.00GB");
    EXPECT_EQ(m_log.disks.size(), 2u);
}

TEST_F(ListFormat, FindCountsFilesFound)
{
    BrowseColumns();
    int flags = 0;
    ASSERT_TRUE(m_list.LoadJob(ListJob::Find, "", "*", AllDrives::Yes, flags));
    for (int i = 0; i < 1234; ++i)
        m_list.AddRow(std::string("f").append(std::to_string(i)), 0, 0);
    // The Find job changes the wording from objects to files found; the count is that of the rows
    // added here.
    EXPECT_EQ(m_list.StatusObjectsText(), "1,234 file(s) found");
}

// Adds three rows and a hidden fourth column for the text export. The rounded KB format turns 1536
// bytes into 2KB and 10 bytes into 1KB.
class ListText : public ListFormat {
protected:
    void SetUp() override
    {
        ListFormat::SetUp();
        m_list.ResetFieldMap();
        m_list.AddColumn("Name", "", 100, false, m_list.FieldMapEntry(FieldName));  // 20 chars
        m_list.AddColumn("Size", "n10", 43, true, m_list.FieldMapEntry(FieldSize)); // 8 chars
        m_list.AddColumn("Type", "", 30, false, m_list.FieldMapEntry(FieldType));   // 6 chars
        m_list.AddColumn("Attr", "", 30, false, m_list.FieldMapEntry(FieldAttr));
        // A hidden column keeps its number and still takes cells, but its title and cells must not
        // appear in any exported text.
        m_list.SetColumnVisible(3, false);
        m_list.SetSizeFormat(-1, listctl::SizeKBRounded);
        const char* rows[][3] = {{"b.txt", "1536", "Text document"},
                                 {"Äpfel.txt", "10", "Text"},
                                 {"Docs", "", "File folder"}};
        for (auto& r : rows) {
            m_list.AddRow(r[0], 0, 0);
            m_list.SetCell(1, -1, r[1]);
            m_list.SetCell(2, -1, r[2]);
            m_list.SetCell(3, -1, "A");
        }
    }
};

TEST_F(ListText, SeparatedCellsInDisplayOrder)
{
    // The layout names columns by title, and the export follows its order instead of the order in
    // which they were added. The folder's empty size still gets its separator, so each line has
    // the same number of cells.
    m_list.SetLayout("Type.30,Name.100,Size.43");
    EXPECT_EQ(m_list.GetListText("\t", false, false, false), "Text document\tb.txt\t2KB\r\n"
                                                             "Text\tÄpfel.txt\t1KB\r\n"
                                                             "File folder\tDocs\t\r\n");
    EXPECT_EQ(m_list.GetListText(", ", false, true, false).substr(0, 18), "Type, Name, Size\r\n");
}

TEST_F(ListText, PaddedColumnsAreCutToTheirWidth)
{
    // 100 pixels give 20 characters and a blank; 43 pixels give 8, right-aligned, and two blanks
    EXPECT_EQ(m_list.GetListText("\t", false, true, true), "Name                     Size  Type   \r\n"
                                                           "b.txt                     2KB  Text d \r\n"
                                                           "Äpfel.txt                 1KB  Text   \r\n"
                                                           "Docs                           File f \r\n");
}

TEST_F(ListText, OnlySelectedRowsAndTheirHeader)
{
    EXPECT_EQ(m_list.GetListText("\t", true, true, false), ""); // nothing selected: no header either
    m_list.SetSelected(0, Selection::Set);
    m_list.SetSelected(2, Selection::Set);
    EXPECT_EQ(m_list.GetListText("\t", true, true, false), "Name\tSize\tType\r\n"
                                                           "b.txt\t2KB\tText document\r\n"
                                                           "Docs\t\tFile folder\r\n");
}

// A long list reaches the writer in pieces of whole lines that add up to the whole text, and a
// writer that fails gets nothing more.
TEST_F(ListText, WrittenInPiecesOfWholeLinesUntilTheWriterFails)
{
    for (int i = 0; i < 5000; ++i) {
        m_list.AddRow("file" + std::to_string(i) + ".txt", 0, 0);
        m_list.SetCell(1, -1, std::to_string(i * 1000));
        m_list.SetCell(2, -1, "Text document");
    }
    const std::string whole = m_list.GetListText("\t", false, true, false);
    std::vector<std::string> pieces;
    // The pieces are copied into strings, so the checks below do not depend on the view after the
    // callback returns.
    m_list.WriteListText("\t", false, true, false, [&pieces](std::string_view piece) {
        pieces.emplace_back(piece);
        return true;
    });
    ASSERT_GT(pieces.size(), 1u);
    std::string joined;
    for (const std::string& piece : pieces) {
        EXPECT_TRUE(piece.ends_with("\r\n"));
        joined += piece;
    }
    EXPECT_EQ(joined, whole);

    int calls = 0;
    // `++calls < 0` counts the call and is false at once, so the first piece already reports
    // failure and the count must stay at 1.
    m_list.WriteListText("\t", false, true, false, [&calls](std::string_view) { return ++calls < 0; });
    EXPECT_EQ(calls, 1);
}

// A list long enough to be formatted on helper threads gives, line by line, the cells of its
// rows in display order: sorted, with sizes, dates and a selection, padded or separated.
TEST_F(ListText, LongListLinesAreTheCellsInDisplayOrder)
{
    // This becomes column 4, behind the hidden Attr column 3, which is why the expected lines are
    // built from columns 1, 2 and 4. The three rows from SetUp stay in the list and are compared
    // too.
    m_list.AddColumn("Modified", "d", 120, false, m_list.FieldMapEntry(FieldModified));
    for (int i = 0; i < 20000; ++i) {
        // 7919 shares no factor with 20000, so each number from 0 to 19999 occurs once, out of
        // order: 0, 7919, 15838, 3757. The sort below therefore has real work and no equal names.
        m_list.AddRow("f" + std::to_string((i * 7919) % 20000) + ".txt", 0, 0);
        m_list.SetCell(1, -1, std::to_string(i * 37 % 100000));
        m_list.SetCell(2, -1, i % 3 ? "Text document" : "Bild");
        m_list.SetCell(3, -1, "A");
        // The step is 8,640 seconds in units of 100 ns, so ten rows make a day and the dates
        // spread over 2,000 days.
        const platform::FileTime modified = 0x01D0000000000000ull + std::uint64_t(i) * 86'400'000'000ull;
        m_list.SetTimeCell(4, platform::HighPart(modified), platform::LowPart(modified), -1);
        // `i` is a row number here, and the three rows from SetUp come first, so it refers to a
        // row that already exists.
        if (i % 5 == 0)
            m_list.SetSelected(i, Selection::Set);
    }
    m_list.SortBy(0, SortToggle::Toggle);
    for (const bool onlySelected : {false, true}) {
        for (const bool pad : {false, true}) {
            // Separated: the whole line. Padded: each line starts with its name (all shorter than
            // the column's 20 characters).
            std::vector<std::string> expected{pad ? "Name" : "Name;Size;Type;Modified"};
            for (int position = 0; position < m_list.RowCount(); ++position) {
                const int row = m_list.RowAt(position);
                if (onlySelected && !m_list.IsSelected(row))
                    continue;
                // The expected text is built cell by cell through FormatCell, so the export is
                // checked against the single-cell path.
                std::string line = m_list.FormatCell(0, row);
                if (!pad) {
                    for (const int column : {1, 2, 4})
                        line += ";" + m_list.FormatCell(column, row);
                }
                expected.push_back(line);
            }
            const std::string text = m_list.GetListText(";", onlySelected, true, pad);
            std::vector<std::string> lines;
            // Cuts the text at each line end and steps over its two characters. A last line
            // without a line end would not be counted, and the size check below would notice it.
            for (std::size_t at = 0, end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2)
                lines.push_back(text.substr(at, end - at));
            ASSERT_EQ(lines.size(), expected.size()) << "onlySelected " << onlySelected << " pad " << pad;
            for (std::size_t i = 0; i < lines.size(); ++i) {
                // `rfind` from position 0 only tests whether the line starts with the text. The
                // added blank makes sure the name ends there and is not the start of a longer one.
                if (pad ? lines[i].rfind(expected[i] + " ", 0) != 0 : lines[i] != expected[i]) {
                    // Only the first wrong line of a combination is reported, so one shifted row
                    // does not produce thousands of messages. The remaining combinations still
                    // run.
                    ADD_FAILURE() << "line " << i << " is '" << lines[i] << "', expected '" << expected[i] << "'";
                    break;
                }
            }
        }
    }
}

} // namespace
