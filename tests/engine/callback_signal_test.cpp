// Callbacks keep what they hold alive exactly as long as some copy of them lives, inline or on the heap;
// signals call their listeners in place, so removing or adding listeners from inside a call must be safe.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/core/callback.h"
#include "engine/core/signal.h"

using engine::Callback;
using engine::Signal;

namespace {

TEST(CallbackTest, CopiesMovesAndDestructionKeepHeldStateRightInlineAndOnTheHeap) {
  auto token = std::make_shared<int>(0);
  struct Big {
    std::array<char, 2 * Callback<int()>::kInline> pad{};
  };
  // A small callable lives inside; one too large for that lives on the heap: both behave the same.
  std::vector<Callback<int()>> made;
  made.emplace_back([token, n = 0]() mutable { return ++n + *token; });
  made.emplace_back([token, n = 0, big = Big{}]() mutable { return ++n + *token + big.pad[0]; });
  for (Callback<int()>& original : made) {
    EXPECT_EQ(original(), 1);
    Callback<int()> copy = original;  // state copied, then each counts on its own
    EXPECT_EQ(copy(), 2);
    EXPECT_EQ(original(), 2);
    Callback<int()> moved = std::move(copy);
    EXPECT_EQ(moved(), 3);
    EXPECT_FALSE(copy);  // NOLINT: moved-from reads empty
    copy = moved;
    moved = nullptr;
    EXPECT_EQ(copy(), 4);
  }
  EXPECT_EQ(token.use_count(), 3) << "one holder per callback left in the list";
  made.clear();
  EXPECT_EQ(token.use_count(), 1);

  Callback<void()> empty = std::function<void()>{};
  EXPECT_FALSE(empty);
  EXPECT_THROW(empty(), std::bad_function_call);
}

TEST(SignalTest, ListenersRemovedOrAddedDuringACallAreHandledSafely) {
  Signal<int> signal;
  std::vector<int> heard;
  int later = 0, self = 0;
  auto guard = std::make_shared<int>(7);
  // Removes itself (its own state must stay valid to the end of its call) and a listener after it, and adds one.
  self = signal.Add([&, guard](int v) {
    signal.Remove(self);
    signal.Remove(later);
    signal.Add([&](int w) { heard.push_back(100 + w); });
    heard.push_back(*guard + v);
  });
  later = signal.Add([&](int v) { heard.push_back(-v); });
  signal(1);
  EXPECT_EQ(heard, (std::vector<int>{8})) << "the removed listener is skipped, the added one waits";
  heard.clear();
  signal(2);
  EXPECT_EQ(heard, (std::vector<int>{102}));
  EXPECT_EQ(guard.use_count(), 1) << "a removed listener is let go once no call runs";

  // A listener may raise the signal again; the inner call sees the same listeners.
  Signal<> nested;
  int depth = 0, calls = 0;
  nested.Add([&] {
    ++calls;
    if (depth++ < 2) nested();
  });
  nested();
  EXPECT_EQ(calls, 3);
  EXPECT_FALSE(nested.empty());

  // A listener that throws leaves the signal working: a listener added afterwards is called.
  Signal<> throwing;
  int id = throwing.Add([] { throw std::runtime_error("listener failed"); });
  EXPECT_THROW(throwing(), std::runtime_error);
  throwing.Remove(id);
  bool reached = false;
  throwing.Add([&] { reached = true; });
  throwing();
  EXPECT_TRUE(reached);
}

}  // namespace
