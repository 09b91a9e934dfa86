#pragma once
// The layout text of a job's columns: their order and widths as "Title.width," items, as the
// settings store it. The list applies and reports it; the settings engine works out what the
// list would report for a stored text without a list.
#include "listmodel/ListColumn.h"

#include <cstdint>
#include <string>
#include <vector>

namespace listctl {

// The leading number of a text, as layout items and format codes write it; 0 when there is none.
std::int32_t LeadingNumber(const std::string& text);

// The display order a layout text gives the columns. Items name columns by title (without
// regard to case, blanks around ignored; an empty title takes the title of the column at the
// item's place) and set their widths (at least 23); columns the text does not name follow in
// their own order. An empty text gives the columns' own order.
std::vector<std::int32_t> ApplyLayout(const std::string& text, std::vector<ListColumn>& columns);
// The layout text of the columns in the display order, each item followed by a comma.
std::string LayoutText(const std::vector<ListColumn>& columns, const std::vector<std::int32_t>& order);

} // namespace listctl
