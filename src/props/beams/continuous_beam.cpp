/*
 * Turns a weapon's range flag into a beam that switches on and off, is drawn, and burns what it
 * meets. The owner calls Find once to look up the effect children, then Step with fresh Gun
 * values. Step compares the flag with the one it remembered, switches on a change, and lets Update
 * cast the ray, pass on damage and place the line. Each effect child may be missing and is tested
 * before use.
 */
#include "props/beams/continuous_beam.h"

#include "character/body_part.h"
#include "character/parts_in_a_body_manager.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/physics/collider2d.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "framework/audio_settings/audio_setting.h"
#include "framework/utilities/transform_utility.h"

namespace Wreckfall::Environment::Obstacles {

using Character::BodyModule::BodyPart;

namespace {
template <class T>
T* FindOn(engine::Transform& root, const char* name) {
  // Inactive objects are searched too, so a line object that starts switched off is still found.
  engine::Transform* t = Vorlo::TransformUtility::FindFirstChildWithName(&root, name, true);
  return t ? t->gameObject()->GetComponent<T>() : nullptr;
}
}  // namespace

void ContinuousBeam::Find(engine::Transform& root) {
  laserMuzzle = FindOn<engine::ParticleSystem>(root, "laserMuzzle");
  laserHit = FindOn<engine::ParticleSystem>(root, "laserHit");
  laserLine = FindOn<engine::LineRenderer>(root, "laserLine");
}

void ContinuousBeam::Step(const Gun& gun, DamageClass damage) {
  if (gun.frame % 3 != 0) return;
  const bool a = gun.inAttackArea, n = inAttackAreaNearestFrame;
  if (!n && !a) return;
  if (!n && a) {
    if (!turnOnLaser) SwitchOn(gun);
    inAttackAreaNearestFrame = true;
    Update(gun, damage);
  } else if (n && a) {
    Update(gun, damage);
  } else {
    // The loss of range is noticed only on a stepped frame, so the beam can outlast it by up to
    // two frames.
    if (turnOnLaser) SwitchOff();
    inAttackAreaNearestFrame = false;
  }
}

void ContinuousBeam::SwitchOn(const Gun& gun) {
  turnOnLaser = true;
  if (laserLine) laserLine->gameObject()->SetActive(true);
  if (Vorlo::AudioSetting::isSoundOn() && gun.shotSource) gun.shotSource->Play();
  if (laserMuzzle) laserMuzzle->Play();
  if (laserHit) laserHit->Play();
}

void ContinuousBeam::SwitchOff() {
  turnOnLaser = false;
  if (laserLine) laserLine->gameObject()->SetActive(false);
  if (laserMuzzle) laserMuzzle->Stop(true, true);
  if (laserHit) laserHit->Stop(true, true);
}

void ContinuousBeam::Update(const Gun& gun, DamageClass damage) {
  if (!gun.bulletSpawn) return;
  const engine::Vec2 from = gun.bulletSpawn->position().xy();
  hit = engine::Physics2D::Raycast(from, gun.aim, gun.attackRadius, gun.hitLayer);
  if (hit) {
    const float now = engine::Time::time();
    // Step lets through multiples of 3, so frames 3 and 9 only move the beam while 6 and 12 may
    // also burn. At 60 frames per second these tests come 0.1 s apart: a test 0.1 s after a hit is
    // refused and the one at 0.2 s passes.
    if (gun.frame % 6 == 0 && now - damage.lastTimeHit > kClassSpacing)
      // Only a hit on the figure takes the class's turn: a beam stopped by a wall must not starve
      // another laser of the class that is burning the figure.
      if (BodyPart* part = hit.collider->gameObject()->GetComponent<BodyPart>()) {
        // The struct is passed by value but this member is a reference, so the write reaches the
        // clock shared by the class.
        damage.lastTimeHit = now;
        if (part->myParentManager) part->myParentManager->HitByLaserLine(damage.dameScore);
      }
    end_ = hit.point;
  } else {
    // Nothing was met, so the beam runs its full reach: from (1, 2) along (1, 0) with radius 8 it
    // ends at (9, 2).
    end_ = from + gun.aim * gun.attackRadius;
  }
  if (laserHit) laserHit->transform().SetPosition(engine::Vec3(end_, 0));
  if (laserLine) {
    laserLine->SetPositionCount(2);
    laserLine->SetPosition(0, engine::Vec3(from, 0));
    laserLine->SetPosition(1, engine::Vec3(end_, 0));
  }
}

}  // namespace Wreckfall::Environment::Obstacles
