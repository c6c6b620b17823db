#pragma once

#include <atomic>
#include <cstddef>

namespace bench {

// Counts calls of the global operator new in this process (see
// AllocationCounter.cpp), so a benchmark can report allocations per frame.
std::size_t allocationCount();

}  // namespace bench
