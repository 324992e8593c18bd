// A backing plate that fades with a label: each frame its alpha is `share` × the label's alpha, and 0 while
// the label is hidden. The label is a sibling found by name. Lets a message fade as one piece while the
// code fades only its text.
//
// Template fields: "label" (sibling name), "share" (default 1).
#pragma once
#include <string>

#include "engine/core/archive.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/templates.h"

namespace engine {
class Graphic;
}

namespace Wreckfall::UI {

class FadeWith : public engine::Component {
 public:
  WF_COMPONENT_NAME(FadeWith)
  std::string label;
  float share = 1;

  void Start() override;
  void LateUpdate() override;
  void Serialize(engine::Archive& a) override;

 private:
  engine::Weak<engine::Graphic> source_;
  engine::Weak<engine::Graphic> own_;
};

}  // namespace Wreckfall::UI
