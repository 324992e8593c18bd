/*
 * Owns the one mixer that sounds are played through and ties it to the engine's frames and
 * shutdown. InstallAudio picks the device or the silent mixer, while CurrentMixer makes a silent
 * one on demand, so callers get a mixer even before installation.
 */
#include "engine/audio/audio.h"

#include "engine/core/component_contract.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/mixer.h"
#include "engine/core/game_object.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/templates.h"

namespace engine {

// Registered here, in the file InstallAudio lives in, so a static link keeps them.
WF_REGISTER_COMPONENT(AudioSource);
WF_COMPONENT_RESOURCE(AudioSource, clip, Sound);
WF_REGISTER_COMPONENT(AudioListener);

namespace {

struct AudioState {
  std::unique_ptr<Mixer> mixer;
  bool installed = false;
  int vibrations = 0;
};
AudioState& State() {
  static AudioState s;
  return s;
}

// Voices are stopped and cached clips dropped while the mixer still exists, since both depend on
// it.
void CloseMixer() {
  auto& s = State();
  if (!s.mixer) return;
  s.mixer->StopAll();
  AudioClips::ClearCache();  // their samples belong to this device
  s.mixer.reset();
}

class AudioSystem final : public System {
 public:
  void OnFrameBegin() override {
    if (State().mixer) State().mixer->Update();
  }
  void OnShutdown() override {
    CloseMixer();
    State().installed = false;
    State().vibrations = 0;
    AudioListener::SetVolume(1);
  }
};
AudioSystem g_system;

}  // namespace

void StopAllSources();

Mixer& CurrentMixer() {
  auto& s = State();
  if (!s.mixer) s.mixer = MakeSilentMixer();
  return *s.mixer;
}

void InstallAudio(bool silent) {
  if (!wf_registered_AudioSource || !wf_registered_AudioListener) Log::Warning("Audio components are not registered");
  auto& s = State();
  // A mixer of the wanted kind is kept along with its clips. If the device failed to open earlier,
  // the silent stand-by differs from the request, so the device is tried again.
  if (!s.mixer || s.mixer->silent() != silent) {
    CloseMixer();
    if (!silent) s.mixer = MakeSdlMixer();
    if (!s.mixer) s.mixer = MakeSilentMixer();
  }
  s.installed = true;
  Engine::Get().AddSystem(&g_system);
}

bool Audio::installed() { return State().installed; }
bool Audio::silent() { return CurrentMixer().silent(); }
// Sources go first so that they forget their voices and stop reporting playing; the mixer then
// ends one-shots, which no source keeps track of.
void Audio::StopAll() {
  StopAllSources();
  CurrentMixer().StopAll();
}
void Audio::Vibrate() { ++State().vibrations; }
int Audio::vibrationCount() { return State().vibrations; }

}  // namespace engine
