/*
 * Provides the aiming and timing shared by launchers, while subclasses find the projectile, may
 * hold the launch back and perform it. Update refreshes the range check, turns the axis, counts
 * down and launches once.
 */
#include "props/guided/guided_launcher.h"

#include "engine/audio/audio_source.h"
#include "engine/core/archive.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "props/guided/guided_target.h"

namespace Wreckfall::Environment::Obstacles {

float GuidedLauncher::RandomLaunchDelay() { return engine::Random::Range(kMinLaunchDelay, kMaxLaunchDelay); }

void GuidedLauncher::Awake() {
  engine::GameObject* g = gameObject();
  axis = g->FindChild("axis");
  // Kept ready on the prop; nothing plays them.
  auto* launch = g->AddComponent<engine::AudioSource>();
  launch->playOnAwake = false;
  launch->SetClipPath(launchAudioClip);
  launchAudioSource = launch;
  auto* explode = g->AddComponent<engine::AudioSource>();
  explode->playOnAwake = false;
  explode->SetClipPath(explodeAudioClip);
  explodeAudioSource = explode;
  delayLaunchTime = RandomLaunchDelay();
  // Comes last, so an override finds the axis, the audio sources and the delay already set.
  FindProjectile();
}

void GuidedLauncher::Update() {
  ++frame;
  if (!isActive() || !isJetPlaneReady) return;
  engine::Vec2 target;
  // Range is measured on every fourth frame and remembered in between. The second AimPoint call
  // below is still needed, because on the other frames target has not been filled.
  if (frame % 4 == 0 && Guided::AimPoint(target))
    inAttackArea = (target - transform().position().xy()).Length() <= attackRadius;
  if (!inAttackArea || !Guided::AimPoint(target)) return;
  Aim(target);
  // Time counts only while the target is in range; leaving pauses the delay without resetting it.
  delayLaunchTime -= engine::Time::deltaTime();
  if (delayLaunchTime > 0) return;
  if (!ClearToLaunch()) {
    // A blocked launch waits another full random delay before it checks again.
    delayLaunchTime = RandomLaunchDelay();
    return;
  }
  // This also ends the aiming, since Update returns early from now on.
  isJetPlaneReady = false;
  LaunchProjectile();
}

void GuidedLauncher::Aim(engine::Vec2 target) {
  engine::GameObject* a = axis.get();
  if (!a) return;
  engine::Transform& t = a->transform();
  const float wanted = Guided::NoseFirstAngle(target - t.position().xy(), -90);
  t.SetRotation(Guided::TurnAngle(t.rotation(), wanted, rotationSpeed));
  const bool right = target.x >= transform().position().x;
  if (right != lookAtRight) {
    lookAtRight = right;
    // Mirroring on y keeps the nose, which lies along the x axis, on target and only turns the
    // launcher's top side up.
    t.SetLocalScale(right ? engine::Vec3{1, 1, 1} : engine::Vec3{1, -1, 1});
  }
}

void GuidedLauncher::Serialize(engine::Archive& a) {
  a.Field("attackRadius", attackRadius);
  a.Field("rotationSpeed", rotationSpeed);
}

}  // namespace Wreckfall::Environment::Obstacles
