/*
 * Requests the background sound on this component's own object, leaving it alone if it already
 * plays there.
 */
#include "audio/background_music.h"

#include "audio/audio_manager.h"
#include "audio/sound_names.h"
#include "engine/core/game_object.h"

namespace Wreckfall::Audio {

WF_REGISTER_COMPONENT(BackgroundMusic);

void BackgroundMusic::Start() { AudioManager::PlaySource(SoundNames::background(), gameObject(), false); }

}  // namespace Wreckfall::Audio
