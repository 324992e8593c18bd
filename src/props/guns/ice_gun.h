// The freeze ray: never runs out, fires an ice shot every countdown, one second after the run wakes.
#pragma once
#include "props/guns/weapon_auto_atk.h"

namespace Wreckfall::Environment::Obstacles {

class IceGun : public WeaponAutoAtk {
 public:
  WF_COMPONENT_NAME(IceGun)

 protected:
  void InitInformation() override;
  // Its own shot source only; the ray never reloads.
  void InitAudio() override;
  engine::GameObject* GetBulletFromPool() override;
};

}  // namespace Wreckfall::Environment::Obstacles
