// The laser beam: a continuous red line that chars the figure while it is in range. Never fires bullets;
// the base loop only aims it. Template field "shootAudioType": 0 plays the first laser sound when the
// beam switches on, anything else the second.
#pragma once
#include "props/beams/continuous_beam.h"
#include "props/guns/weapon_auto_atk.h"

namespace Wreckfall::Environment::Obstacles {

class LaserWeapon : public WeaponAutoAtk {
 public:
  WF_COMPONENT_NAME(LaserWeapon)
  static constexpr float dameScore = 10;

  int shootAudioType = 0;
  void Serialize(engine::Archive& archive) override;
  void Update() override;

  const ContinuousBeam& beam() const { return beam_; }
  // Game time of the last hit any laser beam scored.
  static float lastTimeHitPlayer();

 protected:
  void InitComponent() override;
  void InitInformation() override;
  void InitAudio() override;
  void MuzzleEffect() override {}
  void Shoot() override {}

 private:
  ContinuousBeam beam_;
};

}  // namespace Wreckfall::Environment::Obstacles
