// The audio device: an SDL_mixer backend, or a silent one for headless runs and tests that keeps time
// but makes no sound. Installed by the app and the test fixture after the engine starts.
#pragma once

namespace engine {

// Installs the audio system into the running engine. silent = true (or a device that fails to open)
// selects the silent mixer. Call again after every Engine::Init.
void InstallAudio(bool silent);

namespace Audio {
bool installed();
bool silent();
// Stops every playing voice.
void StopAll();
// Device vibration: a no-op on desktop; counted so callers can be checked.
void Vibrate();
int vibrationCount();
// Voices started by sources since the process began (what was heard, or would have been with a device).
int voicesStarted();
}  // namespace Audio

}  // namespace engine
