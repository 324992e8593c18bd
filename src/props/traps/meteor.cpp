/*
 * Turns a meteor's contact into a pooled explosion with optional sound, then deactivates the
 * meteor.
 */
#include "props/traps/meteor.h"

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "framework/audio_settings/audio_agent.h"
#include "props/prefabs_mgr.h"
#include "props/traps/simple_pool.h"

namespace Wreckfall::Environment::Obstacles {

// Pooled meteors are reused, so each activation must re-arm the explosion.
void Meteor::OnEnable() { onceTrigger = false; }

void Meteor::OnCollisionEnter2D(const engine::Collision2D&) {
  if (!onceTrigger) {
    if (engine::GameObject* blast = SimplePool::Spawn(MuroFramework::PrefabsMgr::GetPrefab(PrefabName::MeteorExplosion), transform().position(), 0))
      // The blast's own sound, only while the player has sounds on.
      if (auto* sound = blast->GetComponent<engine::AudioSource>()) Vorlo::AudioAgent::PlaySoundIfAllowed(sound);
    // Set even if no blast could be spawned; further contacts in this activation then only
    // deactivate the meteor.
    onceTrigger = true;
  }
  gameObject()->SetActive(false);
}

WF_REGISTER_COMPONENT(Meteor);

}  // namespace Wreckfall::Environment::Obstacles
