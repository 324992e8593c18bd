// The cannon: never runs out, fires a heavy ball at its own slow pace and jolts back with every shot.
// Child "mainShake": the part that jolts.
#pragma once
#include "engine/core/math.h"
#include "props/guns/weapon_auto_atk.h"

namespace Wreckfall::Environment::Obstacles {

class Cannon : public WeaponAutoAtk {
 public:
  WF_COMPONENT_NAME(Cannon)

 protected:
  void InitComponent() override;
  void InitInformation() override;
  // Its own shot source only; the cannon never reloads.
  void InitAudio() override;
  void Shoot() override;
  engine::GameObject* GetBulletFromPool() override;

 private:
  engine::Transform* mainShake = nullptr;
  engine::Vec3 originalMainPos;
};

}  // namespace Wreckfall::Environment::Obstacles
