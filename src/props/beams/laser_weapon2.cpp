/*
 * Fires single ray-cast pulses and draws each as a line that fades. Shoot casts one ray for walls
 * and one for the figure, deals the damage, then passes the two end points to ShowPulse, which
 * draws them and starts Fade. The flag readyForShoot ties these together: ShowPulse clears it,
 * Fade sets it again, and in between the gun neither turns nor draws another line. InitComponent
 * has to run first, since it finds the effects and records the line width.
 */
#include "props/beams/laser_weapon2.h"

#include "character/body_part.h"
#include "character/parts_in_a_body_manager.h"
#include "engine/core/archive.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/physics/collider2d.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"

namespace Wreckfall::Environment::Obstacles {

using Character::BodyModule::BodyPart;

namespace {
template <class T>
T* ComponentOn(engine::Transform* t) {
  return t ? t->gameObject()->GetComponent<T>() : nullptr;
}
}  // namespace

void LaserWeapon2::Serialize(engine::Archive& a) {
  WeaponAutoAtk::Serialize(a);
  a.Field("playerLayer", playerLayer);
  a.Field("wallLayer", wallLayer);
  a.Field("scaleParticleLifeTime", scaleParticleLifeTime);
}

bool LaserWeapon2::lineShown() const { return laserLine && laserLine->gameObject()->activeSelf(); }
float LaserWeapon2::lineWidth() const { return laserLine ? laserLine->startWidth : 0; }

void LaserWeapon2::InitComponent() {
  WeaponAutoAtk::InitComponent();
  laserMuzzle = ComponentOn<engine::ParticleSystem>(FindChild("laserMuzzle"));
  laserHit = ComponentOn<engine::ParticleSystem>(FindChild("laserHit"));
  laserLineParticle = ComponentOn<engine::ParticleSystem>(FindChild("laserLineParticle"));
  laserLine = ComponentOn<engine::LineRenderer>(FindChild("laserLine"));
  // Fade shrinks startWidth on the line itself, so the full width is kept here for later pulses to
  // restore.
  if (laserLine) originalLaserWidth = laserLine->startWidth;
}

void LaserWeapon2::InitInformation() {
  WeaponAutoAtk::InitInformation();
  bulletCount = kUnlimited;
  // The first pulse waits 1 to 1.5 countdowns: with a countdown of 2, between 2 and 3 seconds.
  timeToNextShoot = countdown * engine::Random::Range(1.0f, 1.5f);
}

void LaserWeapon2::InitAudio() { shootAudioSource = AddSource(SharedClip("VexoAudio/LaserGun1")); }

void LaserWeapon2::RotationAxisToTarget() {
  // The drawn line is not re-aimed while it fades, so holding the axis keeps the barrel in line
  // with it.
  if (readyForShoot) WeaponAutoAtk::RotationAxisToTarget();
}

void LaserWeapon2::Shoot() {
  if (!bulletSpawn) return;
  ++pulses_;
  PlayShootAudio();
  const engine::Vec2 from = bulletSpawn->position().xy();
  const engine::Vec2 aim = direction ? direction->right() : bulletSpawn->right();
  // The wall ray reaches twice the attack radius, farther than the line drawn without a wall. With
  // radius 10, a wall at 18 ends the line at 18, and no wall ends it at 15.
  hitWall = engine::Physics2D::Raycast(from, aim, 2 * attackRadius, wallLayer);
  // This ray tests the player layer only, so it cannot tell that a wall is in the way; the
  // distance comparison below does that.
  hitPlayer = engine::Physics2D::Raycast(from, aim, attackRadius, playerLayer);
  const engine::Vec2 end = hitWall ? hitWall.point : from + aim * (1.5f * attackRadius);
  // A pulse drawn to a wall stops there: a figure behind the wall is not hit.
  if (hitPlayer && (!hitWall || hitPlayer.distance <= hitWall.distance)) {
    if (BodyPart* part = hitPlayer.collider->gameObject()->GetComponent<BodyPart>()) {
      if (part->myParentManager) part->myParentManager->HitByLaserLine(dameScore);
      part->AddForce(aim * kPush, engine::ForceMode2D::Impulse);
    }
    if (laserHit) {
      laserHit->transform().SetPosition(engine::Vec3(hitPlayer.point, 0));
      laserHit->Play();
    }
  }
  if (laserMuzzle) laserMuzzle->Play();
  // Comes after the damage because ShowPulse may return early, and such a pulse must still hurt.
  ShowPulse(from, end);
}

void LaserWeapon2::ShowPulse(engine::Vec2 from, engine::Vec2 to) {
  // Keeps a second Fade from starting while one is running; both would write the same line width.
  if (!readyForShoot) return;
  readyForShoot = false;
  if (laserLine) {
    laserLine->gameObject()->SetActive(true);
    laserLine->startWidth = originalLaserWidth;
    laserLine->SetPositionCount(2);
    laserLine->SetPosition(0, engine::Vec3(from, 0));
    laserLine->SetPosition(1, engine::Vec3(to, 0));
  }
  if (laserLineParticle) {
    // Particle life grows with the beam: a length of 10 at 0.02 per unit gives 0.2 s.
    const float life = engine::Vec2::Distance(from, to) * scaleParticleLifeTime;
    laserLineParticle->startLifetime = engine::MinMax(life);
    laserLineParticle->Play();
  }
  StartRoutine(Fade());
}

engine::Routine LaserWeapon2::Fade() {
  co_await engine::WaitForSeconds{0.2f};
  // After the hold the width drops straight to half, then loses one frame time every second frame.
  // From a full width of 0.1 at 0.02 s a frame it goes 0.05, 0.03, 0.01, -0.01, so the line is
  // gone after six frames.
  float w = originalLaserWidth * 0.5f;
  while (w > 0) {
    co_await engine::NextFrame{};
    co_await engine::NextFrame{};
    w -= engine::Time::deltaTime();
    if (laserLine) laserLine->startWidth = w;
  }
  // Set whether or not there is a line, so a gun without one is not left locked.
  readyForShoot = true;
  if (laserLine) laserLine->gameObject()->SetActive(false);
}

WF_REGISTER_COMPONENT(LaserWeapon2);

}  // namespace Wreckfall::Environment::Obstacles
