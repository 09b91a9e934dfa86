/*
 * Caches the smaller of the hardware count and the affinity mask's count.
 */
#include "platform/Processors.h"

#include <algorithm>
#include <thread>

#include <sched.h>

namespace platform {

int UsableProcessorCount()
{
    static const int count = [] {
        int cores = static_cast<int>(std::thread::hardware_concurrency());
        cpu_set_t set;
        CPU_ZERO(&set);
        if (sched_getaffinity(0, sizeof set, &set) == 0)
            cores = cores > 0 ? std::min(cores, CPU_COUNT(&set)) : CPU_COUNT(&set);
        // Either source can fail: hardware_concurrency may return 0, and sched_getaffinity may
        // return an error.
        return std::max(cores, 1);
    }();
    return count;
}

} // namespace platform
