// The acid sprayer: never runs out, lobs a glob of acid every countdown, one second after the run wakes.
#pragma once
#include "props/guns/weapon_auto_atk.h"

namespace Wreckfall::Environment::Obstacles {

class AcidWeapon : public WeaponAutoAtk {
 public:
  WF_COMPONENT_NAME(AcidWeapon)

 protected:
  void InitInformation() override;
  // Its own shot source only; the sprayer never reloads.
  void InitAudio() override;
  engine::GameObject* GetBulletFromPool() override;
};

}  // namespace Wreckfall::Environment::Obstacles
