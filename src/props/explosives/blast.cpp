/*
 * Shared blast code for the explosives: callers ask for the effect and for the pushes separately,
 * so a crate can show a blast that throws nothing. The pushes that search use a circle query on a
 * layer mask, then send what they find along the normalised line from the blast point. Distance
 * decides only whether something is hit, not how hard: the impulse has no falloff inside the
 * radius. Nothing here is kept between calls.
 */
#include "props/explosives/blast.h"

#include "audio/audio_manager.h"
#include "audio/sound_names.h"
#include "audio/sound_profiles.h"
#include "camera/dismounting_camera.h"
#include "character/body_part.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/particle_system.h"
#include "run/game_config.h"

namespace Wreckfall::Environment::Obstacles::Blast {
namespace {
using Character::BodyModule::BodyPart;

// A short, sharp shake: enough to feel the blast without losing sight of the body.
constexpr float kShakeSeconds = 0.25f;
constexpr float kShakeStrength = 0.18f;
}  // namespace

float BodyPartForce() { return static_cast<float>(GameConfig::FORCE_TNT); }
// A piece gets a seventh of a limb's impulse: a FORCE_TNT of 700 would give 700 to a limb and 100
// to a piece.
float VehiclePieceForce() { return static_cast<float>(GameConfig::FORCE_TNT) / 7.0f; }

void Preload() { Audio::SoundProfiles::GetAudioClip(Audio::SoundNames::explosion()); }

// A missing effect or camera drops only its own part; the sound is requested either way.
void Show(engine::ParticleSystem* effect, engine::GameObject* at) {
  if (effect) effect->Play();
  Audio::AudioManager::PlaySource(Audio::SoundNames::explosion(), at, false);
  if (auto* cam = Cinematography::DismountingCamera::instance()) cam->Shake(kShakeSeconds, kShakeStrength);
}

// A null collider counts as no body part, so a query result can be passed in unchecked.
bool PushBodyPart(engine::Collider2D* collider, engine::Vec2 from, float force) {
  auto* part = collider ? collider->gameObject()->GetComponent<BodyPart>() : nullptr;
  if (!part) return false;
  engine::Vec2 dir = (part->transform().position().xy() - from).Normalized();
  part->AddForce(dir * force, engine::ForceMode2D::Impulse);
  return true;
}

// However many limbs lie in the circle, at most one is thrown, because this query returns a single
// collider.
void PushOneBodyPartWithin(engine::Vec2 from, float radius, int bodyPartLayer) {
  PushBodyPart(engine::Physics2D::OverlapCircle(from, radius, bodyPartLayer), from, BodyPartForce());
}

void PushVehiclePiecesWithin(engine::Vec2 from, float radius, int vehicleLayer) {
  for (engine::Collider2D* c : engine::Physics2D::OverlapCircleAll(from, radius, vehicleLayer)) {
    auto* rb = c->gameObject()->GetComponent<engine::Rigidbody2D>();
    if (!rb) continue;
    engine::Vec2 dir = (c->transform().position().xy() - from).Normalized();
    rb->AddForce(dir * VehiclePieceForce(), engine::ForceMode2D::Impulse);
  }
}

}  // namespace Wreckfall::Environment::Obstacles::Blast
