// Child order: a node's children are sorted by caption, without regard to case, the first time
// they are laid out after a change.
#include "treemodel/TreeModel.h"

#include "fileinfo/NameCollator.h"

#include <QCollator>
#include <QString>

namespace {

struct SortEntry {
    std::int32_t node;
    QCollatorSortKey key;
};

// The quicksort the tree has always used, over positions low..high of entries. Equal captions
// may end in either order.
void QuickSort(std::vector<SortEntry>& entries, std::int32_t low, std::int32_t high)
{
    std::int32_t i = low;
    std::int32_t j = high;
    const QCollatorSortKey pivot = entries[static_cast<std::size_t>((low + high) / 2)].key;
    while (i <= j) {
        while (i < high && entries[static_cast<std::size_t>(i)].key.compare(pivot) < 0)
            ++i;
        while (j > low && entries[static_cast<std::size_t>(j)].key.compare(pivot) > 0)
            --j;
        if (i <= j) {
            std::swap(entries[static_cast<std::size_t>(i)], entries[static_cast<std::size_t>(j)]);
            ++i;
            --j;
        }
    }
    if (low < j)
        QuickSort(entries, low, j);
    if (i < high)
        QuickSort(entries, i, high);
}

} // namespace

void TreeModel::SortChildrenOf(std::int32_t n)
{
    TreeNode& parent = node(n);
    parent.SortPending = false;
    if (parent.ChildCount < 2)
        return;
    static const QCollator collator = fileinfo::MakeNameCollator();
    std::vector<SortEntry> entries;
    entries.reserve(static_cast<std::size_t>(parent.ChildCount) + 1);
    entries.push_back({-1, collator.sortKey(QString())});
    for (std::int32_t i = 1; i <= parent.ChildCount; ++i) {
        std::int32_t child = parent.Children[static_cast<std::size_t>(i)];
        const std::string& text = node(child).Text;
        entries.push_back(
            {child, collator.sortKey(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())))});
    }
    QuickSort(entries, 1, parent.ChildCount);
    for (std::int32_t i = 1; i <= parent.ChildCount; ++i)
        parent.Children[static_cast<std::size_t>(i)] = entries[static_cast<std::size_t>(i)].node;
}
