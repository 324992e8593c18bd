/*
 * Carries a scroll position from OnDisable to a later Start through one static map keyed by object
 * name.
 */
#include "framework/ui/scrolling_position_cacher.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/scroll_rect.h"

namespace Vorlo {

WF_REGISTER_COMPONENT(ScrollingPositionCacher);

std::map<std::string, float>& ScrollingPositionCacher::vPs() {
  static std::map<std::string, float> positions;
  static const bool registered = (engine::ProcessState::RegisterReset([] { positions.clear(); }), true);
  (void)registered;
  return positions;
}

void ScrollingPositionCacher::Start() {
  scrollRect = gameObject()->GetComponent<engine::ScrollRect>();
  auto& positions = vPs();
  auto it = positions.find(gameObject()->name());
  // A stored NaN counts as no entry and is overwritten with the top, so it never reaches the
  // scroll view.
  if (it == positions.end() || std::isnan(it->second)) it = positions.insert_or_assign(gameObject()->name(), 1.0f).first;
  if (engine::ScrollRect* s = scrollRect.get()) s->SetVerticalNormalizedPosition(it->second);
}

void ScrollingPositionCacher::OnDisable() {
  // Before Start has run scrollRect is empty, so nothing is stored.
  if (engine::ScrollRect* s = scrollRect.get()) vPs()[gameObject()->name()] = s->verticalNormalizedPosition();
}

}  // namespace Vorlo
