// The four kits' firing. Blasts reuse the explosives' effect and push rules; the sounds are the kits' own.
#include "audio/audio_manager.h"
#include "audio/sound_names.h"
#include "character/kits/back_ball.h"
#include "character/kits/back_bomb.h"
#include "character/kits/back_missile.h"
#include "character/kits/pinwheel.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/tween.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "framework/scheduler/l_watcher.h"
#include "framework/settings/contemplator.h"
#include "ui/accessibility_switches.h"

namespace Wreckfall::Character {
namespace {

// Null when the template lacks the child; callers test for it before use.
engine::Transform* Child(engine::GameObject* root, const char* name) {
  engine::GameObject* g = root->FindChild(name, true);
  return g ? &g->transform() : nullptr;
}
engine::ParticleSystem* Effect(engine::GameObject* root, const char* name) {
  engine::GameObject* g = root->FindChild(name, true);
  return g ? g->GetComponent<engine::ParticleSystem>() : nullptr;
}

// The weak handle covers a kit destroyed before the delay ends, as happens when LoadKit replaces
// it.
void RemoveLater(engine::GameObject* kit, float seconds) {
  engine::Weak<engine::GameObject> g = kit;
  Vorlo::LWatcher::Schedule([g] {
    if (engine::GameObject* o = g.get()) engine::Destroy(o);
  }, seconds);
}

}  // namespace

// An impulse on the attached part along the line from the kit to the part.
static void PushPartAway(engine::Transform& kit, engine::Rigidbody2D* part, engine::Transform* partTransform,
                         float impulse) {
  // Both are null until the kit has been attached; a blast then still shows and sounds, but pushes
  // nothing.
  if (!part || !partTransform) return;
  // Normalising makes the push independent of the distance. With the kit at (0, 0) and the part at
  // (3, 4), the direction is (0.6, 0.8), and the bomb's 2000 becomes an impulse of (1200, 1600).
  engine::Vec2 dir = (partTransform->position().xy() - kit.position().xy()).Normalized();
  part->AddForce(dir * impulse, engine::ForceMode2D::Impulse);
}

void BackBomb::Awake() {
  ps = Effect(gameObject(), "Explosion");
  bomb = Child(gameObject(), "bomb");
}

void BackBomb::UseKit() {
  // The base call only sets the used flag. Nothing here refuses a second firing, so callers ask
  // IsKitUsable() first.
  Kit::UseKit();
  if (engine::ParticleSystem* p = ps.get()) p->Play();
  PushPartAway(transform(), attachedRigidbody2D, attachedTransform, kImpulse);
  Vorlo::Contemplator::I("Sending force to", attachedGameObject() ? attachedGameObject()->name() : std::string("nothing"));
  // Scaling to zero hides the bomb at once, while the kit object lives on so that the effect has
  // time to show.
  if (bomb) bomb->SetLocalScale({0, 0, 0});
  Audio::AudioManager::PlaySource(Audio::SoundNames::long_explosion(), gameObject(), false);
  RemoveLater(gameObject(), kRemoveAfter);
}

void BackMissile::Awake() {
  fireEmissionModule = Effect(gameObject(), "fire");
  // Emission starts off, and FixedUpdate reads that as the sign that the flight has not begun.
  if (engine::ParticleSystem* fire = fireEmissionModule.get()) fire->emissionEnabled = false;
  explosionPS = Effect(gameObject(), "Explosion");
  missile = Child(gameObject(), "missile");
}

// Only starts the sound and the flight clock; the lift and the blast happen in FixedUpdate.
void BackMissile::UseKit() {
  Kit::UseKit();
  Audio::AudioManager::PlaySource(Audio::SoundNames::timebomb(), gameObject(), false);
  flyingTime += kFlightSeconds;
}

void BackMissile::FixedUpdate() {
  if (flyingTime <= 0) return;
  engine::ParticleSystem* fire = fireEmissionModule.get();
  // The emission flag doubles as a marker, so Play() runs on the first step of the flight and is
  // not repeated on later ones.
  if (fire && !fire->emissionEnabled) {
    fire->emissionEnabled = true;
    fire->Play();
  }
  const float step = engine::Time::fixedDeltaTime();
  // Moves the part straight up from its present position, whatever way it is turned. A step of
  // 0.02 s gives 25 * 0.02 = 0.5 units.
  if (attachedRigidbody2D && attachedTransform)
    attachedRigidbody2D->MovePosition(attachedTransform->position().xy() + engine::Vec2{0, 1} * speed * step);
  flyingTime -= step;
  // After the blast the clock is negative, so the check at the top keeps the remaining steps idle
  // until the kit is removed.
  if (flyingTime >= 0) return;
  if (fire) fire->emissionEnabled = false;
  if (missile) missile->SetLocalScale({0, 0, 0});
  PushPartAway(transform(), attachedRigidbody2D, attachedTransform, kBlastImpulse);
  if (engine::ParticleSystem* p = explosionPS.get()) p->Play();
  Audio::AudioManager::PlaySource(Audio::SoundNames::long_explosion(), gameObject(), false);
  RemoveLater(gameObject(), kRemoveAfter);
}

void Pinwheel::Awake() {
  blade = Child(gameObject(), "Blade");
  if (blade) bladeSR = blade->gameObject()->GetComponent<engine::SpriteRenderer>();
}

void Pinwheel::UseKit() {
  Kit::UseKit();
  spinningTime += kSpinSeconds;
  Audio::AudioManager::PlaySource("helicopter", gameObject(), false);
}

void Pinwheel::FixedUpdate() {
  if (spinningTime <= 0) return;
  const float step = engine::Time::fixedDeltaTime();
  // The blade flips every step; with fewer flashes asked for, no faster than the slowest flicker.
  bladeClock += step;
  if (engine::SpriteRenderer* sr = bladeSR.get(); sr && bladeClock >= UI::AccessibilitySwitches::FlickerTime(0)) {
    sr->flipX = !sr->flipX;
    bladeClock = 0;
  }
  // Scaling by the step makes the impulses add up to a steady force at any step length: at 0.02 s
  // each is 2000 * 0.02 = 40.
  if (attachedRigidbody2D) attachedRigidbody2D->AddForce(engine::Vec2{0, 1} * f * step, engine::ForceMode2D::Impulse);
  spinningTime -= step;
  if (spinningTime >= 0) return;
  // The kit can be replaced during the 0.25 s shrink, so the callback holds it weakly.
  engine::Weak<engine::GameObject> g = gameObject();
  engine::Tweens::Scale(transform(), 0.0f, 0.25f).OnComplete([g] {
    if (engine::GameObject* o = g.get()) engine::Destroy(o);
  });
}

WF_REGISTER_COMPONENT(BackBall);
WF_REGISTER_COMPONENT(BackBomb);
WF_REGISTER_COMPONENT(BackMissile);
WF_REGISTER_COMPONENT(Pinwheel);

}  // namespace Wreckfall::Character
