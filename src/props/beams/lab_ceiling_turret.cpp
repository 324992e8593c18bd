/*
 * Runs the base weapon's aiming and adds a continuous beam in place of shots. InitComponent looks
 * up the body axis and the beam's children, and the Mount routine later turns that axis to suit
 * the mounting. Update lets the base class work first, then hands the resulting range flag and aim
 * to the beam.
 */
#include "props/beams/lab_ceiling_turret.h"

#include <cmath>
#include <limits>

#include "engine/core/archive.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "props/beams/beam_clock.h"

namespace Wreckfall::Environment::Obstacles {

void LabCeilingTurret::Serialize(engine::Archive& a) {
  WeaponAutoAtk::Serialize(a);
  a.Field("mapLayer", mapLayer);
}

bool LabCeilingTurret::upsideDown() const {
  // The remainder brings the difference to the nearest full turn, so equal angles compare equal:
  // -180 gives -360, which reduces to 0, just as 180 does.
  return LocalAxis && std::fabs(std::remainder(LocalAxis->localRotation() - 180.0f, 360.0f)) < 0.01f;
}

void LabCeilingTurret::InitComponent() {
  WeaponAutoAtk::InitComponent();
  LocalAxis = FindChild("TotalAxis");
  beam_.Find(transform());
}

void LabCeilingTurret::InitInformation() {
  WeaponAutoAtk::InitInformation();
  bulletCount = kUnlimited;
  timeToNextShoot = std::numeric_limits<float>::max();
}

void LabCeilingTurret::InitAudio() { shootAudioSource = AddSource(SharedClip("VexoAudio/LabCeilingTurret")); }

void LabCeilingTurret::AwakeRotation() { StartRoutine(Mount()); }

engine::Routine LabCeilingTurret::Mount() {
  co_await engine::NextFrame{};
  co_await engine::NextFrame{};
  if (!LocalAxis) co_return;
  // The turret's own colliders (its placement box) are not a ceiling.
  bool underCeiling = false;
  // A single collider outside the turret's own tree is enough to count as a ceiling.
  for (engine::Collider2D* c : engine::Physics2D::OverlapCircleAll(transform().position().xy(), kCeilingReach, mapLayer))
    underCeiling |= !c->transform().IsChildOf(&transform());
  LocalAxis->SetLocalRotation(underCeiling ? 180.0f : 0.0f);
}

void LabCeilingTurret::Update() {
  WeaponAutoAtk::Update();
  if (!isActive()) return;
  // Without a direction transform the turret's own right vector is the aim. The shared clock makes
  // all turrets of this class take turns at burning.
  beam_.Step({frame, inAttackArea, bulletSpawn, direction ? direction->right() : transform().right(), attackRadius,
              hitLayer, shootAudioSource},
             {dameScore, BeamClock::LabCeilingTurret()});
}

WF_REGISTER_COMPONENT(LabCeilingTurret);

}  // namespace Wreckfall::Environment::Obstacles
