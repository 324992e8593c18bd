// The ramp's little jet. Once launched it accelerates along its negative right vector without steering;
// the first trigger contact pushes a touched limb (impulse 800, 50) and blows the jet up, and 3 s after
// launch it blows up alone.
#pragma once
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/templates.h"

namespace engine {
class GameObject;
class Rigidbody2D;
}  // namespace engine

namespace Wreckfall::Environment::Obstacles {

class JetPlaneBullet : public engine::Component {
 public:
  WF_COMPONENT_NAME(JetPlaneBullet)
  static constexpr float dameScore = 50;
  static constexpr float forceToCharacter = 800;

  engine::Weak<engine::GameObject> explodeEF;  // "explodeEF", moved beside the jet at creation
  float turnSpeed = 0;  // not used
  float moveSpeed = 60;  // continuous thrust
  float lifeTime = 3;
  float activeTime = 0;
  bool isAlive = true;
  engine::Weak<engine::Rigidbody2D> rb2;
  bool isActive = false;  // launched
  engine::Weak<engine::GameObject> trailEffect;  // "trailEffect"

  void Launch();
  void Explode();

  void Awake() override;
  void Update() override;
  void FixedUpdate() override;
  void OnTriggerEnter2D(engine::Collider2D* other) override;
  void Serialize(engine::Archive& archive) override;
};

}  // namespace Wreckfall::Environment::Obstacles
