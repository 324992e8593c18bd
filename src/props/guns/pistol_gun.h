// The pistol: seven shots, then three seconds of reload.
#pragma once
#include "props/guns/weapon_auto_atk.h"

namespace Wreckfall::Environment::Obstacles {

class PistolGun : public WeaponAutoAtk {
 public:
  WF_COMPONENT_NAME(PistolGun)
  static constexpr int kClip = 7;

 protected:
  void InitComponent() override;
  void InitInformation() override;
  void InitAudio() override;
  void OnOutBullet() override;
  engine::GameObject* GetBulletFromPool() override;
};

}  // namespace Wreckfall::Environment::Obstacles
