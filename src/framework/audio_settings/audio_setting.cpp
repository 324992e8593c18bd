/*
 * Combines two inputs on each read: the switches stored in GameSettingManager and a hold flag kept
 * in process state. First use goes through Ready, which declares the keys and takes the first
 * snapshot of the sound switch. Toggles write the store, holds write the flag, and both then call
 * NotifySubscribers, which pushes the message first and runs the refresher after it.
 */
#include "framework/audio_settings/audio_setting.h"

#include "engine/core/engine.h"
#include "framework/settings/game_setting_manager.h"

namespace Vorlo {
namespace {

constexpr std::string_view kMusic = "music";
constexpr std::string_view kSound = "sound";
constexpr std::string_view kVibration = "vibration";

struct State {
  bool initialized = false;
  bool audioHeld = false;
  bool isSoundOn = true;
};
State& S() {
  static State s;
  return s;
}
// A reset also clears initialized, so the next Ready declares the keys again.
[[maybe_unused]] const bool kResetRegistered = (engine::ProcessState::RegisterReset([] { S() = State{}; }), true);

// Wiring, not state: it outlives process resets.
std::function<void()>& Refresher() {
  static std::function<void()> refresher;
  return refresher;
}

State& Ready() {
  State& s = S();
  if (!s.initialized) {
    // Set before the calls below: SetStartStatusSound comes back into Ready, which would recurse
    // without end if the flag were still false.
    s.initialized = true;
    for (std::string_view key : {kMusic, kSound, kVibration}) GameSettingManager::DeclareSettingKey(key, true);
    AudioSetting::SetStartStatusSound();
  }
  return s;
}

bool Stored(std::string_view key) {
  Ready();
  // The settings store forgets declarations on a process reset; keep the switch readable regardless.
  if (!GameSettingManager::DoesSettingKeyExist(key)) GameSettingManager::DeclareSettingKey(key, true);
  return GameSettingManager::GetSettingKeyInBool(key, true);
}

// With sound stored as true and audio held this gives false, yet Flip works on Stored, so a toggle
// during the hold still turns the stored true into false.
bool Effective(std::string_view key) { return !Ready().audioHeld && Stored(key); }

void Flip(std::string_view key) { GameSettingManager::SetSettingValueInBool(key, !Stored(key)); }

const char* Word(bool on) { return on ? "True" : "False"; }

}  // namespace

bool AudioSetting::isSoundOn() { return Ready().isSoundOn; }

bool AudioSetting::IsSoundOn() { return Effective(kSound); }
bool AudioSetting::IsMusicOn() { return Effective(kMusic); }
bool AudioSetting::IsVibrationOn() { return Effective(kVibration); }

bool AudioSetting::IsAudioTypeOn(AudioType type) {
  switch (type) {
    case AudioType::MUSIC: return IsMusicOn();
    case AudioType::SOUND: return IsSoundOn();
    case AudioType::VIBRATION: return IsVibrationOn();
  }
  return false;
}

bool AudioSetting::ToggleSound() {
  Flip(kSound);
  NotifySubscribers();
  SetStartStatusSound();
  return Ready().isSoundOn;
}

bool AudioSetting::ToggleMusic() {
  Flip(kMusic);
  NotifySubscribers();
  return IsMusicOn();
}

bool AudioSetting::ToggleVibration() {
  Flip(kVibration);
  NotifySubscribers();
  return IsVibrationOn();
}

void AudioSetting::HoldAudio() {
  Ready().audioHeld = true;
  NotifySubscribers();
}

void AudioSetting::ReleaseAudio() {
  // The hold is a flag, not a count: one release ends it however many HoldAudio calls came before.
  Ready().audioHeld = false;
  NotifySubscribers();
}

void AudioSetting::CallMeWhenAudioSettingChanges(IMessageReceiver* receiver, bool alsoCallNow) {
  if (!receiver) return;
  // This first message has no text, so a receiver must read the switches themselves, not parse
  // what arrives.
  if (alsoCallNow) receiver->MessageArrives("", "");
  MessageQueue::Subscribe(kNotificationChannel, receiver);
}

void AudioSetting::NotifySubscribers() {
  std::string message = std::string("AudioSettingChanged ") + Word(IsSoundOn()) + " " + Word(IsMusicOn()) + " " +
                        Word(IsVibrationOn());
  MessageQueue::PushMessage(kNotificationChannel, message);
  if (Refresher()) Refresher()();
}

void AudioSetting::SetStartStatusSound() { Ready().isSoundOn = IsSoundOn(); }

void AudioSetting::SetAudioRefresher(std::function<void()> refresher) { Refresher() = std::move(refresher); }

}  // namespace Vorlo
