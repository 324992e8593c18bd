/*
 * Plays the saw_rotating sound from Start, handing over the saw's own object; nothing here runs
 * per frame.
 */
#include "props/traps/saw.h"

#include "audio/audio_manager.h"
#include "audio/sound_names.h"
#include "engine/core/game_object.h"

namespace Wreckfall::Environment::Obstacles {

void Saw::Start() { Audio::AudioManager::PlaySource(Audio::SoundNames::saw_rotating(), gameObject(), false); }

WF_REGISTER_COMPONENT(Saw);

}  // namespace Wreckfall::Environment::Obstacles
