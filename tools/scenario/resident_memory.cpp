// Reads the resident set size from /proc/self/statm (second field, in pages) and the
// heap in use from the C library's allocator statistics.
#include "resident_memory.h"

#include <malloc.h>
#include <unistd.h>

#include <fstream>

namespace scenario {

long ResidentKb() {
    std::ifstream statm("/proc/self/statm");
    long sizePages = 0;
    long residentPages = 0;
    if (!(statm >> sizePages >> residentPages)) return -1;
    return residentPages * (sysconf(_SC_PAGESIZE) / 1024);
}

long HeapInUseKb() {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<long>((info.uordblks + info.hblkhd) / 1024);
}

}  // namespace scenario
