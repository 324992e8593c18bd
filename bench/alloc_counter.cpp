/*
 * Replaces the global operator new and delete so that an allocation through them adds one to an
 * atomic counter and, while tracing is on, calls an empty hook function. The memory comes from
 * malloc and goes back through free in all the forms here, so they can be mixed. Frees are not
 * counted, so the difference between two readings is allocations made, not blocks still held.
 */
#include "bench/alloc_counter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long long> g_allocations{0};
std::atomic<bool> g_tracing{false};
}  // namespace

namespace wfbench {
long long Allocations() { return g_allocations.load(std::memory_order_relaxed); }
void TraceAllocations(bool on) { g_tracing.store(on, std::memory_order_relaxed); }
// noinline and the empty volatile asm keep this a real call, so a breakpoint on it is reached.
__attribute__((noinline)) void AllocationTraced() { asm volatile(""); }
}  // namespace wfbench

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (g_tracing.load(std::memory_order_relaxed)) wfbench::AllocationTraced();
  // Zero bytes become one because malloc(0) may return null, which would be thrown as bad_alloc.
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
// Counted once, in the scalar form it forwards to.
void* operator new[](std::size_t n) { return operator new(n); }
// The no-throw forms too: left to the runtime (a sanitizer's, say) they would hand out blocks that the
// replaced delete below then frees as if they were its own.
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (g_tracing.load(std::memory_order_relaxed)) wfbench::AllocationTraced();
  return std::malloc(n ? n : 1);
}
void* operator new[](std::size_t n, const std::nothrow_t& t) noexcept { return operator new(n, t); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop
