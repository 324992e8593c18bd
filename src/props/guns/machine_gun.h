// The machine gun: forty-five rounds, each throwing out two cartridges and shaking the gun, then an
// eight-second reload shown by a bar that fills above it.
// Children: "cartoucheEffect" (particles), "mainShake", "mainImageParent" (its children's sprites fade
// while reloading), "reloadCanvas" (a world-space canvas) and "reloadFill" (an image).
#pragma once
#include <vector>

#include "engine/core/math.h"
#include "props/guns/weapon_auto_atk.h"

namespace engine {
class Image;
class ParticleSystem;
}  // namespace engine

namespace Wreckfall::Environment::Obstacles {

class MachineGun : public WeaponAutoAtk {
 public:
  WF_COMPONENT_NAME(MachineGun)
  static constexpr int kClip = 45;
  static constexpr float forceToCharacter = 100;
  static constexpr float kReloadSeconds = 8;

  // The reload bar: shown while reloading, filling from 0 to 1.
  bool reloadBarShown() const;
  float reloadBarFill() const;

 protected:
  void InitComponent() override;
  void InitInformation() override;
  void InitAudio() override;
  void OnOutBullet() override;
  void Shoot() override;
  void PlayShootAudio() override;
  engine::GameObject* GetBulletFromPool() override;

 private:
  engine::Routine ReloadWithBar();
  engine::ParticleSystem* cartoucheEffect = nullptr;
  engine::Transform* mainShake = nullptr;
  engine::Vec3 originalMainPos;
  engine::GameObject* reloadCanvas = nullptr;
  engine::Image* reloadFill = nullptr;
};

}  // namespace Wreckfall::Environment::Obstacles
