// A crate with a head on a tether. Once the props are woken and the body is within 10 of the head, the
// head runs a random six-state machine: it rushes at the body (the first time it reaches it, it bites the
// vehicle and carries it off), chews, pulls back to the box, crushes down and pulls up.
#pragma once
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/templates.h"

namespace engine {
class FixedJoint2D;
class GameObject;
class LineRenderer;
class Rigidbody2D;
}  // namespace engine

namespace Wreckfall::Environment::Obstacles {

class MonsterBox : public engine::Component {
 public:
  WF_COMPONENT_NAME(MonsterBox)
  enum class status { none = 0, rushTo = 1, devour = 2, headBack = 3, crush = 4, pullUp = 5 };
  static constexpr float triggerRadius = 10;
  static constexpr float kRayLength = 10;
  static constexpr float kReach = 15;     // the tether's length: a rush stops beyond it
  static constexpr float kBiteRange = 2;
  static constexpr float kHomeRange = 0.5f;

  int wallLayer = 1;
  engine::Weak<engine::GameObject> headT;
  engine::Weak<engine::Rigidbody2D> headRb2;
  float rushToSpeed = 14, headBackSpeed = 10, crushSpeed = 16, pullUpSpeed = 8;
  bool inTrigger = false;
  float timeScaleMove = 1;
  bool biteOne = false;
  float remainTime = 1;
  engine::Weak<engine::GameObject> target;  // the body's centre part
  float shakeSpeed = 10, shakeIntensity = 45;
  float originalRotation = 0;
  engine::Weak<engine::LineRenderer> line;
  engine::Vec2 rushToPos, crushPos;
  status stt = status::none;
  // Switched on with the props at the push and off again when they stop.
  static bool isActive;

  // The vehicle it holds in its jaws, if any.
  engine::GameObject* carried() const { return carried_.get(); }

  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  void Serialize(engine::Archive& archive) override;

  // Exposed for tests that drive the machine.
  void ChooseNextState();
  void SetRushPoint();
  void SetCrushPoint();

 private:
  engine::Routine FindTarget();
  void ActState();
  void Bite();
  void ReleaseStaleCatch();
  engine::Vec2 HeadPosition() const;
  void SetHeadVelocity(engine::Vec2 v);
  engine::Vec2 CastFromHead();
  engine::Weak<engine::GameObject> carried_;
  engine::Weak<engine::FixedJoint2D> jaws_;
};

}  // namespace Wreckfall::Environment::Obstacles
