#pragma once
// The collation ranks of many texts, made on every usable processor.
#include "listmodel/detail/Collation.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace listctl::detail {

// For texts 0 .. count - 1: ranks 0, 1, 2, ... with rank(a) < rank(b) exactly when a's key by
// collator (null: the UTF-8 bytes) is before b's, equal ranks for equal keys. Large counts are
// shared out in small pieces among several threads, each with its own copy of the collator, so a
// thread that the machine holds back delays the others little; the ranks do not depend on how the
// work was split.
std::vector<std::uint32_t> RankTexts(const UCollator* collator, std::size_t count, const CollationKeys::TextAt& textAt);

} // namespace listctl::detail
