/*
 * Turns a layout text into a display order and column widths, and writes both back as text.
 * ApplyLayout takes the items from left to right, gives each the first unplaced column with its
 * title and sets widths in the caller's columns, which themselves stay where they are. LayoutText
 * takes such an order, whose entries must be valid column indexes.
 */
#include "listmodel/ColumnLayout.h"

#include <QString>

#include <algorithm>
#include <cstdlib>

namespace listctl {

namespace {

std::string Trim(const std::string& text)
{
    std::size_t b = 0, e = text.size();
    while (b < e && (text[b] == ' ' || text[b] == '\t'))
        ++b;
    while (e > b && (text[e - 1] == ' ' || text[e - 1] == '\t'))
        --e;
    return text.substr(b, e - b);
}

// Column titles match without regard to case, Unicode-aware.
bool SameTitle(const std::string& a, const std::string& b)
{
    return QString::fromUtf8(a).compare(QString::fromUtf8(b), Qt::CaseInsensitive) == 0;
}

} // namespace

std::int32_t LeadingNumber(const std::string& text)
{
    const std::string t = Trim(text);
    char* end = nullptr;
    const long v = std::strtol(t.c_str(), &end, 10);
    // The clamp makes the narrowing cast exact: "3000000000" gives 2147483647.
    return static_cast<std::int32_t>(std::clamp<long>(v, -2147483647L, 2147483647L));
}

std::vector<std::int32_t> ApplyLayout(const std::string& text, std::vector<ListColumn>& columns)
{
    const int n = static_cast<int>(columns.size());
    std::vector<std::int32_t> order;
    // A column is placed once at most, so a repeated title takes the next column of that name or
    // is dropped.
    std::vector<bool> placed(static_cast<std::size_t>(n), false);
    if (!text.empty()) {
        std::size_t start = 0;
        int position = 0;
        while (start < text.size()) {
            std::size_t comma = text.find(',', start);
            if (comma == std::string::npos)
                comma = text.size();
            const std::string item = text.substr(start, comma - start);
            start = comma + 1;
            std::string title = item;
            // -1 stands for no width and leaves the column's own. "Size." has an empty number,
            // which reads as 0 and is raised to 23.
            std::int32_t width = -1;
            const std::size_t dot = item.find('.');
            if (dot != std::string::npos) {
                title = item.substr(0, dot);
                width = LeadingNumber(item.substr(dot + 1));
            }
            title = Trim(title);
            if (title.empty() && position < n)
                title = columns[position].title;
            // Counts unknown and empty items too, so an empty title at the third place means the
            // third column.
            ++position;
            if (title.empty())
                continue;
            for (int c = 0; c < n; ++c) {
                if (placed[c] || !SameTitle(Trim(columns[c].title), title))
                    continue;
                placed[c] = true;
                order.push_back(c);
                if (width != -1)
                    columns[c].width = std::max<std::int32_t>(width, 23);
                break;
            }
        }
    }
    // Adding the rest makes the result hold every column index exactly once.
    for (int c = 0; c < n; ++c)
        if (!placed[c])
            order.push_back(c);
    return order;
}

std::string LayoutText(const std::vector<ListColumn>& columns, const std::vector<std::int32_t>& order)
{
    std::string out;
    for (std::int32_t c : order)
        out += columns[c].title + "." + std::to_string(columns[c].width) + ",";
    return out;
}

} // namespace listctl
