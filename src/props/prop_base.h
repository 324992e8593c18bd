// What every prop shares: one run-wide switch (props do nothing while it is off) and the handlers that
// fire when the run's props are woken at the push.
#pragma once
#include <functional>

#include "engine/core/component.h"

namespace Wreckfall::Environment::Obstacles {

class PropBase : public engine::Component {
 public:
  using Handler = std::function<void()>;

  static bool isActive();
  // Returns an id that removes the handler again.
  static int AddActionTo_OnActivePropEvent(Handler handler);
  // Removes the handler registered under that id; unknown ids are ignored.
  static void DeleteActionTo_OnActivePropEvent(int handlerId);
  static void RemoveAllActionToOnActivePropEvent();
  // Switch on, then every handler in registration order (they stay registered).
  static void ActiveProp();
  // Switch off and forget every handler.
  static void StopProps();
  static int handlerCount();
};

}  // namespace Wreckfall::Environment::Obstacles
