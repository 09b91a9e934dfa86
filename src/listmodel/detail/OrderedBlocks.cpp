/*
 * Hands block numbers to helper threads that format text at the same time, and passes the finished
 * texts to a writer on the calling thread in ascending block order. The two sides meet in a ring
 * of slots guarded by one mutex: a helper goes through take, format and done, the writer through
 * waitFor, write and written. A slot's text belongs to one side at a time, so format and write run
 * without the lock. A helper's exception stops both sides and, unless write itself throws, is
 * rethrown after the helpers are joined.
 */
#include "listmodel/detail/OrderedBlocks.h"

#include "platform/Processors.h"

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace listctl::detail {

// One usable processor gives 0, which keeps WriteBlocksInOrder on the calling thread; 4 give 3,
// and 8 or more give 7.
unsigned DefaultHelperCount() { return static_cast<unsigned>(std::min(platform::UsableProcessorCount() - 1, 7)); }

namespace {

constexpr std::size_t kNone = static_cast<std::size_t>(-1);

// The blocks in flight: slot b % size() holds block b from the moment a helper takes it until
// the writer has written it.
class BlockRing {
public:
    BlockRing(std::size_t count, std::size_t slots) : m_count(count), m_slots(slots) {}

    // The next block for a helper to format, once a slot is free for it; kNone when there is none.
    std::size_t take()
    {
        std::unique_lock lock(m_mutex);
        // With 6 slots and nothing written, blocks 0 to 5 can be taken; block 6 shares slot 0 with
        // block 0 and waits until written(0) raises m_written to 1.
        m_helperWake.wait(lock, [&] { return m_stop || m_next >= m_count || m_next < m_written + m_slots.size(); });
        if (m_stop || m_next >= m_count)
            return kNone;
        return m_next++;
    }

    // Takes no lock itself: the slot is the helper's between take and done and the writer's
    // between waitFor and written, and the mutex in done and waitFor makes the finished text
    // visible to the writer.
    std::string& text(std::size_t block) { return m_slots[block % m_slots.size()].text; }

    void done(std::size_t block)
    {
        {
            std::lock_guard lock(m_mutex);
            m_slots[block % m_slots.size()].ready = block;
        }
        m_writerWake.notify_one();
    }

    void fail(std::exception_ptr error)
    {
        {
            std::lock_guard lock(m_mutex);
            if (!m_error)
                m_error = error;
            m_stop = true;
        }
        m_writerWake.notify_one();
        m_helperWake.notify_all();
    }

    // Waits for block to be formatted; false when a helper failed.
    bool waitFor(std::size_t block)
    {
        std::unique_lock lock(m_mutex);
        // An error ends the wait even when this block is ready, and waitFor then returns false.
        m_writerWake.wait(lock, [&] { return m_error || m_slots[block % m_slots.size()].ready == block; });
        return !m_error;
    }

    void written(std::size_t block)
    {
        {
            std::lock_guard lock(m_mutex);
            // Cleared before m_written rises, because the helper that may then reuse the slot must
            // hand format an empty text.
            text(block).clear();
            m_slots[block % m_slots.size()].ready = kNone;
            m_written = block + 1;
        }
        m_helperWake.notify_all();
    }

    void stop()
    {
        {
            std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        m_helperWake.notify_all();
    }

    std::exception_ptr error()
    {
        std::lock_guard lock(m_mutex);
        return m_error;
    }

private:
    struct Slot {
        std::string text;
        std::size_t ready = kNone; // the block whose text is complete here
    };
    std::mutex m_mutex;
    std::condition_variable m_helperWake;
    std::condition_variable m_writerWake;
    const std::size_t m_count;
    std::vector<Slot> m_slots;
    std::size_t m_next = 0;
    std::size_t m_written = 0;
    bool m_stop = false;
    std::exception_ptr m_error;
};

} // namespace

void WriteBlocksInOrder(std::size_t count, unsigned helpers,
                        const std::function<void(std::size_t, std::string&)>& format,
                        const std::function<bool(std::string_view)>& write)
{
    if (helpers == 0 || count < 2) {
        std::string text;
        for (std::size_t block = 0; block < count; ++block) {
            text.clear();
            format(block, text);
            if (!write(text))
                return;
        }
        return;
    }
    BlockRing ring(count, 2 * std::size_t{helpers});
    std::vector<std::thread> threads;
    threads.reserve(helpers);
    for (unsigned i = 0; i < helpers; ++i) {
        threads.emplace_back([&ring, &format] {
            try {
                for (std::size_t block; (block = ring.take()) != kNone;) {
                    format(block, ring.text(block));
                    ring.done(block);
                }
            } catch (...) {
                ring.fail(std::current_exception());
            }
        });
    }
    // The helpers stop and are joined however the writing ends, a throwing write included.
    struct Join {
        BlockRing& ring;
        std::vector<std::thread>& threads;
        ~Join()
        {
            // Without this, a helper waiting for a free slot would never wake and the join would
            // hang.
            ring.stop();
            for (std::thread& t : threads)
                t.join();
        }
    };
    {
        const Join join{ring, threads};
        for (std::size_t block = 0; block < count; ++block) {
            if (!ring.waitFor(block) || !write(ring.text(block)))
                break;
            ring.written(block);
        }
    }
    // Read after the joins, so it also finds the error of a helper that failed after write had
    // returned false.
    if (std::exception_ptr error = ring.error())
        std::rethrow_exception(error);
}

} // namespace listctl::detail
