// A boxing glove on a spring. A torso or thigh entering its trigger starts a punch: the spring stretches
// from its rest length past 1 and pulls back, and the glove's rigid body follows the spring's end.
#pragma once
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/templates.h"

namespace engine {
class Rigidbody2D;
class Transform;
}  // namespace engine

namespace Wreckfall::Environment::Obstacles {

class Fist : public engine::Component {
 public:
  WF_COMPONENT_NAME(Fist)
  engine::Weak<engine::GameObject> spring;  // "Spring"
  engine::Weak<engine::GameObject> hook;    // "GloveHook", the spring's end
  engine::Weak<engine::Rigidbody2D> glove;  // the body of "Glove"
  bool hitting = false;
  float orgS = 0.3f;
  float s = 0.3f;
  float d = 0;
  float speed = 3.5f;

  void Start() override;
  void Update() override;
  void OnTriggerEnter2D(engine::Collider2D* other) override;
  void Serialize(engine::Archive& archive) override;

  // Torso and thighs set the glove off; arms, shins and the head do not.
  static bool PunchesAt(const std::string& partName);

 private:
  void UpdateSpring();
};

}  // namespace Wreckfall::Environment::Obstacles
