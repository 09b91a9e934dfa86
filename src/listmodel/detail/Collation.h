#pragma once
// The sort keys of the list's text sort, made with the program's name collator
// (fileinfo/NameCollator.h).
#include <QCollator>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

struct UCollator;

namespace listctl::detail {

// One sort key as plain bytes: ordered as QCollator's sort keys of the same collator are.
struct CollationKey {
    std::uint64_t head = 0;              // the first eight bytes, big-endian, zero-padded
    const std::uint8_t* bytes = nullptr; // all of the key (the terminating NUL left off)
    std::uint32_t size = 0;
};

// -1, 0 or +1. Key bytes are never 0 before the end, so the padded head and the size decide
// every comparison of short keys.
int CompareCollationKeys(const CollationKey& a, const CollationKey& b);

// The sort key of one text (UTF-8) by collator (null: the bytes themselves) into key, which
// grows as needed and never shrinks, so that its bytes are not cleared for every text. Returns
// the key's size, the terminating NUL left off.
std::uint32_t WriteCollationKey(const UCollator* collator, std::string_view text, std::vector<std::uint8_t>& key);

// The sort keys of a QCollator, made by the collation library behind it with the collator's
// own settings, but written into flat byte arrays: a large sort then needs no allocation per
// text, compares keys with memcmp, and can build them on several threads.
class CollationKeys {
public:
    using TextAt = std::function<std::string_view(std::size_t)>;

    explicit CollationKeys(const QCollator& collator);
    ~CollationKeys();
    CollationKeys(const CollationKeys&) = delete;
    CollationKeys& operator=(const CollationKeys&) = delete;

    // The key of one text (UTF-8), appended to out; returns its size.
    std::uint32_t append(std::string_view text, std::vector<std::uint8_t>& out) const;

    // For texts 0 .. count - 1: dense ranks with rank(a) < rank(b) exactly when a's key is
    // before b's, equal ranks for equal keys (RankSort.h: large counts use several threads).
    std::vector<std::uint32_t> ranks(std::size_t count, const TextAt& textAt) const;

private:
    UCollator* m_collator = nullptr;
};

} // namespace listctl::detail
