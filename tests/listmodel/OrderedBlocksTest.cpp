// Blocks of text formatted on helper threads reach the writer in block order.
#include "listmodel/detail/OrderedBlocks.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

using listctl::detail::WriteBlocksInOrder;

namespace {

// Block b's text; the early blocks take longest, so the helpers finish out of order.
void SlowFirstBlocks(std::size_t block, std::string& text)
{
    if (block < 3)
        std::this_thread::sleep_for(std::chrono::milliseconds(20 * (3 - block)));
    text += "<" + std::to_string(block) + ">";
}

} // namespace

TEST(OrderedBlocks, WrittenInBlockOrderWhateverOrderTheyAreFormattedIn)
{
    for (const unsigned helpers : {0u, 1u, 3u, 7u}) {
        std::string written;
        WriteBlocksInOrder(40, helpers, SlowFirstBlocks, [&](std::string_view text) {
            written += text;
            return true;
        });
        std::string expected;
        for (int b = 0; b < 40; ++b)
            expected += "<" + std::to_string(b) + ">";
        EXPECT_EQ(written, expected) << helpers << " helpers";
    }
}

TEST(OrderedBlocks, AWriterThatFailsGetsNothingMoreAndTheHelpersStopSoon)
{
    std::atomic<int> formatted{0};
    int writes = 0;
    WriteBlocksInOrder(
        10000, 4,
        [&](std::size_t, std::string& text) {
            ++formatted;
            text = "x";
        },
        [&](std::string_view) { return ++writes < 2; });
    EXPECT_EQ(writes, 2);
    // Helpers run at most a couple of blocks each ahead of the writer.
    EXPECT_LT(formatted.load(), 20);
}

TEST(OrderedBlocks, AHelpersExceptionReachesTheCaller)
{
    int writes = 0;
    EXPECT_THROW(WriteBlocksInOrder(
                     100, 3,
                     [](std::size_t block, std::string& text) {
                         if (block == 5)
                             throw std::runtime_error("no memory");
                         text = "x";
                     },
                     [&](std::string_view) { return ++writes > 0; }),
                 std::runtime_error);
    EXPECT_LE(writes, 5);
    // A throwing writer stops the helpers too.
    EXPECT_THROW(WriteBlocksInOrder(
                     100, 3, [](std::size_t, std::string& text) { text = "x"; },
                     [](std::string_view) -> bool { throw std::runtime_error("disk"); }),
                 std::runtime_error);
}
