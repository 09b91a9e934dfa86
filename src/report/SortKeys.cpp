/*
 * Sorts strings by collation keys without moving them during the sort. Both sorts build the keys
 * first, then sort a list of indices by them, and let Permute move the strings once at the end.
 * The sorts are stable, so entries with equal keys keep the order they came in. The collator
 * belongs to the calling thread, so sorts of separate lists can run on different threads.
 */
#include "SortKeys.h"

#include "fileinfo/NameCollator.h"

#include <QCollatorSortKey>
#include <QString>

#include <algorithm>
#include <numeric>
#include <string_view>

namespace report::detail {

namespace {

const QCollator& Collator()
{
    // One per thread: a collator is not safe to share, and building one costs more than a sort
    // of a small folder.
    thread_local const QCollator collator = fileinfo::MakeNameCollator();
    return collator;
}

QCollatorSortKey KeyOf(std::string_view name)
{
    return Collator().sortKey(QString::fromUtf8(name.data(), qsizetype(name.size())));
}

// Puts [first, last) into the order of `order`, an index permutation.
void Permute(std::vector<std::string>::iterator first, const std::vector<std::size_t>& order)
{
    // Each index occurs once in the order, so each string is moved out once. The second list is
    // needed because writing in place would overwrite strings still waiting to be moved.
    std::vector<std::string> sorted;
    sorted.reserve(order.size());
    for (std::size_t i : order)
        sorted.push_back(std::move(first[static_cast<std::ptrdiff_t>(i)]));
    std::move(sorted.begin(), sorted.end(), first);
}

} // namespace

void SortByName(std::vector<std::string>::iterator first, std::vector<std::string>::iterator last)
{
    const std::size_t n = static_cast<std::size_t>(last - first);
    if (n < 2)
        return;
    std::vector<QCollatorSortKey> keys;
    keys.reserve(n);
    for (auto it = first; it != last; ++it)
        keys.push_back(KeyOf(*it));
    // Only the indices are rearranged; keys[i] goes on belonging to first[i] until Permute runs.
    std::vector<std::size_t> order(n);
    std::iota(order.begin(), order.end(), std::size_t(0));
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return keys[a].compare(keys[b]) < 0; });
    Permute(first, order);
}

void SortByComponents(std::vector<std::string>::iterator first, std::vector<std::string>::iterator last,
                      std::size_t rootLength)
{
    const std::size_t n = static_cast<std::size_t>(last - first);
    if (n < 2)
        return;
    std::vector<std::vector<QCollatorSortKey>> keys(n);
    for (std::size_t i = 0; i < n; ++i) {
        const std::string& path = first[static_cast<std::ptrdiff_t>(i)];
        // A path no longer than the root part gets no components and sorts before those that have
        // some.
        std::size_t start = rootLength < path.size() ? rootLength : path.size();
        while (start < path.size()) {
            std::size_t end = path.find('\\', start);
            if (end == std::string::npos)
                end = path.size();
            // With rootLength 8, "C:\Data\Old\A" gives "Old" from 8 to 11, then "A" from 12. A
            // trailing backslash adds no empty component, since start then equals the size.
            keys[i].push_back(KeyOf(std::string_view(path).substr(start, end - start)));
            start = end + 1;
        }
    }
    std::vector<std::size_t> order(n);
    std::iota(order.begin(), order.end(), std::size_t(0));
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const auto& ka = keys[a];
        const auto& kb = keys[b];
        for (std::size_t c = 0; c < ka.size() && c < kb.size(); ++c)
            if (const int d = ka[c].compare(kb[c]))
                return d < 0;
        // When all shared components are equal the shorter path goes first, which puts "Old"
        // before "Old\A".
        return ka.size() < kb.size();
    });
    Permute(first, order);
}

} // namespace report::detail
