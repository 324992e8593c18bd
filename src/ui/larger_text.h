// On a screen or dialog root: while the largerText switch is on, every label under it is drawn up to
// AccessibilitySwitches::kTextScale larger, as large as still fits its rectangle and never smaller than its
// template made it; with the switch off each label is back to its own size. Follows the switch at once.
// Labels of scrolling lists (cards copied as a list fills) are left as they are.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/templates.h"

namespace engine {
class Text;
}

namespace Wreckfall::UI {

class LargerText : public engine::Component {
 public:
  WF_COMPONENT_NAME(LargerText)
  void Start() override;
  void OnEnable() override;
  void LateUpdate() override;

 private:
  struct Label {
    engine::Weak<engine::Text> text;
    int fontSize;
    bool bestFit;
    int minSize, maxSize;
  };
  void Apply();
  std::vector<Label> labels_;
  uint32_t shown_ = 0;
  bool largeShown_ = false;
  bool started_ = false;
};

}  // namespace Wreckfall::UI
