// A bomb on the back: fired, it blasts the part it sits on away from itself and is gone 0.6 s later.
// Template children: "Explosion" (particle effect), "bomb" (the sprite that vanishes).
#pragma once
#include "character/kits/kit.h"

namespace engine {
class ParticleSystem;
}

namespace Wreckfall::Character {

class BackBomb : public Kit {
 public:
  WF_COMPONENT_NAME(BackBomb)
  static constexpr float kImpulse = 2000;
  static constexpr float kRemoveAfter = 0.6f;
  engine::Weak<engine::ParticleSystem> ps;
  engine::Transform* bomb = nullptr;
  void Awake() override;
  void UseKit() override;
};

}  // namespace Wreckfall::Character
