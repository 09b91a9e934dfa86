#pragma once
// How many processors this process may run on (GetActiveProcessorCount within the process's
// affinity mask).

namespace platform {

// The cores of the machine, narrowed to the CPU set the process runs on (taskset, a container's
// cpuset), which is what its threads really get; at least 1. Asked once: the C library reads
// the count of cores from a file each time.
int UsableProcessorCount();

} // namespace platform
