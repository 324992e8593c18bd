// The ceiling turret: hung upside down, two guns on one mount that fire in turn (gun 2 first), each
// kicking back after its shot; thirty rounds between reloads.
// Children: "axis" (the mount), "axis1"/"axis2", "mainImage" (the mount's picture), "mainImage1"/
// "mainImage2" (the guns), "muzzleEffect1"/"muzzleEffect2", "bulletSpawn1"/"bulletSpawn2".
#pragma once
#include "props/guns/weapon_auto_atk.h"

namespace Wreckfall::Environment::Obstacles {

class CeilingTurret : public WeaponAutoAtk {
 public:
  WF_COMPONENT_NAME(CeilingTurret)
  static constexpr int kClip = 30;
  int mapLayer = 0;

  // The gun that fires next: 1 or 2.
  int nextGun() const { return lastGunShoot; }
  engine::Transform* spawnOf(int gun) const { return gun == 1 ? bulletSpawn1 : bulletSpawn2; }

  void Serialize(engine::Archive& archive) override;

 protected:
  void InitComponent() override;
  void InitInformation() override;
  void InitAudio() override;
  void RotationAxisToTarget() override;
  void MuzzleEffect() override;
  void Shoot() override;
  void OnOutBullet() override;

 private:
  void Recoil(int gun);
  engine::Transform *axis1 = nullptr, *axis2 = nullptr;
  engine::Transform *muzzleEffect1 = nullptr, *muzzleEffect2 = nullptr;
  engine::Transform *bulletSpawn1 = nullptr, *bulletSpawn2 = nullptr;
  engine::Transform *mainImage1 = nullptr, *mainImage2 = nullptr;
  int lastGunShoot = 2;
  float recoilUntil_[2] = {-1, -1};
};

}  // namespace Wreckfall::Environment::Obstacles
