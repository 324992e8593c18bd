// Every heap allocation of the benchmark program is counted (the global operator new is replaced in
// alloc_counter.cpp); benchmarks read the count around what they measure.
#pragma once

namespace wfbench {
long long Allocations();
}  // namespace wfbench
