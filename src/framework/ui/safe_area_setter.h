// Keeps its UI rectangle inside the screen's safe area: at creation it stretches the rectangle over its
// parent and pulls the chosen edges in by the notch and rounded-corner insets, in canvas units; again
// whenever the screen changes size or safe area mid-scene.
//
// Template fields: "top", "bottom", "left", "right" (which edges to pull in).
#pragma once
#include <optional>

#include "engine/core/archive.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/templates.h"

namespace Vorlo {

class SafeAreaSetter : public engine::Component {
 public:
  WF_COMPONENT_NAME(SafeAreaSetter)

  bool top = true, bottom = true, left = true, right = true;

  // The device's safe area in screen pixels (lower-left origin), or the simulated one.
  static engine::Rect SafeArea();
  // Stands in for the device's safe area (a notched phone on a desktop, tests); nullopt goes back to the
  // device's. Lasts until the process state is reset.
  static void SimulateSafeArea(std::optional<engine::Rect> area);

  void Apply();
  void Awake() override;
  void Serialize(engine::Archive& a) override;
};

}  // namespace Vorlo
