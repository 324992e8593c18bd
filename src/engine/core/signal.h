// A multicast callback list. Listeners added during a call run from the next call on; removal is safe anytime.
#pragma once
#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class Signal {
 public:
  using Fn = std::function<void(Args...)>;
  int Add(Fn fn) { slots_.push_back({++nextId_, std::move(fn)}); return nextId_; }
  void Remove(int id) {
    for (auto& s : slots_) if (s.id == id) s.fn = nullptr;
  }
  void Clear() { for (auto& s : slots_) s.fn = nullptr; }
  void operator()(Args... args) {
    size_t n = slots_.size();
    for (size_t i = 0; i < n && i < slots_.size(); ++i)
      if (slots_[i].fn) { Fn f = slots_[i].fn; f(args...); }
    std::erase_if(slots_, [](const Slot& s) { return !s.fn; });
  }
  bool empty() const {
    for (auto& s : slots_) if (s.fn) return false;
    return true;
  }

 private:
  struct Slot { int id; Fn fn; };
  std::vector<Slot> slots_;
  int nextId_ = 0;
};

}  // namespace engine
