// The laboratory's laser turret: a continuous laser hung from the ceiling. Two frames after it is made
// it looks for the map ("mapLayer") within 0.2 of itself; when it hangs from a ceiling its whole body
// ("TotalAxis") turns upside down.
#pragma once
#include "engine/core/routine.h"
#include "props/beams/continuous_beam.h"
#include "props/guns/weapon_auto_atk.h"

namespace Wreckfall::Environment::Obstacles {

class LabCeilingTurret : public WeaponAutoAtk {
 public:
  WF_COMPONENT_NAME(LabCeilingTurret)
  static constexpr float dameScore = 7;
  static constexpr float kCeilingReach = 0.2f;

  int mapLayer = 1;
  void Serialize(engine::Archive& archive) override;
  void Update() override;

  const ContinuousBeam& beam() const { return beam_; }
  bool upsideDown() const;

 protected:
  void AwakeRotation() override;
  void InitComponent() override;
  void InitInformation() override;
  void InitAudio() override;
  void MuzzleEffect() override {}
  void Shoot() override {}

 private:
  engine::Routine Mount();
  engine::Transform* LocalAxis = nullptr;
  ContinuousBeam beam_;
};

}  // namespace Wreckfall::Environment::Obstacles
