// The assault rifle: thirty rounds with two alternating shot sounds, then a five-second reload.
#pragma once
#include "props/guns/weapon_auto_atk.h"

namespace Wreckfall::Environment::Obstacles {

class Ak47M : public WeaponAutoAtk {
 public:
  WF_COMPONENT_NAME(Ak47M)
  static constexpr int kClip = 30;

 protected:
  void InitComponent() override;
  void InitInformation() override;
  void InitAudio() override;
  void OnOutBullet() override;
  void PlayShootAudio() override;
  engine::GameObject* GetBulletFromPool() override;
};

}  // namespace Wreckfall::Environment::Obstacles
