#include "engine/audio/audio.h"

#include <SDL.h>

#include <atomic>
#include <memory>
#include <string>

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

// The device is opened on a thread of its own while the first scene is built (opening it, and loading
// the mixer library, takes a good part of a launch); the first use of the mixer waits for it.
struct Opening {
  SDL_Thread* thread = nullptr;
  std::atomic<bool> done{false};
  std::unique_ptr<Mixer> mixer;  // written by the opener, read once it is joined
  std::string error;
};

struct AudioState {
  std::unique_ptr<Mixer> mixer;
  std::unique_ptr<Opening> opening;
  bool installed = false;
  int vibrations = 0;
};
AudioState& State() {
  static AudioState s;
  return s;
}

void WarnNoDevice(const std::string& error) {
  Log::Warning("Audio device unavailable (" + error + "); playing silently");
}

// Takes the opened device (or the silent mixer when it failed), waiting for the opener if needed.
void JoinOpening() {
  auto& s = State();
  if (!s.opening) return;
  std::unique_ptr<Opening> o = std::move(s.opening);
  SDL_WaitThread(o->thread, nullptr);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);  // the hold taken for the opener; an opened mixer keeps its own
  s.mixer = std::move(o->mixer);
  if (!s.mixer) {
    WarnNoDevice(o->error);
    s.mixer = MakeSilentMixer();
  }
}

void OpenDevice() {
  auto& s = State();
  auto o = std::make_unique<Opening>();
  // Started here, so the opener only opens the device: SDL's subsystems are started and stopped on this thread.
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    WarnNoDevice(SDL_GetError());
    return;
  }
  o->thread = SDL_CreateThread(
      [](void* data) {
        auto* o = static_cast<Opening*>(data);
        o->mixer = MakeSdlMixer(o->error);
        o->done = true;
        return 0;
      },
      "audio opener", o.get());
  if (o->thread) {
    s.opening = std::move(o);
    return;
  }
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  std::string error;  // no thread: opened here
  s.mixer = MakeSdlMixer(error);
  if (!s.mixer) WarnNoDevice(error);
}

void CloseMixer() {
  auto& s = State();
  JoinOpening();
  if (!s.mixer) return;
  s.mixer->StopAll();
  AudioClips::ClearCache();  // their samples belong to this device
  s.mixer.reset();
}

class AudioSystem final : public System {
 public:
  void OnFrameBegin() override {
    if (State().opening && State().opening->done) JoinOpening();  // never waits here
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
  JoinOpening();
  if (!s.mixer) s.mixer = MakeSilentMixer();
  return *s.mixer;
}

void InstallAudio(bool silent) {
  if (!wf_registered_AudioSource || !wf_registered_AudioListener) Log::Warning("Audio components are not registered");
  auto& s = State();
  JoinOpening();
  if (!s.mixer || s.mixer->silent() != silent) {
    CloseMixer();
    if (!silent) OpenDevice();
    if (!s.mixer && !s.opening) s.mixer = MakeSilentMixer();
  }
  s.installed = true;
  Engine::Get().AddSystem(&g_system);
}

bool Audio::installed() { return State().installed; }
bool Audio::silent() { return CurrentMixer().silent(); }
void Audio::StopAll() {
  StopAllSources();
  CurrentMixer().StopAll();
}
void Audio::Vibrate() { ++State().vibrations; }
int Audio::vibrationCount() { return State().vibrations; }

}  // namespace engine
