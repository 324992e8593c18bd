// A missile on the back: fired, it lifts its part at 25 units per second of game time for 1.5 s, then
// explodes, throwing the part away from itself, and is gone 0.6 s later.
// Template children: "fire" (particle effect, emitting only while it flies), "Explosion", "missile".
#pragma once
#include "character/kits/kit.h"

namespace engine {
class ParticleSystem;
}

namespace Wreckfall::Character {

class BackMissile : public Kit {
 public:
  WF_COMPONENT_NAME(BackMissile)
  static constexpr float speed = 25;
  static constexpr float kFlightSeconds = 1.5f;
  static constexpr float kBlastImpulse = 8500;
  static constexpr float kRemoveAfter = 0.6f;
  float flyingTime = 0;
  engine::Weak<engine::ParticleSystem> fireEmissionModule;
  engine::Weak<engine::ParticleSystem> explosionPS;
  engine::Transform* missile = nullptr;
  void Awake() override;
  void UseKit() override;
  void FixedUpdate() override;
};

}  // namespace Wreckfall::Character
