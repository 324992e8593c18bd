/*
 * Runs a pane from intact to burst. Awake gathers the model and the shards and gives each shard a
 * random turn and size. A hard enough contact plays the sound, scores if a limb did it, sets
 * readyForBroke and starts Break, which waits, hides the model and throws the shards outwards. The
 * break clip is shared by all panes through a static cache.
 */
#include "props/explosives/glass.h"

#include "character/body_part.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/physics/collision2d.h"
#include "engine/physics/rigidbody2d.h"
#include "framework/audio_settings/audio_setting.h"
#include "run/game_config.h"

namespace Wreckfall::Environment::Obstacles {

// The reset hook is registered once, by initialising a static on the first call. It clears both
// the clip and the flag, so the next call after a process reset loads again. The separate flag
// also means that a load that yielded no clip isn't repeated for every pane.
const std::shared_ptr<const engine::AudioClip>& Glass::glassBreakAudioClip() {
  static std::shared_ptr<const engine::AudioClip> clip;
  static bool loaded = false;
  static const bool registered = (engine::ProcessState::RegisterReset([] {
                                    clip.reset();
                                    loaded = false;
                                  }),
                                  true);
  (void)registered;
  if (!loaded) {
    clip = engine::AudioClips::Load(kBreakSound);
    loaded = true;
  }
  return clip;
}

void Glass::Awake() {
  glassModel = gameObject()->FindChild("glassModel");
  if (engine::GameObject* shards = gameObject()->FindChild("ShardsOfGlass")) {
    for (engine::Transform* child : shards->transform().children()) {
      auto* rb = child->gameObject()->GetComponent<engine::Rigidbody2D>();
      // Only children with a rigid body count as shards, so Break can use each entry without a
      // null check.
      if (!rb) continue;
      shardsOfGlass.push_back(rb);
      // Every pane breaks a little differently.
      child->SetLocalRotation(static_cast<float>(engine::Random::Range(0, 360)));
      // The factor multiplies the authored scale: a shard of scale 2 ends between 1.6 and 2.6.
      float k = engine::Random::Range(0.8f, 1.3f);
      child->SetLocalScale(child->localScale() * k);
    }
  }
  glassBreakAudioSource = gameObject()->AddComponent<engine::AudioSource>();
  glassBreakAudioSource->playOnAwake = false;
  glassBreakAudioSource->SetClip(glassBreakAudioClip());
}

void Glass::OnCollisionEnter2D(const engine::Collision2D& collision) {
  if (readyForBroke || !collision.gameObject) return;
  engine::GameObject* other = collision.gameObject;
  if (!other->CompareTag(TagManager::BodyPart) && !other->CompareTag(TagManager::PushablePart)) return;
  // The comparison is strict: a relative speed of exactly 15 leaves the pane whole.
  if (!(collision.relativeVelocity.Length() > endurance)) return;
  if (Vorlo::AudioSetting::isSoundOn() && glassBreakAudioSource) glassBreakAudioSource->Play();
  if (auto* part = other->GetComponent<Character::BodyModule::BodyPart>()) part->AddDameFromProps(dameScore);
  // Set before the delay starts, so contacts during the 0.13 s can't score again or start a second
  // break.
  readyForBroke = true;
  StartRoutine(Break());
}

engine::Routine Glass::Break() {
  co_await engine::WaitForSeconds{kBreakDelay};
  // Without a model the pane's own position serves as the centre.
  engine::Vec2 centre = glassModel ? glassModel->transform().position().xy() : transform().position().xy();
  if (glassModel) glassModel->SetActive(false);
  for (engine::Rigidbody2D* rb : shardsOfGlass) {
    rb->gameObject()->SetActive(true);
    engine::Vec2 out = (rb->transform().position().xy() - centre).Normalized();
    // The direction has unit length, so shards near and far leave equally fast: one offset by (3,
    // 4) from the centre gets velocity (6, 8).
    rb->SetVelocity(out * explodeForce);
    // The random factor's sign picks the direction of spin, up to 100 either way.
    rb->SetAngularVelocity(explodeAngularForce * engine::Random::Range(-1.0f, 1.0f));
  }
  // The pane is spent; its object and shards stay.
  engine::Destroy(this);
}

WF_REGISTER_COMPONENT(Glass);

}  // namespace Wreckfall::Environment::Obstacles
