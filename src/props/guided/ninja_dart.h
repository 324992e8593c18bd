// The dart ninja: while the ragdoll is within AttackDistance its timer runs (checked every third frame);
// when it runs out and nothing covers the line to the body, it throws every dart it holds, 0.5 s apart,
// once for good. Covered, it waits a full attackCountDown again.
#pragma once
#include <vector>

#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/templates.h"
#include "props/prop_base.h"

namespace engine {
class GameObject;
}

namespace Wreckfall::Environment::Obstacles {

class NinjaDartBullet;

class NinjaDart : public PropBase {
 public:
  WF_COMPONENT_NAME(NinjaDart)
  static constexpr float kThrowInterval = 0.5f;

  float rotateSpeed = 720;
  float AttackDistance = 18;
  bool readyForThrow = true;
  int frame = 0;
  float attackCountDown = 0.8f;
  float timeToNextShoot = 0;
  bool hitTarget = false;  // not used
  int layerHitBullet = 0;  // not used
  std::vector<engine::Weak<NinjaDartBullet>> ninjaDartBullets;  // on the children of "bulletHolder"
  engine::Weak<engine::GameObject> holder;  // "Holder", the darts in the ninja's hand
  int hitLayer = 1 << 0;

  void Awake() override;
  void Update() override;
  void Serialize(engine::Archive& archive) override;

  // Whether something on hitLayer stands nearer than the target on the line to it.
  bool Covered(engine::Vec2 target) const;

 private:
  engine::Routine ThrowAll();
};

}  // namespace Wreckfall::Environment::Obstacles
