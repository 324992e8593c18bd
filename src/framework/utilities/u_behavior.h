// Base of a scene's singleton components: the component created last becomes instance(). Derived types
// that override Awake call UBehavior<T>::Awake() first. instance() reads nullptr once it is destroyed.
#pragma once
#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"

namespace Vorlo {

template <class T>
class UBehavior : public engine::Component {
 public:
  static T* instance() { return Instance().get(); }
  void Awake() override { Instance() = static_cast<T*>(this); }

 private:
  static engine::Weak<T>& Instance() {
    static engine::Weak<T> instance;
    [[maybe_unused]] static const bool registered =
        (engine::ProcessState::RegisterReset([] { Instance().reset(); }), true);
    return instance;
  }
};

}  // namespace Vorlo
