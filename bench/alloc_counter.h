// Every heap allocation of the benchmark program is counted (the global operator new is replaced in
// alloc_counter.cpp); benchmarks read the count around what they measure.
#pragma once

namespace wfbench {
long long Allocations();
// While tracing, every allocation also calls AllocationTraced(), a place to break on in a debugger
// (`break wfbench::AllocationTraced`, `commands; bt 14; cont; end`) to see who allocates.
void TraceAllocations(bool on);
void AllocationTraced();
}  // namespace wfbench
