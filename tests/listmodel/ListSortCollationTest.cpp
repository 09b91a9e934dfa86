// The text sort's flat collation keys against QCollator itself: thousands of random names
// (letters of both cases, digits, punctuation, non-ASCII, decomposed accents, duplicates) must
// rank and sort exactly as QCollator::compare orders them, in several locales, whether the keys
// are built on one thread or several.
#include "ListModelFixture.h"

#include "fileinfo/NameCollator.h"
#include "listmodel/detail/Collation.h"
#include "listmodel/modSort2D2Fsc.h"

#include <QLocale>
#include <QString>
#include <gtest/gtest.h>
#include <random>

using namespace listtest;
using std::string;

namespace {

constexpr platform::FileTime kT = 0x01D9000000000000ull;

std::vector<string> RandomNames(std::size_t count, unsigned seed)
{
    static const char* pieces[] = {
        "a",
        "b",
        "e",
        "o",
        "s",
        "z",
        "A",
        "B",
        "E",
        "O",
        "S",
        "Z",
        "0",
        "1",
        "7",
        "9",
        "10",
        " ",
        "-",
        "_",
        ".",
        ",",
        "(",
        ")",
        "[",
        "!",
        "#",
        "$",
        "&",
        "'",
        "+",
        "=",
        "~",
        "@",
        "^",
        "{",
        "\xC3\xA4",     // ä
        "\xC3\x84",     // Ä
        "\xC3\xA9",     // é
        "e\xCC\x81",    // e and a combining acute: the same text as é once normalised
        "\xC3\x9F",     // ß
        "\xC3\xB8",     // ø
        "\xC3\xA5",     // å
        "\xC3\x85",     // Å
        "\xC5\x93",     // œ
        "\xC3\xB1",     // ñ
        "\xC4\xB1",     // dotless ı
        "\xC4\xB0",     // İ
        "\xE6\x97\xA5", // 日
        "\xD0\x96",     // Ж
        "\xCE\xA9",     // Ω
    };
    constexpr std::size_t kPieces = sizeof(pieces) / sizeof(pieces[0]);
    std::mt19937 rng(seed);
    std::vector<string> names;
    names.reserve(count);
    while (names.size() < count) {
        if (!names.empty() && rng() % 8 == 0) { // a duplicate, sometimes in the other case
            string dup = names[rng() % names.size()];
            if (rng() % 2)
                for (char& c : dup)
                    if (c >= 'a' && c <= 'z')
                        c = static_cast<char>(c - 'a' + 'A');
            names.push_back(dup);
            continue;
        }
        string name;
        const unsigned length = 1 + rng() % 10;
        for (unsigned i = 0; i < length; ++i)
            name += pieces[rng() % kPieces];
        if (rng() % 3 == 0)
            name = (rng() % 2 ? "Report" : "report") + name; // shared stems, as folders have
        names.push_back(name);
    }
    return names;
}

int Sign(int c) { return c < 0 ? -1 : (c > 0 ? 1 : 0); }

class SortCollation : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override { QLocale::setDefault(QLocale(QString::fromLatin1(GetParam()))); }
    void TearDown() override { QLocale::setDefault(QLocale::c()); }
};

// Ranks say what QCollator::compare says, for neighbours in rank order (where a wrong key byte
// would show) and for random pairs; small counts run on one thread, large ones on several.
TEST_P(SortCollation, RanksAgreeWithTheCollator)
{
    const QCollator collator = fileinfo::MakeNameCollator();
    const listctl::detail::CollationKeys keys(collator);
    EXPECT_TRUE(keys.ranks(0, [](std::size_t) { return std::string_view(); }).empty());
    for (const std::size_t count : {std::size_t{300}, std::size_t{20000}}) {
        const std::vector<string> names = RandomNames(count, 77);
        std::vector<QString> texts;
        for (const string& n : names)
            texts.push_back(QString::fromStdString(n));
        const std::vector<std::uint32_t> rank = keys.ranks(names.size(),
                                                           [&](std::size_t i) { return std::string_view(names[i]); });
        ASSERT_EQ(rank.size(), names.size());

        std::vector<std::size_t> byRank(names.size());
        for (std::size_t i = 0; i < byRank.size(); ++i)
            byRank[i] = i;
        std::sort(byRank.begin(), byRank.end(), [&](std::size_t a, std::size_t b) { return rank[a] < rank[b]; });
        int failures = 0;
        for (std::size_t k = 1; k < byRank.size() && failures < 5; ++k) {
            const std::size_t a = byRank[k - 1], b = byRank[k];
            const int expected = Sign(collator.compare(texts[a], texts[b]));
            const int got = rank[a] == rank[b] ? 0 : -1;
            if (expected != got) {
                ++failures;
                ADD_FAILURE() << count << " texts: \"" << names[a] << "\" vs \"" << names[b] << "\": collator "
                              << expected << ", ranks " << got;
            }
        }
        std::mt19937 rng(5);
        for (int k = 0; k < 20000 && failures < 5; ++k) {
            const std::size_t a = rng() % names.size(), b = rng() % names.size();
            const int expected = Sign(collator.compare(texts[a], texts[b]));
            const int got = rank[a] == rank[b] ? 0 : (rank[a] < rank[b] ? -1 : 1);
            if (expected != got) {
                ++failures;
                ADD_FAILURE() << "\"" << names[a] << "\" vs \"" << names[b] << "\": collator " << expected << ", ranks "
                              << got;
            }
        }
    }
}

// The list's sort against the same quicksort comparing the stored texts with QCollator::compare:
// the same display order, ties included, for the ranked primary (Name, Type) and for the name as
// the secondary key made on demand (Size with many equal sizes).
TEST_P(SortCollation, ListOrderEqualsTheCollatorReference)
{
    const std::vector<string> names = RandomNames(6000, 2024);
    const char* types[] = {"Text Document", "text document", "PNG image", "\xC3\x84nderung", "Zip-Archiv"};
    for (const bool apart : {true, false}) {
        ListModel list;
        list.SortFoldersApart(apart);
        AddBrowseColumns(list);
        std::mt19937 rng(99);
        for (const string& n : names) {
            RowDef r;
            r.name = n;
            r.kind = rng() % 6 == 0 ? Kind::Folder : Kind::File;
            r.size = std::to_string(rng() % 40);
            r.modified = kT + rng() % 1000;
            r.type = types[rng() % 5];
            AddRow(list, r);
        }
        std::vector<std::vector<string>> table(static_cast<std::size_t>(list.RowCount()));
        for (int r = 0; r < list.RowCount(); ++r)
            for (int c = 0; c < list.ColumnCount(); ++c)
                table[r].push_back(list.EncodedCell(c, r));
        using modSort2D2Fsc::CompareMode;
        const auto mode = [&](int c) {
            return list.CellType(c) == ColumnType::Text ? CompareMode::Text : CompareMode::Ordinal;
        };
        for (const int column : {int{Name}, int{Type}, int{Size}}) {
            list.OriginalOrder();
            list.SortColumn(-1);
            std::vector<std::int32_t> expected = list.DisplayOrder();
            const int second = column == Name ? Size : Name;
            modSort2D2Fsc::Sort2D(table, expected, column, mode(column), second, mode(second),
                                  modSort2D2Fsc::Ascending);
            list.SortBy(column, SortToggle::Toggle);
            EXPECT_EQ(list.DisplayOrder(), expected) << "column " << column << (apart ? ", folders apart" : "");
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Locales, SortCollation, ::testing::Values("en_US", "de_DE", "sv_SE", "tr_TR", "C"));

} // namespace
