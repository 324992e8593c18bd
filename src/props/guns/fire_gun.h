// The flame thrower: fires no bullets. While the figure is in range the flame ("fireEffect1") burns and
// its damage object ("dameCollider", a trigger tagged "Bonfire" that sets limbs on fire) switches on and
// off every 180 frames; out of range the flame goes out.
#pragma once
#include "props/guns/weapon_auto_atk.h"

namespace engine {
class ParticleSystem;
}

namespace Wreckfall::Environment::Obstacles {

class FireGun : public WeaponAutoAtk {
 public:
  WF_COMPONENT_NAME(FireGun)

  void Update() override;

  bool flameOn() const { return fireEffectStatus; }
  bool damageOn() const;

 protected:
  void InitComponent() override;
  void InitInformation() override;
  // The flame's own source only; it never reloads.
  void InitAudio() override;
  void MuzzleEffect() override {}
  void Shoot() override {}

 private:
  engine::ParticleSystem* fireEffect1 = nullptr;
  engine::GameObject* dameCollider = nullptr;
  bool fireEffectStatus = false;
};

}  // namespace Wreckfall::Environment::Obstacles
