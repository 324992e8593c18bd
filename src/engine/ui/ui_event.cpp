/*
 * Keeps listeners in slots and calls them in the order they were added; removal only empties a
 * slot, and Invoke erases the empty ones once its loop is done.
 */
#include "engine/ui/ui_event.h"

#include <exception>
#include <string>

#include "engine/core/log.h"

namespace engine {

int UIEvent::AddListener(Fn fn) {
  // Ids start at 1, so 0 can mean that nothing was added.
  if (!fn) return 0;
  slots_.push_back({++nextId_, std::move(fn)});
  return nextId_;
}

void UIEvent::RemoveListener(int id) {
  for (auto& s : slots_)
    if (s.id == id) s.fn = nullptr;
}

void UIEvent::RemoveAllListeners() {
  for (auto& s : slots_) s.fn = nullptr;
}

int UIEvent::listenerCount() const {
  int n = 0;
  for (auto& s : slots_) n += s.fn ? 1 : 0;
  return n;
}

void UIEvent::Invoke() {
  size_t n = slots_.size();
  for (size_t i = 0; i < n && i < slots_.size(); ++i) {
    if (!slots_[i].fn) continue;
    Fn f = slots_[i].fn;  // the list may change under the call
    try {
      f();
    } catch (const std::exception& e) {
      Log::Error(std::string("UI event listener failed: ") + e.what());
    }
  }
  std::erase_if(slots_, [](const Slot& s) { return !s.fn; });
}

}  // namespace engine
