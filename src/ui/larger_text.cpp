#include "ui/larger_text.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "ui/accessibility_switches.h"

namespace Wreckfall::UI {

void LargerText::Start() {
  for (engine::Text* t : gameObject()->GetComponentsInChildren<engine::Text>(true)) {
    // A list's cards are copies of a pattern made as the list fills; they keep the sizes they were made with.
    if (t->gameObject()->GetComponentInParent<engine::ScrollRect>()) continue;
    labels_.push_back({t, t->fontSize, t->bestFit, t->bestFitMinSize, t->bestFitMaxSize});
  }
  started_ = true;
  Apply();
}

// A screen shown again after the switch changed takes the new sizes before it is drawn.
void LargerText::OnEnable() {
  if (started_) Apply();
}

void LargerText::LateUpdate() {
  if (shown_ != AccessibilitySwitches::generation()) Apply();
}

void LargerText::Apply() {
  shown_ = AccessibilitySwitches::generation();
  const bool large = AccessibilitySwitches::largerText();
  if (large == largeShown_) return;
  largeShown_ = large;
  auto larger = [](int size) { return static_cast<int>(std::lround(size * AccessibilitySwitches::kTextScale)); };
  for (const Label& l : labels_) {
    engine::Text* t = l.text.get();
    if (!t) continue;
    if (!large) {
      t->fontSize = l.fontSize;
      t->bestFit = l.bestFit;
      t->bestFitMinSize = l.minSize;
      t->bestFitMaxSize = l.maxSize;
      continue;
    }
    // Best fit keeps a larger label inside its rectangle: it shrinks back towards the old size where the
    // room runs out, never below it.
    t->fontSize = larger(l.fontSize);
    t->bestFit = true;
    t->bestFitMinSize = l.bestFit ? l.minSize : l.fontSize;
    t->bestFitMaxSize = larger(l.bestFit ? l.maxSize : l.fontSize);
  }
}

WF_REGISTER_COMPONENT(LargerText);

}  // namespace Wreckfall::UI
