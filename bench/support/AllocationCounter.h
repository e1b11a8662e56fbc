// Counts heap allocations made through the global operator new, so that benchmarks can report
// allocations per frame.
#pragma once

#include <cstdint>

namespace Bench {

std::uint64_t AllocationCount();

} // namespace Bench
