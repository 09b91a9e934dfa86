#pragma once
// Sorting names in the user's collation without regard to case, as the list and the tree sort
// them: each name's collation key is built once, so the sort compares bytes.
#include <string>
#include <vector>

namespace report::detail {

// Sorts [first, last) by name.
void SortByName(std::vector<std::string>::iterator first, std::vector<std::string>::iterator last);

// Sorts paths by their components after the first `rootLength` bytes, one component at a time
// by name, so that every folder is followed by the folders under it: a plain sort of whole
// texts would put "A B" between "A" and "A\C" wherever a blank sorts before a backslash.
void SortByComponents(std::vector<std::string>::iterator first, std::vector<std::string>::iterator last,
                      std::size_t rootLength);

} // namespace report::detail
