// Sorting the list: the quicksort's pivot rule, the header-click rules, folders apart, the
// cursor following its row, the locale's text order, and the native keys ordering exactly as
// the stored text encodings do.
#include "ListModelFixture.h"

#include "listmodel/modSort2D2Fsc.h"

#include <QLocale>
#include <algorithm>
#include <clocale>
#include <cstdio>
#include <gtest/gtest.h>
#include <random>

using namespace listtest;
using std::string;
using Names_t = std::vector<string>;

namespace {

// Checks the order that ListModel shows after a sort, and the modSort2D2Fsc quicksort beneath it.
// Most cases fill a model through AddRow, call SortBy with a column and a toggle rule, then read
// the names back in display order. Display positions and storage rows are separate numberings, and
// RowAt and CurrentRow lead from the first to the second. The last suite sorts the encoded cell
// texts with Sort2D directly and demands the same permutation from the model. Rows given plain kT
// tie on their date, which leaves the other columns to decide.
constexpr platform::FileTime kT = 0x01D9000000000000ull;

// Halves go to the even neighbour: 0..3 has its middle at 1.5 and gives 2, while 0..5 has it at
// 2.5 and also gives 2. Plain integer division would give 1 for the first. The pivot matters
// beyond speed, because it influences where rows that tie on both keys end up.
TEST(Sort2D, PivotIsTheMidpointWithHalvesToEven)
{
    const struct {
        int lo, hi, mid;
    } cases[] = {{0, 3, 2}, {0, 5, 2}, {1, 2, 2}, {0, 1, 0}, {2, 3, 2}, {3, 4, 4}, {0, 4, 2}, {5, 5, 5}, {1, 4, 2}};
    for (const auto& c : cases)
        EXPECT_EQ(modSort2D2Fsc::PivotPosition(c.lo, c.hi), c.mid) << c.lo << ".." << c.hi;
}

TEST(Sort2D, TextTableDirections)
{
    // Sorted by the first column and then the second, the rows read a1, a2, b2, c1, which are the
    // indices 3, 1, 0, 2. Only the index vector is permuted; the table stays as it is.
    const std::vector<std::vector<string>> table = {{"b", "2"}, {"a", "2"}, {"c", "1"}, {"a", "1"}};
    std::vector<std::int32_t> order = {0, 1, 2, 3};
    using modSort2D2Fsc::CompareMode;
    modSort2D2Fsc::Sort2D(table, order, 0, CompareMode::Text, 1, CompareMode::Ordinal, modSort2D2Fsc::Ascending);
    EXPECT_EQ(order, (std::vector<std::int32_t>{3, 1, 0, 2}));
    modSort2D2Fsc::Sort2D(table, order, 0, CompareMode::Text, 1, CompareMode::Ordinal, modSort2D2Fsc::Descending);
    EXPECT_EQ(order, (std::vector<std::int32_t>{2, 0, 1, 3}));
    // Reverse compares nothing here that could be seen: it turns the descending order left by the
    // previous call back into the ascending one. Each call works on the order the last one left,
    // so these steps can't be swapped freely.
    modSort2D2Fsc::Sort2D(table, order, 0, CompareMode::Text, 1, CompareMode::Ordinal, modSort2D2Fsc::Reverse);
    EXPECT_EQ(order, (std::vector<std::int32_t>{3, 1, 0, 2}));
    modSort2D2Fsc::Sort2D(table, order, 0, CompareMode::Text, 1, CompareMode::Ordinal, 7); // does nothing
    EXPECT_EQ(order, (std::vector<std::int32_t>{3, 1, 0, 2}));
}

class ListSort : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Folders apart is switched on for the whole fixture, so cases that need mixed rows build
        // a model of their own.
        list.SortFoldersApart(true);
        AddBrowseColumns(list);
    }
    void add(const string& name, Kind kind, const string& size, platform::FileTime modified)
    {
        AddRow(list, {name, kind, size, modified});
    }
    ListModel list;
};

TEST_F(ListSort, NameAscendingPutsFoldersFirstEachGroupWithoutRegardToCase)
{
    add("zeta.txt", Kind::File, "1", kT);
    add("src", Kind::Folder, "", kT);
    add("Alpha.txt", Kind::File, "1", kT);
    add("Build", Kind::Folder, "", kT);
    add("beta.txt", Kind::File, "1", kT);
    // The first click on a text column sorts ascending, so SortColumn holds the bare column number
    // without the descending flag.
    list.SortBy(Name, SortToggle::Toggle);
    EXPECT_EQ(list.SortColumn(), 0);
    EXPECT_EQ(Names(list), (Names_t{"Build", "src", "Alpha.txt", "beta.txt", "zeta.txt"}));
}

TEST_F(ListSort, SizePutsFoldersFirstThenFilesByValueEvenPastTenDigits)
{
    // As plain text "9999999999" would sort after "10000000000" and "123456789012". The expected
    // order holds only if the sizes are compared as numbers, whatever their digit count.
    add("huge", Kind::File, "123456789012", kT);
    add("ten-digits", Kind::File, "9999999999", kT);
    add("eleven-digits", Kind::File, "10000000000", kT);
    add("dir", Kind::Folder, "", kT);
    add("small", Kind::File, "7", kT);
    add("zero", Kind::File, "0", kT);
    list.SortBy(Size, SortToggle::Toggle);
    EXPECT_EQ(Names(list), (Names_t{"dir", "zero", "small", "ten-digits", "eleven-digits", "huge"}));
}

TEST_F(ListSort, DateColumnStartsDescendingAndTheSecondClickReversesExactly)
{
    add("old", Kind::File, "1", kT);
    add("same1", Kind::File, "1", kT + 50);
    add("new", Kind::File, "1", kT + 100);
    add("same2", Kind::File, "1", kT + 50);
    // The folder's date lies between those of "old" and "new", so its first place below comes from
    // its kind and not from its date.
    add("folder", Kind::Folder, "", kT + 10);
    list.SortBy(Modified, SortToggle::Toggle);
    EXPECT_EQ(list.SortColumn(), Modified | kSortDescending);
    const Names_t first = Names(list);
    EXPECT_EQ(first[0], "folder"); // dates of folders start with 9: first when descending
    EXPECT_EQ(first[1], "new");
    EXPECT_EQ(first.back(), "old");

    list.SetPressedHeaderColumn(Modified);
    // Column -1 stands for the header set just before. As it is the column already sorted, the
    // toggle drops the descending flag.
    list.SortBy(-1, SortToggle::Toggle); // the pressed header: the same column
    EXPECT_EQ(list.SortColumn(), Modified);
    // same1 and same2 share a date, so an exact mirror image also requires the tie to be reversed.
    // The folder therefore comes last when ascending.
    EXPECT_EQ(Names(list), Names_t(first.rbegin(), first.rend()));
}

TEST_F(ListSort, KeepDirectionSortsBySortColumnWithoutChangingIt)
{
    add("a", Kind::File, "1", kT);
    add("b", Kind::File, "2", kT);
    add("c", Kind::File, "3", kT);
    // Setting the sort column only records the column and direction. The rows are still a, b, c
    // until SortBy runs, and KeepDirection then uses the recorded flag instead of flipping it.
    list.SortColumn(Size | kSortDescending);
    list.SortBy(Size, SortToggle::KeepDirection);
    EXPECT_EQ(Names(list), (Names_t{"c", "b", "a"}));
    EXPECT_EQ(list.SortColumn(), Size | kSortDescending);
}

TEST_F(ListSort, EqualKeysAreOrderedByColumnOneWhateverTheirTags)
{
    // Two results with the same name: the second column added decides.
    add("report.txt", Kind::File, "300", kT);
    add("report.txt", Kind::File, "100", kT);
    add("report.txt", Kind::File, "200", kT);
    // Rows 0 and 2 get different tags and row 1 keeps its default, so a sort that let tags into
    // the comparison could break the expected 100, 200, 300.
    list.SetTag(0, RowTag{-1, 512, 1, RowSelected});
    list.SetTag(2, RowTag{9, 0, 1, 0});
    list.SortBy(Name, SortToggle::Toggle);
    std::vector<std::uint64_t> sizes;
    // NumberValue takes a storage row, so each display position goes through RowAt first.
    for (int p = 0; p < 3; ++p)
        sizes.push_back(list.NumberValue(Size, list.RowAt(p)));
    EXPECT_EQ(sizes, (std::vector<std::uint64_t>{100, 200, 300}));
}

TEST_F(ListSort, OtherColumnsBreakTiesByName)
{
    add("b.txt", Kind::File, "5", kT);
    add("A.txt", Kind::File, "5", kT);
    add("c.txt", Kind::File, "5", kT);
    // All three sizes are 5, so the primary key decides nothing and the whole result comes from
    // the name.
    list.SortBy(Size, SortToggle::Toggle);
    EXPECT_EQ(Names(list), (Names_t{"A.txt", "b.txt", "c.txt"}));
}

TEST_F(ListSort, TiesOnANumberAreBrokenByLongNamesThatShareTheirStart)
{
    // The tie-breaking name keys are made while sorting: each new key grows the key store,
    // and names with a common start are told apart only past the first bytes of their keys.
    Names_t expected;
    for (int i = 0; i < 300; ++i) {
        char name[64];
        // The three-digit padding makes the order of creation equal to the text order, so the
        // unshuffled list serves as the expected result. Without it "10" would sort before "2".
        std::snprintf(name, sizeof name, "shared-library-component-%03d.so", i);
        expected.emplace_back(name);
    }
    Names_t shuffled = expected;
    // The fixed seed gives the same generator sequence on each run.
    std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(7));
    for (const string& name : shuffled)
        add(name, Kind::File, "4096", kT);
    list.SortBy(Size, SortToggle::Toggle);
    EXPECT_EQ(Names(list), expected);
}

TEST(ListSortTextCells, ACellNeverWrittenTiesWithAnEmptyText)
{
    // Without prefixes both cells are the empty text, so the Name column decides; with prefixes
    // the written one carries its digit and sorts after the one never written.
    for (const bool apart : {false, true}) {
        ListModel list;
        list.SortFoldersApart(apart);
        AddBrowseColumns(list);
        // The kind digit applies to the rows added after it. With folders apart it becomes the
        // prefix of a written cell, so a's empty text is stored as "1" and c's as "1x", while b's
        // unwritten cell has no digit.
        list.SetRowKind('1');
        list.AddRow("b", 0, 0); // Type never written
        list.AddRow("a", 0, 0);
        // Row -1 addresses the row just added.
        list.SetCell(Type, -1, "");
        list.AddRow("c", 0, 0);
        list.SetCell(Type, -1, "x");
        list.SortBy(Type, SortToggle::Toggle);
        const Names_t expected = apart ? Names_t{"b", "a", "c"} : Names_t{"a", "b", "c"};
        EXPECT_EQ(Names(list), expected) << "apart " << apart;
    }
}

TEST_F(ListSort, TheCursorStaysOnItsRow)
{
    for (const char* n : {"d", "b", "e", "a", "c"})
        add(n, Kind::File, "1", kT);
    // The cursor is set by display position. Before any sort this equals the storage row, so 2 is
    // "e"; sorted by name, "e" moves to position 4, and reversed to 0.
    list.SetCursor(2); // "e"
    list.SortBy(Name, SortToggle::Toggle);
    EXPECT_EQ(list.CursorPos(), 4);
    EXPECT_EQ(list.Name(list.CurrentRow()), "e");
    // The mark bit must not remain in the row's tag once the sort has finished.
    EXPECT_EQ(list.Tag(list.CurrentRow()).state & RowCursorMark, 0);
    list.SortBy(Name, SortToggle::Toggle); // reversed
    EXPECT_EQ(list.CursorPos(), 0);
    EXPECT_EQ(list.Name(list.CurrentRow()), "e");
}

TEST_F(ListSort, OriginalOrderRestoresTheListingAndKeepsTheCursorOnItsRow)
{
    for (const char* n : {"d", "b", "e", "a", "c"})
        add(n, Kind::File, "1", kT);
    list.SortBy(Name, SortToggle::Toggle);
    list.SortBy(Modified, SortToggle::Toggle);
    // The sort by date in between makes Name a new column again, so this click starts ascending
    // and "a" is at position 0.
    list.SortBy(Name, SortToggle::Toggle);
    list.SetCursor(0); // "a", storage row 3
    list.OriginalOrder();
    EXPECT_EQ(Names(list), (Names_t{"d", "b", "e", "a", "c"}));
    EXPECT_EQ(list.SortColumn(), -1);
    EXPECT_EQ(list.CursorPos(), 3);
}

TEST_F(ListSort, EmptyListDoesNotEvenFlipTheDirection)
{
    // With one row or more this toggle would turn the recorded column to descending, as it is the
    // same column.
    list.SortColumn(Size);
    list.SortBy(Size, SortToggle::Toggle);
    EXPECT_EQ(list.SortColumn(), Size);
}

TEST_F(ListSort, WithoutFoldersApartFoldersMixWithFiles)
{
    // A fresh model leaves folders apart off, unlike the fixture's list, so folder "b" lands
    // between the two files.
    ListModel plain;
    AddBrowseColumns(plain);
    AddRow(plain, {"b", Kind::Folder, "", kT});
    AddRow(plain, {"a", Kind::File, "1", kT});
    AddRow(plain, {"c", Kind::File, "1", kT});
    plain.SortBy(Name, SortToggle::Toggle);
    EXPECT_EQ(Names(plain), (Names_t{"a", "b", "c"}));
}

// The locale's case-insensitive order, not byte order.
class ListSortLocale : public ::testing::TestWithParam<const char*> {
protected:
    // The default QLocale belongs to the whole process, so TearDown must put the C locale back or
    // later tests would sort by this one.
    void SetUp() override { QLocale::setDefault(QLocale(QString::fromLatin1(GetParam()))); }
    void TearDown() override { QLocale::setDefault(QLocale::c()); }
};

TEST_P(ListSortLocale, UmlautSortsBetweenItsNeighbours)
{
    ListModel list;
    AddBrowseColumns(list);
    // Byte order would put both umlaut names after "Zebra"; the locale puts them among the a-words
    // ("\xC3\x84pfel" reads as "apfel", before "apple").
    for (const char* n : {"banana", "\xC3\x84pfel", "apple", "Zebra", "\xC3\xA4rger", "Abend"})
        AddRow(list, {n, Kind::File, "1", kT});
    list.SortBy(Name, SortToggle::Toggle);
    EXPECT_EQ(Names(list), (Names_t{"Abend", "\xC3\x84pfel", "apple", "\xC3\xA4rger", "banana", "Zebra"}));
}

INSTANTIATE_TEST_SUITE_P(Locales, ListSortLocale, ::testing::Values("de_DE", "en_US", "C"));

// The native keys against the stored texts: the same quicksort over the encodings must give the
// very same display order, ties included.
struct Mix {
    // The name becomes the suffix of the generated test's name, so it must be unique and made of
    // letters and digits.
    const char* name;
    bool apart;
    int column;
};

class ListSortMatchesEncodings : public ::testing::TestWithParam<Mix> {};

TEST_P(ListSortMatchesEncodings, SameOrderAsSortingTheTexts)
{
    const Mix mix = GetParam();
    ListModel list;
    list.SortFoldersApart(mix.apart);
    AddBrowseColumns(list);
    std::mt19937 rng(1234);
    // Few distinct values over 400 rows force many ties, and several names and types differ only
    // in case or punctuation, where text comparison and byte comparison disagree.
    const char* names[] = {"readme", "README", "Read.me", "alpha", "Alpha", "beta", "\xC3\x84pfel", "zz", "a b", "a-b"};
    const char* types[] = {"Text Document", "File folder", "PNG image", "text document"};
    for (int i = 0; i < 400; ++i) {
        RowDef r;
        r.name = names[rng() % 10];
        r.kind = rng() % 4 == 0 ? Kind::Folder : Kind::File;
        r.size = std::to_string(rng() % 5 == 0 ? 1000 : rng() % 100000);
        r.modified = kT + (rng() % 20) * 1000003ull;
        r.type = types[rng() % 4];
        r.icon = static_cast<int>(rng() % 7) - 3;
        AddRow(list, r);
    }
    // The table is indexed by storage row, the same numbers that DisplayOrder holds, so both sorts
    // permute the same indices.
    std::vector<std::vector<string>> table(static_cast<std::size_t>(list.RowCount()));
    for (int r = 0; r < list.RowCount(); ++r)
        for (int c = 0; c < list.ColumnCount(); ++c)
            table[r].push_back(list.EncodedCell(c, r));
    // The start order is copied before SortBy changes it. A quicksort isn't stable, so rows equal
    // on both keys match only if both sorts begin from the same permutation.
    std::vector<std::int32_t> expected = list.DisplayOrder();
    using modSort2D2Fsc::CompareMode;
    const auto mode = [&](int c) {
        return list.CellType(c) == ColumnType::Text ? CompareMode::Text : CompareMode::Ordinal;
    };
    // The tie-breaker follows the model's rule: column 1 for the name column, the name for the
    // others.
    const int second = mix.column == 0 ? 1 : 0;
    // A first click on a date column sorts descending, and the reference must follow suit.
    const int direction = list.CellType(mix.column) == ColumnType::Date ? modSort2D2Fsc::Descending
                                                                        : modSort2D2Fsc::Ascending;
    modSort2D2Fsc::Sort2D(table, expected, mix.column, mode(mix.column), second, mode(second), direction);

    list.SortBy(mix.column, SortToggle::Toggle);
    EXPECT_EQ(list.DisplayOrder(), expected);
}

INSTANTIATE_TEST_SUITE_P(Columns, ListSortMatchesEncodings,
                         ::testing::Values(Mix{"NameApart", true, Name}, Mix{"NamePlain", false, Name},
                                           Mix{"SizeApart", true, Size}, Mix{"SizePlain", false, Size},
                                           Mix{"TypeApart", true, Type}, Mix{"ModifiedApart", true, Modified},
                                           Mix{"ModifiedPlain", false, Modified}, Mix{"AttrApart", true, Attr}),
                         [](const auto& info) { return string(info.param.name); });

} // namespace
