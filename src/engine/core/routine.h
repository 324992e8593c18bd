// Timed routines: C++20 coroutines run by the engine on a component.
//
//   engine::Routine Blink() { for (;;) { Toggle(); co_await engine::WaitForSeconds{0.5f}; } }
//   handle = StartRoutine(Blink());
//
// A routine runs synchronously up to its first wait. Awaitables: WaitForSeconds (scaled time; never ends
// while the time scale is 0), WaitForSecondsRealtime, NextFrame, EndOfFrame, and another Routine (runs it
// to its end first).
#pragma once
#include "engine/platform/coroutine.h"
#include <cstddef>
#include <exception>
#include <memory>

namespace engine {

struct WaitForSeconds { float seconds; };
struct WaitForSecondsRealtime { float seconds; };
struct NextFrame {};
struct EndOfFrame {};

struct RoutineTask;

class Routine {
 public:
  struct promise_type {
    coro::coroutine_handle<> parent;        // routine awaiting this one, if nested
    std::exception_ptr error;
    RoutineTask* task = nullptr;           // the top-level task this frame belongs to
    Routine get_return_object() { return Routine(coro::coroutine_handle<promise_type>::from_promise(*this)); }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      coro::coroutine_handle<> await_suspend(coro::coroutine_handle<promise_type> h) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
    // Frames come from free lists kept by size, so starting a routine mid-run reuses an ended one's memory.
    static void* operator new(std::size_t size);
    static void operator delete(void* frame, std::size_t size) noexcept;

    struct WaitAwaiter {
      promise_type* self; int kind; float seconds;
      bool await_ready() const noexcept { return false; }
      void await_suspend(coro::coroutine_handle<>) noexcept;
      void await_resume() const noexcept {}
    };
    struct NestedAwaiter {
      coro::coroutine_handle<promise_type> child;
      bool await_ready() const noexcept { return !child || child.done(); }
      coro::coroutine_handle<> await_suspend(coro::coroutine_handle<promise_type> h) noexcept;
      void await_resume();
    };
    WaitAwaiter await_transform(WaitForSeconds w) { return {this, 0, w.seconds}; }
    WaitAwaiter await_transform(WaitForSecondsRealtime w) { return {this, 1, w.seconds}; }
    WaitAwaiter await_transform(NextFrame) { return {this, 2, 0}; }
    WaitAwaiter await_transform(EndOfFrame) { return {this, 3, 0}; }
    NestedAwaiter await_transform(Routine&& r);
    NestedAwaiter await_transform(Routine& r);
  };

  Routine() = default;
  Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = nullptr; }
  Routine& operator=(Routine&& o) noexcept;
  ~Routine();
  coro::coroutine_handle<promise_type> release() { auto h = h_; h_ = nullptr; return h; }
  explicit operator bool() const { return static_cast<bool>(h_); }

 private:
  explicit Routine(coro::coroutine_handle<promise_type> h) : h_(h) {}
  coro::coroutine_handle<promise_type> h_;
};

// Stops a routine; reads not-running once the routine ended or was stopped.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::shared_ptr<RoutineTask> t) : task_(std::move(t)) {}
  bool running() const;
  void Stop();
  explicit operator bool() const { return running(); }

 private:
  std::weak_ptr<RoutineTask> task_;
};

}  // namespace engine
