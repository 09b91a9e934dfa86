// The list's cell encodings, columns, layout texts, selection reads and status events.
#include "ListModelFixture.h"

#include <gtest/gtest.h>

using namespace listtest;
using std::string;

namespace {

constexpr platform::FileTime kTime = 0x01D2345600ABCDEFull;

string Tag(std::uint8_t b0, std::uint8_t b1, std::uint8_t b2, std::uint8_t b3, std::uint8_t b4, std::uint8_t b5)
{
    return string{'\0',
                  static_cast<char>(b0),
                  static_cast<char>(b1),
                  static_cast<char>(b2),
                  static_cast<char>(b3),
                  static_cast<char>(b4),
                  static_cast<char>(b5)};
}

TEST(ListEncoding, CellsOfFolderAndFilesInPrefixMode)
{
    ListModel list;
    list.SortFoldersApart(true);
    AddBrowseColumns(list);
    AddRow(list, {"Docs", Kind::Folder, "", kTime});
    AddRow(list, {"a.txt", Kind::File, "1234", kTime});
    AddRow(list, {"big.iso", Kind::File, "12345678901", 0});
    list.SetRowKind('1');
    list.AddRow("link.lnk", -2, 512);

    // Folder: digit 0, name, NUL and the six tag bytes; its date cells start with 9.
    EXPECT_EQ(list.EncodedCell(Name, 0), "0Docs" + Tag(3, 0, 0, 0, 1, 0));
    EXPECT_EQ(list.EncodedCell(Size, 0), "0" + string(10, ' '));
    EXPECT_EQ(list.EncodedCell(Modified, 0), "9 1D23456  ABCDEF");
    EXPECT_EQ(list.EncodedCell(Type, 0), "0File folder");
    EXPECT_EQ(list.EncodedCell(Attr, 0), "0---D-");
    // File: digit 1, size right-aligned in ten characters, dates start with 8.
    EXPECT_EQ(list.EncodedCell(Size, 1), "1      1234");
    EXPECT_EQ(list.EncodedCell(Modified, 1), "8 1D23456  ABCDEF");
    // Wider than the pad width: the digits as they are. Time 0: "0" in each half.
    EXPECT_EQ(list.EncodedCell(Size, 2), "112345678901");
    EXPECT_EQ(list.EncodedCell(Modified, 2), "8       0       0");
    // Icon index -2 is 0xFFFE little-endian; draw style 512 is 0x0200.
    EXPECT_EQ(list.EncodedCell(Name, 3), "1link.lnk" + Tag(0xFE, 0xFF, 0x00, 0x02, 1, 0));
    // A cell never written has no prefix at all.
    EXPECT_EQ(list.EncodedCell(Size, 3), "");

    // Readers see the value without prefix.
    EXPECT_EQ(list.Name(0), "Docs");
    EXPECT_EQ(list.CellText(Size, 1), "      1234");
    EXPECT_EQ(list.NumberValue(Size, 2), 12345678901ull);
    EXPECT_TRUE(list.NumberEmpty(Size, 0));
    EXPECT_EQ(list.DateValue(Modified, 0), kTime);
    EXPECT_EQ(list.StripPrefix("0Docs"), "Docs");
}

TEST(ListEncoding, WithoutPrefixModeCellsHaveNoDigit)
{
    ListModel list;
    AddBrowseColumns(list);
    AddRow(list, {"Docs", Kind::Folder, "", kTime});
    EXPECT_FALSE(list.PrefixMode());
    EXPECT_EQ(list.EncodedCell(Name, 0), "Docs" + Tag(3, 0, 0, 0, 1, 0));
    EXPECT_EQ(list.EncodedCell(Modified, 0), " 1D23456  ABCDEF");
    EXPECT_EQ(list.KindPrefix(0), '\0');
}

TEST(ListEncoding, PrefixModeStaysOnceSwitchedOnAndKeepsTheLastDigit)
{
    ListModel list;
    list.SortFoldersApart(true);
    AddBrowseColumns(list);
    list.SetRowKind('1');
    list.SortFoldersApart(false);
    list.SetRowKind('0'); // changes nothing: the last digit stays in use
    list.AddRow("Folder", 0, 0);
    EXPECT_TRUE(list.PrefixMode());
    EXPECT_EQ(list.KindPrefix(0), '1');
}

TEST(ListEncoding, NumberTextsThatAreNoPlainNumberKeepTheirText)
{
    ListModel list;
    AddBrowseColumns(list);
    list.AddRow("x", 0, 0);
    list.SetCell(Size, 0, "-12");
    EXPECT_EQ(list.StateOf(Size, 0), CellState::Text);
    EXPECT_EQ(list.EncodedCell(Size, 0), "       -12");
    list.SetCell(Size, 0, "007");
    EXPECT_EQ(list.StateOf(Size, 0), CellState::Text);
    list.SetCell(Size, 0, "0");
    EXPECT_EQ(list.StateOf(Size, 0), CellState::Value);
    EXPECT_EQ(list.EncodedCell(Size, 0), "         0");
    // A date cell written as text in the canonical form is a time again.
    list.SetCell(Modified, 0, " 1D23456  ABCDEF");
    EXPECT_EQ(list.DateValue(Modified, 0), kTime);
}

TEST(ListCells, OutOfRangeWritesDoNothingAndRowMinusOneIsTheLast)
{
    ListModel list;
    AddBrowseColumns(list);
    list.SetCell(Type, -1, "nothing"); // no rows yet
    list.AddRow("a", 0, 0);
    list.AddRow("b", 0, 0);
    list.SetCell(Type, -1, "last");
    list.SetCell(Type, 2, "beyond");
    list.SetCell(7, 0, "no such column");
    list.SetTimeCell(Modified, 0, 0, 5);
    list.SetTimeCell(Modified, 1, 2, -1);
    EXPECT_EQ(list.CellText(Type, 0), "");
    EXPECT_EQ(list.CellText(Type, 1), "last");
    EXPECT_EQ(list.DateValue(Modified, 1), platform::MakeFileTime(1, 2));
    EXPECT_EQ(list.StateOf(Modified, 0), CellState::Unset);
    EXPECT_EQ(list.CellText(Type, 9), "");
}

// Names of every size the name table tells apart (short ones, and those past 16 MiB whose size
// is kept beside their text) come back whole after appends, renames and row copies.
TEST(ListCells, NamesOfEverySizeSurviveRenamesAndCopies)
{
    const std::size_t sizes[] = {0, 1, 15, 16, 255, 0xFFFFFF, 0x1000001};
    const auto nameOf = [](std::size_t size, char fill) {
        string name(size, fill);
        if (size > 1)
            name.back() = '!'; // the last byte shows a name cut short
        return name;
    };
    ListModel list;
    AddBrowseColumns(list);
    const int count = static_cast<int>(std::size(sizes));
    for (const std::size_t size : sizes)
        list.AddRow(nameOf(size, 'a'), 0, 0);
    for (int r = 0; r < count; ++r)
        EXPECT_EQ(list.Name(r), nameOf(sizes[r], 'a')) << "appended, size " << sizes[r];
    for (int r = 0; r < count; ++r)
        list.SetCell(0, r, nameOf(sizes[count - 1 - r], 'b'));
    for (int r = 0; r < count; ++r)
        EXPECT_EQ(list.Name(r), nameOf(sizes[count - 1 - r], 'b')) << "renamed, row " << r;
    list.CopyRow(0, 2);
    list.SetCell(0, 2, "after the copy");
    EXPECT_EQ(list.Name(0), nameOf(sizes[count - 3], 'b'));
    EXPECT_EQ(list.Name(2), "after the copy");
    EXPECT_EQ(list.EncodedCell(0, 2).substr(0, 15), string("after the copy") + '\0');
}

// The listing's direct writes (a size as a number, the shell's lasting type texts, room made
// ahead) store exactly what writing the texts does, in every kind of column, also where texts
// repeat, alternate, have the same size, are empty, are written over, or lie 512 bytes apart
// (so that a table by address has to tell them apart).
TEST(ListCells, DirectWritesStoreWhatTheirTextsWould)
{
    static const string kTexts[17] = {"PNG image", "JPG image", "",  "Text Document",
                                      "a",         "b",         "c", "d",
                                      "e",         "f",         "g", "h",
                                      "i",         "j",         "k", "l",
                                      "GIF image"};
    struct Write {
        int column;
        std::uint64_t value; // a number, or which of kTexts
    };
    const Write writes[] = {{Size, 0},     {Size, 1234567890123ULL},
                            {Size, ~0ULL}, {Type, 0},
                            {Type, 16},    {Type, 1},
                            {Type, 0},     {Type, 2},
                            {Type, 3},     {Type, 16},
                            {Attr, 16},    {Attr, 0},
                            {Attr, 2},     {Modified, 42},
                            {0, 7}};
    ListModel byText, direct;
    AddBrowseColumns(byText);
    AddBrowseColumns(direct);
    direct.ReserveRows(3, 10);
    for (int row = 0; row < 3 * static_cast<int>(std::size(writes)); ++row) {
        const Write& w = writes[static_cast<std::size_t>(row) % std::size(writes)];
        if (row % 5 == 0)
            direct.ReserveRows(static_cast<std::size_t>(row), 100);
        for (ListModel* list : {&byText, &direct})
            list->AddRow("row" + std::to_string(row), 0, 0);
        if (w.column == Type || w.column == Attr) {
            const string& text = kTexts[w.value];
            byText.SetCell(w.column, -1, string(text)); // a copy, at an address of its own
            direct.SetLastingTextCell(w.column, -1, text);
        } else {
            byText.SetCell(w.column, -1, std::to_string(w.value));
            direct.SetNumberCell(w.column, -1, w.value);
        }
        // Some rows are written twice, the second text the one that counts.
        if (row % 4 == 0) {
            direct.SetLastingTextCell(Type, -1, kTexts[16 - row % 3]);
            direct.SetCell(Type, -1, kTexts[row % 2]);
            byText.SetCell(Type, -1, kTexts[row % 2]);
        }
    }
    ASSERT_EQ(direct.RowCount(), byText.RowCount());
    for (int row = 0; row < byText.RowCount(); ++row)
        for (int c = 0; c < byText.ColumnCount(); ++c) {
            EXPECT_EQ(direct.EncodedCell(c, row), byText.EncodedCell(c, row)) << "row " << row << ", column " << c;
            EXPECT_EQ(direct.StateOf(c, row), byText.StateOf(c, row)) << "row " << row << ", column " << c;
        }
}

TEST(ListCells, CopyRowCopiesEveryCellAndKeepsTheSelectedCount)
{
    ListModel list;
    list.SortFoldersApart(true);
    AddBrowseColumns(list);
    AddRow(list, {"old.txt", Kind::File, "10", kTime});
    AddRow(list, {"new.txt", Kind::File, "20", kTime + 1});
    list.SetSelected(0, Selection::Set);
    list.CopyRow(0, 1);
    for (int c = 0; c < list.ColumnCount(); ++c)
        EXPECT_EQ(list.EncodedCell(c, 0), list.EncodedCell(c, 1)) << "column " << c;
    EXPECT_EQ(list.SelectedCount(), 0);
}

TEST(ListColumns, AddColumnRecords)
{
    ListModel list;
    int entry = -5, other = -5;
    EXPECT_EQ(list.AddColumn("Name", "", 10, true, entry), 0);
    EXPECT_EQ(list.AddColumn("Total Size", "N12", 90, true, other), 1);
    EXPECT_EQ(entry, 0);
    EXPECT_EQ(other, 1);
    EXPECT_EQ(list.Column(0).width, 23);       // at least 23
    EXPECT_FALSE(list.Column(0).rightAligned); // never column 0
    EXPECT_TRUE(list.Column(1).rightAligned);
    EXPECT_EQ(list.Column(1).type, ColumnType::Number);
    EXPECT_EQ(list.Column(1).padWidth, 12);
    EXPECT_TRUE(list.Column(1).visible);
    EXPECT_EQ(list.HeaderHeight(), 17);
    int third = -1;
    list.AddColumn("Created", "Date", 50, false, third);
    EXPECT_EQ(list.Column(2).type, ColumnType::Date);
    list.SetColumnVisible(2, false);
    EXPECT_FALSE(list.Column(2).visible);
}

TEST(ListColumns, AddColumnClearsRows)
{
    ListModel list;
    int e = -1;
    list.AddColumn("Name", "", 50, false, e);
    list.AddRow("a", 0, 0);
    list.AddColumn("Type", "", 50, false, e);
    EXPECT_EQ(list.RowCount(), 0);
}

// The field map is the list's own: setting up another list's job (here the Drives columns
// without a Size column) changes neither which column shows a field nor the sums read through it.
TEST(ListColumns, EachListKeepsTheFieldMapOfItsJob)
{
    ListModel browse;
    AddBrowseColumns(browse);
    AddRow(browse, {"a.txt", Kind::File, "100", kTime});
    AddRow(browse, {"b.txt", Kind::File, "23", kTime});

    ListModel drives;
    drives.ResetFieldMap();
    drives.AddColumn("Name", "", 50, false, drives.FieldMapEntry(FieldName));
    drives.AddColumn("Type", "", 50, false, drives.FieldMapEntry(FieldType));
    drives.AddColumn("Free Space", "n10", 50, true, drives.FieldMapEntry(FieldFreeSpace));
    drives.AddRow("CLocal Disk (C:)", 0, 0);
    drives.SetCell(2, -1, "4096");

    EXPECT_EQ(browse.FieldMap(FieldSize), Size);
    EXPECT_EQ(browse.FieldMap(FieldType), Type);
    EXPECT_EQ(browse.FieldMap(FieldFreeSpace), -1);
    EXPECT_EQ(drives.FieldMap(FieldSize), -1);
    EXPECT_EQ(drives.FieldMap(FieldType), 1);
    EXPECT_EQ(drives.FieldMap(FieldFreeSpace), 2);
    EXPECT_DOUBLE_EQ(browse.SumSizes(-1), 123);
    EXPECT_DOUBLE_EQ(drives.SumSizes(-1), 0);

    // A new job's columns start from an empty map.
    browse.ResetFieldMap();
    EXPECT_EQ(browse.FieldMap(FieldSize), -1);
    EXPECT_EQ(drives.FieldMap(FieldFreeSpace), 2);
}

struct LayoutCase {
    const char* name;
    const char* layout;
    const char* expected;
};

class ListLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(ListLayout, SetLayoutThenGetLayout)
{
    ListModel list;
    AddBrowseColumns(list); // every width 40
    list.SetLayout(GetParam().layout);
    EXPECT_EQ(list.GetLayout(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ListLayout,
    ::testing::Values(
        LayoutCase{"SizeFirst", "Size.70,Name.120",
                   "Size.70,Name.120,Type.40,Created.40,Modified.40,Accessed.40,Attr.40,"},
        LayoutCase{"NarrowWidthBecomes23", "Name.5",
                   "Name.23,Size.40,Type.40,Created.40,Modified.40,Accessed.40,Attr.40,"},
        LayoutCase{"EmptyTextIsIndexOrder", "", "Name.40,Size.40,Type.40,Created.40,Modified.40,Accessed.40,Attr.40,"},
        LayoutCase{"EmptyTitlesSetWidthsInIndexOrder", ".130,.110,.70",
                   "Name.130,Size.110,Type.70,Created.40,Modified.40,Accessed.40,Attr.40,"},
        LayoutCase{"TitlesWithoutRegardToCaseAndTrimmed", " attr .60,TYPE",
                   "Attr.60,Type.40,Name.40,Size.40,Created.40,Modified.40,Accessed.40,"},
        LayoutCase{"UnknownAndDuplicateItemsSkipped", "Colour.50,Size.60,Size.70",
                   "Size.60,Name.40,Type.40,Created.40,Modified.40,Accessed.40,Attr.40,"},
        LayoutCase{"ItemWithoutDotKeepsWidth", "Modified,Name.99",
                   "Modified.40,Name.99,Size.40,Type.40,Created.40,Accessed.40,Attr.40,"},
        LayoutCase{"EmptyTitleBeyondLastColumnMatchesNothing", "Attr,Accessed,Modified,Created,Type,Size,Name,.90",
                   "Attr.40,Accessed.40,Modified.40,Created.40,Type.40,Size.40,Name.40,"}),
    [](const auto& info) { return string(info.param.name); });

TEST(ListLayout, GetLayoutOfSetLayoutIsTheSameText)
{
    ListModel list;
    AddBrowseColumns(list);
    list.SetLayout("Type.80,Name.150,Size.60");
    const string text = list.GetLayout();
    list.SetLayout(text);
    EXPECT_EQ(list.GetLayout(), text);
}

TEST(ListSortColumn, WriteRule)
{
    ListModel list;
    AddBrowseColumns(list);
    list.SortColumn(4 | kSortDescending);
    EXPECT_EQ(list.SortColumn(), 4 | kSortDescending);
    EXPECT_EQ(list.PressedHeaderColumn(), 4);
    list.SortColumn(42 | kSortDescending); // beyond the last column: Name, ascending
    EXPECT_EQ(list.SortColumn(), 0);
    EXPECT_EQ(list.PressedHeaderColumn(), 0);
    list.SortColumn(3);
    list.SortColumn(-1);
    EXPECT_EQ(list.SortColumn(), -1);
    EXPECT_EQ(list.PressedHeaderColumn(), 3); // -1 leaves the pressed column alone
}

class ListSelection : public ::testing::Test {
protected:
    void SetUp() override
    {
        list.SortFoldersApart(true);
        AddBrowseColumns(list);
        for (const char* n : {"one", "two", "three", "four"})
            AddRow(list, {n, Kind::File, "1", kTime});
    }
    ListModel list;
};

TEST_F(ListSelection, JoinItemsEndsEveryItemWithTheSeparator)
{
    list.SetSelected(0, Selection::Set);
    list.SetSelected(2, Selection::Set);
    list.SetSelected(3, Selection::Set);
    EXPECT_EQ(list.JoinItems("\r\n", RowScope::Selected, JoinWhat::Names), "one\r\nthree\r\nfour\r\n");
    EXPECT_EQ(list.JoinItems(";", RowScope::All, JoinWhat::Names), "one;two;three;four;");
    EXPECT_EQ(list.SelectedCount(), 3);
}

TEST_F(ListSelection, SelectedPathsInDisplayOrderWithTheCursorFirst)
{
    list.SetSelected(1, Selection::Set);
    list.SetSelected(3, Selection::Set);
    list.SetCursor(3);
    std::vector<string> paths;
    EXPECT_EQ(list.GetSelectedPaths(paths, CursorFirst::Yes), 2);
    ASSERT_EQ(paths.size(), 2u);
    EXPECT_EQ(paths[0], "four"); // no folder is listed in this headless list
    EXPECT_EQ(paths[1], "two");
    std::vector<string> folders, names;
    EXPECT_EQ(list.GetSelectedItems(folders, names), 2);
    EXPECT_EQ(names, (std::vector<string>{"two", "four"}));
    EXPECT_TRUE(list.IsCurrentSelected());
    EXPECT_TRUE(list.IsSelected(1));
    EXPECT_FALSE(list.IsSelected(0));
    EXPECT_FALSE(list.IsSelected(99));
}

TEST_F(ListSelection, ReadsOutsideTheRowsAreEmpty)
{
    EXPECT_EQ(list.GetPath(PathPart::Full, 4), "");
    EXPECT_EQ(list.GetPath(PathPart::Full, -7), "");
    EXPECT_EQ(list.Name(-1), "");
    EXPECT_EQ(list.RowAt(4), -1);
}

TEST(ListRedraw, StatusEventsWhenTheCountChanged)
{
    ListModel list;
    AddBrowseColumns(list);
    std::vector<string> objects;
    int bytes = 0;
    list.Events().StatusObjects = [&](const string& s) { objects.push_back(s); };
    list.Events().StatusBytes = [&](const string&, std::int32_t) { ++bytes; };
    list.Redraw(0); // AddColumn already reported the empty list
    list.AddRow("a", 0, 0);
    list.Redraw(0);
    list.Redraw(0); // unchanged: no events
    EXPECT_EQ(objects, (std::vector<string>{"1 object(s)"}));
    EXPECT_EQ(bytes, 1);
    list.AddRow("b", 0, 0);
    list.Redraw(RedrawNoStatusObjects | RedrawNoStatusBytes);
    EXPECT_EQ(objects.size(), 1u);
    list.ClearRows(Repaint::No);
    list.Redraw(0); // cleared: reported even though the count is what it was
    EXPECT_EQ(objects.back(), "0 object(s)");
}

// Regression: a load whose periodic repaint (without StatusBytes) fell on its last row used to
// end without any StatusBytes, leaving the previous folder's byte total in the status bar.
TEST(ListRedraw, ByteStatusStillRaisedWhenThePeriodicRepaintHitTheLastRow)
{
    ListModel list;
    AddBrowseColumns(list);
    list.RepaintEvery(4);
    int objects = 0, bytes = 0;
    list.Events().StatusObjects = [&](const string&) { ++objects; };
    list.Events().StatusBytes = [&](const string&, std::int32_t) { ++bytes; };
    for (int i = 0; i < 4; ++i)
        list.AddRow("r" + std::to_string(i), 0, 0);
    EXPECT_EQ(objects, 1);
    EXPECT_EQ(bytes, 0);
    list.Redraw(RedrawHeader); // the end of the load
    EXPECT_EQ(objects, 1);
    EXPECT_EQ(bytes, 1);
}

TEST(ListRedraw, PeriodicRepaintEveryNRows)
{
    ListModel list;
    AddBrowseColumns(list);
    list.RepaintEvery(3);
    int progress = 0;
    list.Events().LoadProgress = [&] { ++progress; };
    for (int i = 0; i < 10; ++i)
        list.AddRow("r", 0, 0);
    EXPECT_EQ(progress, 3);
    list.RepaintEvery(0);
    for (int i = 0; i < 10; ++i)
        list.AddRow("r", 0, 0);
    EXPECT_EQ(progress, 3);
}

} // namespace
