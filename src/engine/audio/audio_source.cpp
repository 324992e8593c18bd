/*
 * Plays clips for scene objects, keeping the playing state on the engine's clock instead of asking
 * the mixer. Play and Stop keep three things in step: the mixer voice, the playing flag and a
 * shared list of playing sources, which lets all of them be stopped at once. Volume and mute
 * changes are passed on to a voice that is already sounding.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/mixer.h"
#include "engine/core/archive.h"
#include "engine/core/engine.h"
#include "engine/core/time.h"

namespace engine {

namespace {
std::vector<AudioSource*>& Playing() {
  static std::vector<AudioSource*> v;
  return v;
}
float g_masterVolume = 1;
double Now() { return Time::realtimeSinceStartup(); }
int g_voicesStarted = 0;
int StartVoice(const AudioClip& clip, float volume, bool loop) {
  ++g_voicesStarted;
  return CurrentMixer().Start(clip, volume, loop);
}
}  // namespace

int Audio::voicesStarted() { return g_voicesStarted; }

void StopAllSources() {
  // Walks a copy, because Stop erases the source from the list being read.
  for (AudioSource* s : std::vector<AudioSource*>(Playing())) s->Stop();
}

// Without this the shared list would keep a dangling pointer.
AudioSource::~AudioSource() { std::erase(Playing(), this); }

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
  Stop();
  clip_ = std::move(clip);
  clipPath_ = clip_ ? clip_->path() : std::string();
}

void AudioSource::SetClipPath(const std::string& resourcePath) {
  if (resourcePath.empty()) {
    SetClip(nullptr);
    return;
  }
  SetClip(AudioClips::Load(resourcePath));
  clipPath_ = resourcePath;  // kept even when missing, so a clone names the same file
}

void AudioSource::SetMute(bool m) {
  mute_ = m;
  ApplyVolume();
}
void AudioSource::SetVolume(float v) {
  volume = std::clamp(v, 0.0f, 1.0f);
  ApplyVolume();
}
// A voice of 0 means none is held. Muting sends 0 to the mixer but leaves volume untouched, so
// unmuting restores it.
void AudioSource::ApplyVolume() {
  if (voice_) CurrentMixer().SetVolume(voice_, mute_ ? 0 : volume);
}

// Stopping first keeps the source from being listed twice. The playing state is set even when no
// voice was started, so a sound begun in an unseen frame still runs its length by the clock.
void AudioSource::Play() {
  Stop();
  if (!clip_ || !isActiveAndEnabled()) return;
  // A frame simulated unseen is not heard either; a loop goes on sounding after it.
  if (loop || Engine::Get().frameSeen()) voice_ = StartVoice(*clip_, mute_ ? 0 : volume, loop);
  playing_ = true;
  startedAt_ = Now();
  ++playCount_;
  Playing().push_back(this);
}

void AudioSource::Stop() {
  if (voice_) CurrentMixer().Stop(voice_);
  voice_ = 0;
  if (playing_) std::erase(Playing(), this);
  playing_ = false;
}

// The voice number is not kept, so Stop, mute and later volume changes on this source do not reach
// the sound.
void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
  if (!clip || mute_ || !isActiveAndEnabled() || !Engine::Get().frameSeen()) return;
  StartVoice(*clip, volume * volumeScale, false);
}

bool AudioSource::isPlaying() const {
  if (!playing_ || !clip_) return false;
  // A loop plays until stopped, provided its clip has a length; that check also keeps time() from
  // dividing by zero. A single play ends by the clock, with a tiny margin for rounding.
  return loop ? clip_->length() > 0 : Now() - startedAt_ < clip_->length() - 1e-9;
}

float AudioSource::time() const {
  if (!isPlaying()) return 0;
  double t = Now() - startedAt_;
  // Five seconds into a looping two-second clip gives 1.
  return static_cast<float>(loop ? std::fmod(t, static_cast<double>(clip_->length())) : t);
}

void AudioSource::Serialize(Archive& a) {
  std::string path = clipPath_;
  a.Field("clip", path);
  // Reading back the same path leaves the clip and its sound alone, since SetClipPath would stop
  // them.
  if (a.reading() && path != clipPath_) SetClipPath(path);
  a.Field("volume", volume);
  a.Field("loop", loop);
  bool m = mute_;
  a.Field("mute", m);
  mute_ = m;
  a.Field("playOnAwake", playOnAwake);
  a.Field("spatialBlend", spatialBlend);
  a.Field("pitch", pitch);
}

void AudioSource::OnEnable() {
  // An already playing source is not restarted from the beginning.
  if (playOnAwake && !playing_) Play();
}
void AudioSource::OnDisable() { Stop(); }

float AudioListener::volume() { return g_masterVolume; }
void AudioListener::SetVolume(float v) {
  g_masterVolume = std::clamp(v, 0.0f, 1.0f);
  CurrentMixer().SetMasterVolume(g_masterVolume);
}

}  // namespace engine
