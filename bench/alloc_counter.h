// Every heap allocation of a program built with alloc_counter.cpp is counted (the global operator new is
// replaced there): the benchmarks and the allocation test read the count around what they measure.
#pragma once

namespace wfbench {
long long Allocations();
// While tracing, every allocation also calls AllocationTraced(), a place to break on in a debugger
// (`break wfbench::AllocationTraced`, `commands; bt 14; cont; end`) to see who allocates.
void TraceAllocations(bool on);
void AllocationTraced();
}  // namespace wfbench
