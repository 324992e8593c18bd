/*
 * Counts down on every tenth frame and throws lightning at the live figure. Update tests for a
 * wall, then for distance, and on success plays the sound, calls ShockTarget for the damage and
 * starts the Bolt routine for the picture. Damage and picture are separate: when the clock shared
 * by all coils refuses a shock, the sound and bolt still play. Each step looks the figure up again
 * instead of keeping a pointer, because it can be rebuilt in between.
 */
#include "props/beams/tesla_coil_weapon.h"

#include <map>
#include <memory>

#include "character/body.h"
#include "character/body_part.h"
#include "character/parts_in_a_body_manager.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/archive.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/render/particle_system.h"
#include "framework/audio_settings/audio_setting.h"
#include "framework/utilities/supporter.h"
#include "framework/utilities/transform_utility.h"
#include "props/beams/beam_clock.h"
#include "run/game_config.h"
#include "run/vehicle.h"
#include "run/vehicle_manager.h"

namespace Wreckfall::Environment::Obstacles {

using Character::BodyModule::Body;
using Character::BodyModule::BodyPart;

namespace {
const std::shared_ptr<const engine::AudioClip>& ShockClip() {
  static std::shared_ptr<const engine::AudioClip> clip;
  static const bool registered = (engine::ProcessState::RegisterReset([] { clip.reset(); }), true);
  (void)registered;
  // Loaded on first need and then shared by all coils. The reset drops the pointer, so the next
  // call loads the clip again.
  if (!clip) clip = engine::AudioClips::Load("VexoAudio/TeslaShock");
  return clip;
}

// The live figure, or none while there is none or it is being rebuilt.
Body* LiveBody() {
  Character::Vehicle* v = Character::VehicleManager::currentVechicle();
  if (!v || !v->body()) return nullptr;
  engine::GameObject* root = v->body()->gameObject();
  // A figure whose object is already marked for destruction counts as none, so callers do not act
  // on one that is going away.
  return root && !root->destroyRequested() ? v->body().get() : nullptr;
}
}  // namespace

float TeslaCoilWeapon::lastTimeShockTarget() { return BeamClock::TeslaCoil(); }

void TeslaCoilWeapon::Serialize(engine::Archive& a) {
  a.Field("attackRadius", attackRadius);
  a.Field("countdown", countdown);
  a.Field("hitLayer", hitLayer);
}

void TeslaCoilWeapon::Awake() {
  // Inactive objects are included, so an axis that starts hidden is found. Its children are stored
  // in child order, which is the order Bolt shows them in.
  lightningAxis = Vorlo::TransformUtility::FindFirstChildWithName(&transform(), "lightningAxis", true);
  if (lightningAxis)
    for (engine::Transform* c : lightningAxis->children()) lightnings.push_back(c->gameObject());
  if (engine::Transform* t = Vorlo::TransformUtility::FindFirstChildWithName(&transform(), "hitEffect", true))
    hitEffect = t->gameObject()->GetComponent<engine::ParticleSystem>();
  // The first throw waits 1 to 1.5 countdowns: 1.5 to 2.25 s at the default of 1.5.
  timeToNextShoot = countdown * engine::Random::Range(1.0f, 1.5f);
  attackAudioSource = gameObject()->AddComponent<engine::AudioSource>();
  attackAudioSource->playOnAwake = false;
  attackAudioSource->SetClip(ShockClip());
}

int TeslaCoilWeapon::boltFrameShown() const {
  for (size_t i = 0; i < lightnings.size(); ++i)
    if (lightnings[i] && lightnings[i]->activeSelf()) return static_cast<int>(i);
  return -1;
}

void TeslaCoilWeapon::Update() {
  // The counter also runs while the coil is inactive, so the tenth-frame rhythm does not restart
  // on activation.
  ++frame;
  if (!isActive() || frame % 10 != 0) return;
  Body* body = LiveBody();
  // Leaves before the countdown is reduced, so the timer stands still while there is no figure.
  if (!body) return;
  // One pass stands for ten frames, so ten times the current frame time is taken off: 0.2 s at
  // 0.02 s a frame.
  timeToNextShoot -= 10 * engine::Time::deltaTime();
  if (timeToNextShoot > 0) return;
  if (IsBlockByWall()) {
    // A blocked coil draws a new wait of 1 to 1.5 countdowns, usually longer than the one after a
    // clear attempt.
    timeToNextShoot = countdown * engine::Random::Range(1.0f, 1.5f);
    return;
  }
  // Set before the distance test, so a figure out of reach also costs a full wait: 1.35 to 1.65 s
  // at the default countdown.
  timeToNextShoot = countdown * engine::Random::Range(0.9f, 1.1f);
  if (engine::Vec2::Distance(transform().position().xy(), body->centerOfGravity().xy()) > attackRadius) return;
  if (Vorlo::AudioSetting::isSoundOn() && attackAudioSource) attackAudioSource->Play();
  ++throws_;
  ShockTarget();
  StartRoutine(Bolt());
}

bool TeslaCoilWeapon::IsBlockByWall() {
  Body* body = LiveBody();
  if (!body) return false;
  const engine::Vec2 from = transform().position().xy();
  const engine::Vec2 to = (body->centerOfGravity().xy() - from).Normalized();
  std::vector<engine::RaycastHit2D> hits = engine::Physics2D::RaycastAll(from, to, attackRadius, hitLayer);
  // Only the first hit in the list decides, so a wall listed after another collider does not
  // block. The ray is cut at attackRadius, and no hit at all means a clear path.
  return !hits.empty() && hits.front().collider && hits.front().collider->gameObject()->CompareTag(TagManager::Wall);
}

void TeslaCoilWeapon::ShockTarget() {
  const float now = engine::Time::time();
  float& last = BeamClock::TeslaCoil();
  // Coils share this time: after a shock at 5.0 s, another coil's at 5.1 s is refused and one at
  // 5.25 s passes. The comparison is strict.
  if (!(now - last > kSharedSpacing)) return;
  // The turn is taken before the figure is looked up, so it is spent even when there is no centre
  // part to shock.
  last = now;
  ++shocks_;
  Body* body = LiveBody();
  if (!body) return;
  // A figure that lost its centre part takes no shock.
  if (BodyPart* centre = body->GetBodyPart(Body::centerPartName))
    if (centre->myParentManager) centre->myParentManager->HitByLightning(kForce, dameScore);
}

engine::Routine TeslaCoilWeapon::Bolt() {
  co_await engine::NextFrame{};
  Body* body = LiveBody();
  // A frame has passed since the throw, so the figure may be gone and its position is read afresh.
  if (!body || !lightningAxis) co_return;
  const engine::Vec2 target = body->centerOfGravity().xy();
  if (hitEffect) {
    hitEffect->transform().SetPosition(engine::Vec3(target, 0));
    hitEffect->Play();
  }
  const engine::Vec2 gap = target - lightningAxis->position().xy();
  lightningAxis->SetRotation(Vorlo::Supporter::ZRotate(gap, 0) + 90);
  // The length is scaled by 0.1 per unit of distance, so a figure 20 units away gives an x scale
  // of 2; the other axes stay at 1.
  lightningAxis->SetLocalScale({0.1f * gap.Length(), 1, 1});
  engine::GameObject* previous = nullptr;
  for (engine::GameObject* g : lightnings) {
    // Hides the last picture as the next appears, so the routine shows one at a time. Four
    // pictures at 0.05 s each make a bolt of about 0.2 s.
    if (previous) previous->SetActive(false);
    if (g) g->SetActive(true);
    previous = g;
    co_await engine::WaitForSeconds{kFrameSeconds};
  }
  // The loop leaves its final picture showing, so it is hidden here; with no pictures previous is
  // still null.
  if (previous) previous->SetActive(false);
}

WF_REGISTER_COMPONENT(TeslaCoilWeapon);

}  // namespace Wreckfall::Environment::Obstacles
