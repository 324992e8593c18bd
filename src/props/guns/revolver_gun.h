// The revolver: five heavy shots, then three and a half seconds of reload.
#pragma once
#include "props/guns/weapon_auto_atk.h"

namespace Wreckfall::Environment::Obstacles {

class RevolverGun : public WeaponAutoAtk {
 public:
  WF_COMPONENT_NAME(RevolverGun)
  static constexpr int kClip = 5;

 protected:
  void InitComponent() override;
  void InitInformation() override;
  void InitAudio() override;
  void OnOutBullet() override;
  engine::GameObject* GetBulletFromPool() override;
};

}  // namespace Wreckfall::Environment::Obstacles
