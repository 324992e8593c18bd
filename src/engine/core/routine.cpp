/*
 * Runs coroutines as tasks that sleep between frames. StartRoutine wraps a coroutine in a shared
 * RoutineTask and steps it to its first wait; each awaiter records in the task what it waits for,
 * and Routines::Resume later steps the tasks whose wait is over. Nested routines form a chain of
 * frames linked by parent, and the task tracks its innermost one. Stopping marks a task and
 * destroys its frames, at once if it is suspended or after the current step if it is running.
 * Frames and tasks take their memory from shared free lists, without locks.
 */
#include "engine/core/routine.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <new>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/engine_internal.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace engine {

using Handle = coro::coroutine_handle<Routine::promise_type>;

// The root is the outermost frame and the leaf the innermost, the one to resume. The task owns the
// whole chain, and both handles are cleared once the frames are destroyed.
struct RoutineTask {
  Handle root, leaf;
  const void* owner = nullptr;
  std::shared_ptr<bool> ownerAlive;
  std::function<void(std::exception_ptr)> onError;
  enum Wait { kNone, kScaled, kReal, kNextFrame, kEndOfFrame } wait = kNone;
  double wakeAt = 0;
  int64_t suspendedFrame = 0;
  bool running = false, stopped = false, finished = false;
};

namespace {
// Blocks by size class (kStep-byte steps); larger ones come from the heap each time. Each list keeps room
// for kKept blocks, reserved when the list is first used, so giving a block back never allocates.
constexpr std::size_t kStep = 64, kClasses = 32, kKept = 256;
// Never destroyed: a routine may end during the program's exit, after static lists would have gone.
std::vector<void*>& FreeBlocks(std::size_t cls) {
  static auto* lists = new std::vector<void*>[kClasses];
  return lists[cls];
}
// Rounds up: 64 bytes is class 1, 65 to 128 is class 2. The largest size kept in lists is 1984
// bytes (class 31); 1985 gives class 32 and goes to the heap.
std::size_t ClassOf(std::size_t size) { return (size + kStep - 1) / kStep; }
void* TakeBlock(std::size_t size) {
  const std::size_t cls = ClassOf(size);
  if (cls >= kClasses) return ::operator new(size);
  auto& list = FreeBlocks(cls);
  if (list.capacity() < kKept) list.reserve(kKept);
  if (list.empty()) return ::operator new(cls * kStep);
  void* p = list.back();
  list.pop_back();
  return p;
}
// The size must be the one given to TakeBlock, or the block lands in the wrong class. Pushing only
// below capacity means the vector never reallocates, which this noexcept function relies on.
void GiveBlock(void* p, std::size_t size) noexcept {
  const std::size_t cls = ClassOf(size);
  if (cls < kClasses && FreeBlocks(cls).size() < FreeBlocks(cls).capacity()) FreeBlocks(cls).push_back(p);
  else ::operator delete(p);
}

template <class T>
struct BlockAllocator {
  using value_type = T;
  BlockAllocator() = default;
  template <class U> BlockAllocator(const BlockAllocator<U>&) {}
  T* allocate(std::size_t n) { return static_cast<T*>(TakeBlock(n * sizeof(T))); }
  void deallocate(T* p, std::size_t n) noexcept { GiveBlock(p, n * sizeof(T)); }
  template <class U> bool operator==(const BlockAllocator<U>&) const { return true; }
};

std::vector<std::shared_ptr<RoutineTask>>& Tasks() {
  static std::vector<std::shared_ptr<RoutineTask>> t;
  return t;
}

// Walks from the leaf outwards, because a parent holds its child as a bare handle and destroying
// the parent would not free the child. The parent is read first, since the promise dies with its
// frame.
void DestroyFrames(RoutineTask& t) {
  Handle h = t.leaf;
  while (h) {
    Handle parent = h.promise().parent ? Handle::from_address(h.promise().parent.address()) : Handle{};
    h.destroy();
    h = parent;
  }
  t.root = t.leaf = {};
}

// Resumes a task until its next wait; finishes it (reporting an escaped exception) when it ends.
void Step(RoutineTask& t) {
  // While this is set, Stop only marks the task, because a coroutine must not be destroyed while
  // it is executing; the stopped branch below then frees the frames.
  t.running = true;
  t.wait = RoutineTask::kNone;
  t.leaf.resume();
  t.running = false;
  if (t.root && t.root.done()) {
    // The exception is copied out before the frame holding it is destroyed, so onError runs with
    // the coroutine already gone.
    std::exception_ptr err = t.root.promise().error;
    t.finished = true;
    t.root.destroy();
    t.root = t.leaf = {};
    if (err) {
      if (t.onError) t.onError(err);
      else {
        try { std::rethrow_exception(err); }
        catch (const std::exception& e) { Log::Error(std::string("routine failed: ") + e.what()); }
        catch (...) { Log::Error("routine failed"); }
      }
    }
  } else if (t.stopped) {
    DestroyFrames(t);
  }
}
}  // namespace

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    if (h_) h_.destroy();
    h_ = o.h_;
    o.h_ = nullptr;
  }
  return *this;
}
Routine::~Routine() {
  if (h_) h_.destroy();
}

// A finished nested routine hands control straight to its parent, within the same resume. A
// finished root has no parent, and the no-op coroutine returns control to Step.
coro::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(Handle h) noexcept {
  auto& p = h.promise();
  if (p.parent) {
    if (p.task) p.task->leaf = Handle::from_address(p.parent.address());
    return p.parent;
  }
  return coro::noop_coroutine();
}

void Routine::promise_type::WaitAwaiter::await_suspend(coro::coroutine_handle<>) noexcept {
  RoutineTask* t = self->task;
  if (!t) return;
  auto& ts = TimeStateRef();
  t->leaf = Handle::from_promise(*self);
  // Resume compares this with the current frame, so even a zero-second wait lasts until a later
  // frame.
  t->suspendedFrame = ts.frameCount;
  switch (kind) {
    // Waiting 0.5 s at time 2.0 sets wakeAt to 2.5.
    case 0: t->wait = RoutineTask::kScaled; t->wakeAt = static_cast<double>(ts.time) + seconds; break;
    case 1: t->wait = RoutineTask::kReal; t->wakeAt = static_cast<double>(ts.unscaledTime) + seconds; break;
    case 2: t->wait = RoutineTask::kNextFrame; break;
    default: t->wait = RoutineTask::kEndOfFrame; break;
  }
}

Routine::promise_type::NestedAwaiter Routine::promise_type::await_transform(Routine&& r) { return {r.release()}; }
// Awaiting a named Routine also takes its frame and leaves it empty, so awaiting it a second time
// finishes immediately.
Routine::promise_type::NestedAwaiter Routine::promise_type::await_transform(Routine& r) { return {r.release()}; }

// Links the child to its parent and task, then starts it directly, so nesting costs no extra
// frame.
coro::coroutine_handle<> Routine::promise_type::NestedAwaiter::await_suspend(Handle h) noexcept {
  child.promise().parent = h;
  child.promise().task = h.promise().task;
  if (h.promise().task) h.promise().task->leaf = child;
  return child;
}
void Routine::promise_type::NestedAwaiter::await_resume() {
  if (!child) return;
  std::exception_ptr err = child.promise().error;
  child.destroy();
  child = {};
  // Thrown again inside the parent, so an uncaught exception climbs level by level until it
  // reaches the root and Step reports it.
  if (err) std::rethrow_exception(err);
}

bool RoutineHandle::running() const {
  auto t = task_.lock();
  return t && !t->stopped && !t->finished;
}
void RoutineHandle::Stop() {
  if (auto t = task_.lock()) {
    if (t->finished || t->stopped) return;
    t->stopped = true;
    if (!t->running) DestroyFrames(*t);
  }
}

RoutineHandle Component::StartRoutine(Routine routine, std::function<void(std::exception_ptr)> onError) {
  Handle h = routine.release();
  if (!h) return {};
  if (!gameObject() || !gameObject()->activeInHierarchy()) {
    // Routines only run on active objects.
    h.destroy();
    return {};
  }
  auto t = std::allocate_shared<RoutineTask>(BlockAllocator<RoutineTask>());
  t->root = t->leaf = h;
  t->owner = this;
  t->ownerAlive = lifeToken();
  t->onError = std::move(onError);
  // Must be set before the first Step: a wait that finds no task records nothing and would never
  // be resumed.
  h.promise().task = t.get();
  // Listed before it runs, so a StopAllRoutines call made during the first step finds it.
  Tasks().push_back(t);
  Step(*t);
  return RoutineHandle(t);
}
void Component::StopRoutine(RoutineHandle& handle) { handle.Stop(); }
void Component::StopAllRoutines() { Routines::StopAllOf(this); }

namespace Routines {
void Resume(Phase phase) {
  auto& tasks = Tasks();
  if (tasks.empty()) return;
  auto& ts = TimeStateRef();
  // Routines started during the pass wait for the next one; the buffer keeps its capacity across frames.
  static std::vector<std::shared_ptr<RoutineTask>> snapshot;
  snapshot.assign(tasks.begin(), tasks.end());
  for (auto& tp : snapshot) {
    RoutineTask& t = *tp;
    if (t.stopped || t.finished || t.running) continue;
    // The component is gone, so the frames are destroyed without running any more of the routine's
    // body.
    if (!*t.ownerAlive) { t.stopped = true; DestroyFrames(t); continue; }
    bool ready = false;
    if (phase == kEndOfFrame) {
      // No frame check here, so a routine that began this wait earlier in the frame wakes in the
      // same frame.
      ready = t.wait == RoutineTask::kEndOfFrame;
    } else if (ts.frameCount > t.suspendedFrame) {
      switch (t.wait) {
        case RoutineTask::kNextFrame: ready = true; break;
        // The small tolerance lets a time that rounds just short of wakeAt count as reached.
        case RoutineTask::kScaled: ready = ts.time >= t.wakeAt - 1e-6; break;
        case RoutineTask::kReal: ready = ts.unscaledTime >= t.wakeAt - 1e-6; break;
        default: break;
      }
    }
    if (ready) Step(t);
  }
  snapshot.clear();
  // Ended tasks leave the list here, after the pass; the stop functions for single tasks and
  // owners only mark them.
  std::erase_if(tasks, [](const std::shared_ptr<RoutineTask>& t) { return t->stopped || t->finished; });
}

void StopAllOf(const void* owner) {
  for (auto& t : Tasks()) {
    if (t->owner != owner || t->stopped || t->finished) continue;
    t->stopped = true;
    if (!t->running) DestroyFrames(*t);
  }
}
void StopEverything() {
  // Moved out first, so a destructor that starts a routine while frames are destroyed does not
  // alter the vector being walked.
  auto tasks = std::move(Tasks());
  Tasks().clear();
  for (auto& t : tasks) {
    t->stopped = true;
    if (!t->running) DestroyFrames(*t);
  }
}
int activeCount() {
  int n = 0;
  for (auto& t : Tasks()) n += !(t->stopped || t->finished);
  return n;
}
}  // namespace Routines

void* Routine::promise_type::operator new(std::size_t size) { return TakeBlock(size); }
void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept { GiveBlock(frame, size); }

}  // namespace engine
