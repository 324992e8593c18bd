// The player's three audio switches (sound effects, music, vibration), on by default and kept as the
// setting keys "sound", "music" and "vibration". While audio is held (a full-screen ad is up) every switch
// reads off, whatever is stored. Every change is announced on "AudioSettingNotificationChannel" as
// "AudioSettingChanged <sound> <music> <vibration>" ("True"/"False") and then applied to the sources of the
// game's audio player.
#pragma once
#include <functional>
#include <string_view>

#include "framework/audio_settings/audio_type.h"
#include "framework/messaging/message_queue.h"

namespace Vorlo {

class AudioSetting {
 public:
  static constexpr std::string_view kNotificationChannel = "AudioSettingNotificationChannel";

  // The effective sound switch as of start-up or the last ToggleSound (a hold since then is not seen).
  // Props that drive their own sources read it before playing.
  static bool isSoundOn();

  static bool IsSoundOn();
  static bool IsMusicOn();
  static bool IsVibrationOn();
  static bool IsAudioTypeOn(AudioType type);

  // Each flips the stored switch (a hold is not taken into account), notifies, and returns the new
  // effective switch.
  static bool ToggleSound();
  static bool ToggleMusic();
  static bool ToggleVibration();

  // Silences everything until released; neither changes the stored switches.
  static void HoldAudio();
  static void ReleaseAudio();

  // Subscribes the receiver to the channel; with alsoCallNow it first hears an empty message at once.
  static void CallMeWhenAudioSettingChanges(IMessageReceiver* receiver, bool alsoCallNow);
  static void NotifySubscribers();
  static void SetStartStatusSound();

  // How the switches reach the sources already made: the game's audio player installs it.
  static void SetAudioRefresher(std::function<void()> refresher);
};

}  // namespace Vorlo
