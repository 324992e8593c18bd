// A box whose head shoots out at the body, grabs every limb it passes with a hinge joint, drags them
// home, lets go and rests 3 seconds before the next cast.
#pragma once
#include <vector>

#include "engine/core/object.h"
#include "engine/core/templates.h"
#include "engine/core/tween.h"
#include "props/prop_base.h"

namespace engine {
class GameObject;
class HingeJoint2D;
class Rigidbody2D;
}  // namespace engine

namespace Wreckfall::Environment::Obstacles {

class BoxyBoo : public PropBase {
 public:
  WF_COMPONENT_NAME(BoxyBoo)
  static constexpr float kCastRange = 20;
  static constexpr float kGrabRadius = 2;
  static constexpr int kGrabEveryFrames = 3;

  int targetLayer = 1 << 6;
  float speed = 10;
  float cooldown = 3;
  bool canCast = true;
  engine::Weak<engine::GameObject> head;
  engine::Weak<engine::Rigidbody2D> headRB;
  engine::Weak<engine::GameObject> spawnHeadPos;
  int frame = 0;
  std::vector<engine::Weak<engine::HingeJoint2D>> targetJoinCreate;

  bool headMoving() const { return moving_; }

  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  void Serialize(engine::Archive& archive) override;

 private:
  void Cast(engine::Vec2 at);
  void GoHome();
  void Grab();
  void LetGo();
  engine::Routine CoolDown();
  bool moving_ = false;
  engine::Tween move_;
};

}  // namespace Wreckfall::Environment::Obstacles
