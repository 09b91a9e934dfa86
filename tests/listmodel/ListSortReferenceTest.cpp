// The list's sort against a plain reference: the quicksort written out step by step over the
// stored cell texts, comparing them by character code or with QCollator::compare. Random lists
// full of ties (names alike but for case or accents, empty names, equal sizes and times, unset
// and empty cells, texts in number columns, folders apart or mixed) sorted by every column, each
// way, one sort after the other, must come out in the very same display order.
#include "ListModelFixture.h"

#include "fileinfo/NameCollator.h"

#include <QLocale>
#include <QString>
#include <algorithm>
#include <gtest/gtest.h>
#include <random>

using namespace listtest;
using std::string;

namespace {

constexpr platform::FileTime kT = 0x01D9000000000000ull;

// The quicksort of the sort routine over storage rows, taken literally: the pivot is the row at
// the midpoint (a half to the even neighbour), a row belongs left when its primary key compares
// as d with the pivot's, or ties and its secondary key does, right likewise with -d.
class ReferenceSort {
public:
    ReferenceSort(const ListModel& list, int column, int direction)
        : m_collator(fileinfo::MakeNameCollator()), m_d(direction == 0 ? -1 : 1)
    {
        const int second = column == 0 && list.ColumnCount() >= 2 ? 1 : 0;
        m_keys[0] = keysOf(list, column);
        m_keys[1] = keysOf(list, second);
    }

    void sort(std::vector<std::int32_t>& order) const
    {
        if (!order.empty())
            sort(order, 0, static_cast<int>(order.size()) - 1);
    }

private:
    struct Key {
        bool text = false;
        std::vector<string> stored; // by row: the stored text (column 0 up to its NUL)
        std::vector<QString> wide;  // the same as the collator reads it
    };

    static Key keysOf(const ListModel& list, int column)
    {
        Key key;
        key.text = list.CellType(column) == ColumnType::Text;
        for (int r = 0; r < list.RowCount(); ++r) {
            string s = list.EncodedCell(column, r);
            if (column == 0)
                s.resize(s.find('\0'));
            key.wide.push_back(QString::fromUtf8(s));
            key.stored.push_back(std::move(s));
        }
        return key;
    }

    int compare(int which, std::int32_t a, std::int32_t b) const
    {
        const Key& key = m_keys[which];
        const int c = key.text ? m_collator.compare(key.wide[a], key.wide[b]) : key.stored[a].compare(key.stored[b]);
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    bool belongs(std::int32_t row, std::int32_t pivot, int side) const
    {
        const int c = compare(0, row, pivot);
        return c == side || (c == 0 && compare(1, row, pivot) == side);
    }

    void sort(std::vector<std::int32_t>& order, int lo, int hi) const
    {
        int mid = (lo + hi) / 2;
        if ((lo + hi) % 2 != 0 && mid % 2 != 0)
            ++mid;
        const std::int32_t pivot = order[mid];
        int i = lo, j = hi;
        while (j >= i) {
            while (i < hi && belongs(order[i], pivot, m_d))
                ++i;
            while (j > lo && belongs(order[j], pivot, -m_d))
                --j;
            if (j < i)
                break;
            std::swap(order[i], order[j]);
            ++i;
            --j;
        }
        if (lo < j)
            sort(order, lo, j);
        if (i < hi)
            sort(order, i, hi);
    }

    QCollator m_collator;
    int m_d;
    Key m_keys[2];
};

// Rows in which nearly every key repeats.
void FillWithTies(ListModel& list, int rows, unsigned seed)
{
    const char* stems[] = {"Report", "report",      "REPORT",       "\xC3\x84pfel", "\xC3\xA4pfel",
                           "apfel",  "\xC3\x89lan", "e\xCC\x81lan", "elan",         "zeta",
                           "Zeta",   "a b",         "a-b",          "_x",           ""};
    const char* exts[] = {"", ".txt", ".TXT", ".Txt", ".png"};
    const char* sizes[] = {"0", "7", "7", "1000", "123456789012", "", "007", "12"};
    const char* types[] = {"Text Document", "text document", "PNG image", "", "\xC3\x84nderung"};
    std::mt19937 rng(seed);
    for (int i = 0; i < rows; ++i) {
        const bool folder = rng() % 5 == 0;
        string name = stems[rng() % std::size(stems)];
        if (rng() % 2)
            name += std::to_string(rng() % 40);
        if (!folder)
            name += exts[rng() % std::size(exts)];
        list.SetRowKind(folder ? '0' : '1');
        list.AddRow(name, static_cast<int>(rng() % 5), 0);
        list.SetCell(Size, -1, folder ? string() : sizes[rng() % std::size(sizes)]);
        if (rng() % 7 != 0) // else the cell is never written
            list.SetCell(Type, -1, folder ? string("File folder") : types[rng() % std::size(types)]);
        const platform::FileTime t = kT + (rng() % 12) * 10000019ull;
        if (rng() % 9 != 0)
            list.SetTimeCell(Modified, platform::HighPart(t), platform::LowPart(t), -1);
        list.SetTimeCell(Created, platform::HighPart(t), platform::LowPart(t - rng() % 3), -1);
        list.SetTimeCell(Accessed, platform::HighPart(kT), platform::LowPart(kT), -1);
        list.SetCell(Attr, -1, folder ? "---D-" : (rng() % 3 ? "----A" : "-R--A"));
    }
}

struct Case {
    const char* name;
    const char* locale;
    int rows;
    bool apart;
    unsigned seed;
};

class ListSortReference : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override { QLocale::setDefault(QLocale(QString::fromLatin1(GetParam().locale))); }
    void TearDown() override { QLocale::setDefault(QLocale::c()); }
};

TEST_P(ListSortReference, EveryColumnBothWaysInTheReferenceOrder)
{
    const Case c = GetParam();
    ListModel list;
    list.SortFoldersApart(c.apart);
    AddBrowseColumns(list);
    FillWithTies(list, c.rows, c.seed);
    // Each sort starts from the order the one before it left, as the user's sorts do.
    for (const int column : {int{Name}, int{Size}, int{Type}, int{Created}, int{Modified}, int{Accessed}, int{Attr}}) {
        for (const int direction : {0, 1}) {
            std::vector<std::int32_t> expected = list.DisplayOrder();
            ReferenceSort(list, column, direction).sort(expected);
            list.SortColumn(direction ? column | kSortDescending : column);
            list.SortBy(column, SortToggle::KeepDirection);
            ASSERT_EQ(list.DisplayOrder(), expected) << "column " << column << (direction ? " descending" : "");
            // The same header again reverses exactly.
            list.SortBy(column, SortToggle::Toggle);
            std::reverse(expected.begin(), expected.end());
            ASSERT_EQ(list.DisplayOrder(), expected) << "column " << column << " reversed";
        }
    }
}

// Lists past a few thousand rows make their name keys on several threads.
INSTANTIATE_TEST_SUITE_P(Lists, ListSortReference,
                         ::testing::Values(Case{"SmallApart", "en_US", 300, true, 1},
                                           Case{"SmallMixedGerman", "de_DE", 300, false, 2},
                                           Case{"SmallByteOrder", "C", 300, true, 5},
                                           Case{"LargeApart", "en_US", 9000, true, 3},
                                           Case{"LargeMixedGerman", "de_DE", 9000, false, 4}),
                         [](const auto& info) { return string(info.param.name); });

} // namespace
