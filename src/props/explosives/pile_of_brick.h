// A stack of bricks on a map: the first touch of a body part or vehicle piece bursts it. The intact
// picture goes, a puff of dust (and the crumble, when sound is on) shows where it was hit, and the loose bricks fly off and vanish 2 to 5.5 s
// later (the first loose brick stays where it was, the base of the pile).
//
// Children: "brickParent" (the intact pile picture), "brickChildrend" (the loose bricks, inactive until the
// burst), "HitEffect" (the dust, inactive until the burst).
#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/templates.h"

namespace engine {
class BoxCollider2D;
class GameObject;
class Rigidbody2D;
}  // namespace engine

namespace Wreckfall::Environment::Obstacles {

class PileOfBrick : public engine::Component {
 public:
  WF_COMPONENT_NAME(PileOfBrick)
  static constexpr float kMinVanish = 2.0f, kMaxVanish = 5.5f;

  engine::BoxCollider2D* mainCol = nullptr;
  bool collisionWithPlayer = false;
  engine::GameObject* brickParent = nullptr;
  std::vector<engine::Rigidbody2D*> childRb;
  engine::GameObject* HitEffect = nullptr;

  void Awake() override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
};

}  // namespace Wreckfall::Environment::Obstacles
