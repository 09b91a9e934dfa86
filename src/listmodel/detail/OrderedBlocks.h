#pragma once
// Text made in blocks on helper threads and handed out in block order: a long list's text is
// formatted by several cores while one writer keeps the lines in display order.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace listctl::detail {

// Calls format(block, text) for each block 0 .. count - 1 on up to `helpers` helper threads,
// never more than a few blocks ahead of the writer, so the text held at once stays small; and
// write(text) on the calling thread for each block in order, until it returns false. format
// appends to an empty text and must be safe to run on several threads at once. An exception a
// helper throws reaches the caller after the helpers have stopped. With no helpers, or one
// block, everything runs on the calling thread.
void WriteBlocksInOrder(std::size_t count, unsigned helpers,
                        const std::function<void(std::size_t, std::string&)>& format,
                        const std::function<bool(std::string_view)>& write);

// Helpers worth starting for such work: one fewer than the cores this process may run on
// (platform::UsableProcessorCount), at most seven.
unsigned DefaultHelperCount();

} // namespace listctl::detail
