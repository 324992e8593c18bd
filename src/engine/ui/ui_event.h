// A listener list for widget events (a button's click). A listener that throws is logged and the others
// still run. Listeners added while the event runs are called from the next time on.
#pragma once
#include <functional>
#include <vector>

namespace engine {

class UIEvent {
 public:
  using Fn = std::function<void()>;
  // Returns an id for RemoveListener.
  int AddListener(Fn fn);
  void RemoveListener(int id);
  void RemoveAllListeners();
  int listenerCount() const;
  void Invoke();

 private:
  struct Slot { int id; Fn fn; };
  std::vector<Slot> slots_;
  int nextId_ = 0;
};

}  // namespace engine
