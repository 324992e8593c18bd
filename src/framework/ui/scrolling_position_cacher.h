// Remembers where a scroll view was scrolled to: on its first frame the scroll view shows the position
// kept under its object's name (the top the first time), and each deactivation keeps the current one.
// Entries last for the app run, across scenes; objects with the same name share one.
#pragma once
#include <map>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/templates.h"

namespace engine {
class ScrollRect;
}

namespace Vorlo {

class ScrollingPositionCacher : public engine::Component {
 public:
  WF_COMPONENT_NAME(ScrollingPositionCacher)

  // Object name → vertical position (0 bottom, 1 top).
  static std::map<std::string, float>& vPs();

  engine::Weak<engine::ScrollRect> scrollRect;

  void Start() override;
  void OnDisable() override;
};

}  // namespace Vorlo
