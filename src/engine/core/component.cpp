/*
 * Turns a component's own enabled flag and its object's active state into enable and disable calls
 * on the engine.
 */
#include "engine/core/component.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const { return gameObject_->transform(); }

bool Component::isActiveAndEnabled() const { return enabled_ && gameObject_ && gameObject_->activeInHierarchy(); }

void Component::SetEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  // On an inactive object only the flag changes; no hook runs.
  if (!gameObject_ || !gameObject_->activeInHierarchy() || destroyRequested()) return;
  if (on) Engine::Get().EnableComponent(this);
  else Engine::Get().DisableComponent(this);
}

}  // namespace engine
