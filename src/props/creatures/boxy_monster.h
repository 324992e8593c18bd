// A box that charges at the body whenever it comes within reach, for `attackDelay` seconds a time,
// stopping dead when it runs into the terrain. It hurts only by hitting.
#pragma once
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/templates.h"
#include "props/prop_base.h"

namespace engine {
class Rigidbody2D;
}

namespace Wreckfall::Environment::Obstacles {

class BoxyMonster : public PropBase {
 public:
  WF_COMPONENT_NAME(BoxyMonster)
  float speed = 12, chargeDistance = 12, attackDelay = 1.2f;
  int obstacleMask = 1;
  engine::Vec2 startPosition;
  float distanceToTarget = 0, attackTimer = 0;
  bool isAttacking = false;
  engine::Weak<engine::Rigidbody2D> rb;
  int charges = 0;  // charges started so far

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
  void Serialize(engine::Archive& archive) override;
};

}  // namespace Wreckfall::Environment::Obstacles
