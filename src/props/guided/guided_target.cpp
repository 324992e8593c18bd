/*
 * Gathers the stateless helpers of the props that go after the ragdoll: finding the body, aiming,
 * turning, pushing and showing a blast. The body is looked up through the current vehicle on each
 * call, so callers need not keep a pointer to it.
 */
#include "props/guided/guided_target.h"

#include "audio/audio_manager.h"
#include "audio/sound_names.h"
#include "camera/dismounting_camera.h"
#include "character/body.h"
#include "character/body_part.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider2d.h"
#include "framework/utilities/supporter.h"
#include "run/vehicle.h"
#include "run/vehicle_manager.h"

namespace Wreckfall::Environment::Obstacles::Guided {

Character::BodyModule::Body* CurrentBody() {
  Character::Vehicle* v = Character::VehicleManager::currentVechicle();
  return v ? v->body().get() : nullptr;
}

// On false, out is left untouched, so callers must test the result before using it.
bool AimPoint(engine::Vec2& out) {
  Character::BodyModule::Body* body = CurrentBody();
  if (!body) return false;
  out = body->centerOfGravity().xy();
  return true;
}

Character::BodyModule::BodyPart* PartOf(engine::Collider2D* collider) {
  return collider ? collider->gameObject()->GetComponent<Character::BodyModule::BodyPart>() : nullptr;
}

// Turns the short way round: from 350 to 10 with t 0.15 the difference is 20, giving 353. Clamping
// t prevents overshooting the target.
float TurnAngle(float current, float target, float t) {
  return current + engine::Mathf::DeltaAngle(current, target) * engine::Mathf::Clamp01(t);
}

// For a target straight to the right the up axis needs -90, so the result is -180, which points
// the negative right axis there.
float NoseFirstAngle(engine::Vec2 direction, float fallback) {
  // ZRotate points the up axis; a quarter turn less points the negative right axis there.
  return Vorlo::Supporter::ZRotate(direction, fallback + 90) - 90;
}

// Only the direction depends on the distance vector; near and far parts get the same impulse.
void PushPart(Character::BodyModule::BodyPart& part, engine::Vec2 from, float impulse) {
  engine::Vec2 d = (part.transform().position().xy() - from).Normalized();
  part.AddForce(d * impulse, engine::ForceMode2D::Impulse);
}

void PlayBlastFeedback(engine::GameObject* parent) {
  Audio::AudioManager::PlaySource(Audio::SoundNames::explosion(), parent, true);
  // The same short shake as the explosives' blasts.
  if (auto* cam = Cinematography::DismountingCamera::instance()) cam->Shake(0.25f, 0.18f);
}

void ShowEffectAt(engine::GameObject* effect, engine::Vec2 at) {
  if (!effect) return;
  // Switching off first gives an effect that is already active a fresh start, and moving it while
  // it is off keeps it from showing at the old place.
  effect->SetActive(false);
  effect->transform().SetPosition(at);
  effect->SetActive(true);
}

}  // namespace Wreckfall::Environment::Obstacles::Guided
