// A multicast callback list. Listeners added during a call run from the next call on; removal is safe anytime.
// Listeners are called where they are kept (no copy per call), so raising a signal allocates nothing.
#pragma once
#include <utility>
#include <vector>

#include "engine/core/callback.h"

namespace engine {

template <class... Args>
class Signal {
 public:
  using Fn = Callback<void(Args...)>;
  int Add(Fn fn) {
    (calling_ ? added_ : slots_).push_back({++nextId_, std::move(fn)});
    return nextId_;
  }
  void Remove(int id) {
    for (auto* list : {&slots_, &added_})
      for (auto& s : *list)
        if (s.id == id) Drop(s);
  }
  void Clear() {
    for (auto& s : slots_) Drop(s);
    added_.clear();
  }
  void operator()(Args... args) {
    // Tidied when the outermost call ends, also when a listener throws.
    struct Call {
      Signal& s;
      explicit Call(Signal& signal) : s(signal) { ++s.calling_; }
      ~Call() {
        if (--s.calling_ > 0) return;
        std::erase_if(s.slots_, [](const Slot& slot) { return slot.removed || !slot.fn; });
        for (auto& slot : s.added_) s.slots_.push_back(std::move(slot));
        s.added_.clear();
      }
    } call(*this);
    for (size_t i = 0; i < slots_.size(); ++i)
      if (!slots_[i].removed && slots_[i].fn) slots_[i].fn(args...);
  }
  bool empty() const {
    for (auto* list : {&slots_, &added_})
      for (auto& s : *list)
        if (!s.removed && s.fn) return false;
    return true;
  }

 private:
  struct Slot {
    int id;
    Fn fn;
    bool removed = false;
  };
  // A listener being called is only marked: it is destroyed once no call is running.
  void Drop(Slot& s) {
    if (calling_) s.removed = true;
    else s.fn = nullptr;
  }
  std::vector<Slot> slots_;
  std::vector<Slot> added_;  // during a call
  int calling_ = 0;
  int nextId_ = 0;
};

}  // namespace engine
