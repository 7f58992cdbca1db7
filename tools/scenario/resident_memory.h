// The process's resident memory and the heap it has in use, for the runner's memory
// reports.
#pragma once

namespace scenario {

// Resident set size in KiB from /proc/self/statm, or -1 when it cannot be read.
long ResidentKb();
// Bytes the allocator has handed out and not had back, in KiB (all arenas and mapped
// blocks): grows with a leak, where resident memory also holds what the allocator keeps.
long HeapInUseKb();

}  // namespace scenario
