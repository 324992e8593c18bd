/*
 * Asks the audio agent to play the object's source whenever the component is enabled; an object
 * without a source stays silent.
 */
#include "props/guided/play_sound_on_show.h"

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "framework/audio_settings/audio_agent.h"

namespace Wreckfall::Environment::Obstacles {

void PlaySoundOnShow::OnEnable() {
  if (auto* source = gameObject()->GetComponent<engine::AudioSource>()) Vorlo::AudioAgent::PlaySoundIfAllowed(source);
}

WF_REGISTER_COMPONENT(PlaySoundOnShow);

}  // namespace Wreckfall::Environment::Obstacles
