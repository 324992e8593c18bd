// The bow's arrow. In a limb it sticks: a push, its damage, then it rides in the limb, kinematic and
// without a collider, until the run's pools are cleared. Against scenery it glances off: the short ray
// along its heading (on "reflLayer") finds the surface, the arrow bounces off it tumbling under gravity
// and goes back to its pool 1.5 to 2 s later; with no surface found it goes back at once.
// Contacts in its first 0.02 s (the bow's own colliders) do not count.
#pragma once
#include "engine/core/routine.h"
#include "props/bullets/bullet_base.h"

namespace engine {
class Rigidbody2D;
}
namespace Wreckfall::Character::BodyModule {
class BodyPart;
}

namespace Wreckfall::Environment::Obstacles {

class Arrow : public BulletBase {
 public:
  WF_COMPONENT_NAME(Arrow)
  static constexpr float dameScoreArrow = 11;

  bool stopElapseTime = false;
  int reflLayer = 1;

  // Activation: flying straight again, no gravity, rotation held, collider on, life time running.
  void OnEnable() override;
  void Serialize(engine::Archive& archive) override;

  // Stuck in a limb (its life time stopped, riding with the limb).
  bool stuck() const { return stopElapseTime; }

 protected:
  void ElapseTime() override;
  void InitComponent() override;
  void InitInformation() override;
  void OnBulletHit(engine::Collider2D* collider) override;
  virtual float ArrowDame() const { return dameScoreArrow; }
  // What a member adds once the arrow is in the limb, and after it glanced off.
  virtual void OnStuckIn(Character::BodyModule::BodyPart&, engine::Collider2D&) {}
  virtual void OnGlancedOff() {}

  engine::Rigidbody2D* rb2 = nullptr;
  engine::Collider2D* cl2 = nullptr;

 private:
  void StickIn(Character::BodyModule::BodyPart& part);
  void GlanceOff();
  engine::Routine DisableAfter(float seconds);
};

}  // namespace Wreckfall::Environment::Obstacles
