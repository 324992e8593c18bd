#include "character/parts_in_a_body_manager.h"

#include <functional>

#include "character/body_part.h"
#include "engine/core/game_object.h"

namespace Wreckfall::Character::BodyModule {

void PartsInABodyManager::Awake() {
  childrenBodyPart.clear();
  std::function<void(engine::Transform&)> walk = [&](engine::Transform& t) {
    if (!t.gameObject()->activeSelf()) return;
    for (BodyPart* p : t.gameObject()->GetComponents<BodyPart>()) childrenBodyPart.push_back(p);
    for (engine::Transform* c : t.children()) walk(*c);
  };
  walk(transform());
  for (BodyPart* p : childrenBodyPart) p->myParentManager = this;
}

WF_REGISTER_COMPONENT(PartsInABodyManager);

}  // namespace Wreckfall::Character::BodyModule
