// A sound player on a scene object. Play position is measured on the engine clock (virtual in headless
// runs), unaffected by the time scale, so a silent mixer reports playing and stopping exactly as an
// audible one would. A source without a clip (or whose file is missing) plays nothing and never
// reports playing.
#pragma once
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/templates.h"

namespace engine {

class AudioClip;

class AudioSource : public Component {
 public:
  WF_COMPONENT_NAME(AudioSource)
  ~AudioSource() override;

  // Serialised fields.
  float volume = 1;        // 0..1
  bool loop = false;
  bool playOnAwake = true;
  float spatialBlend = 0;  // kept for content; the 2D game plays every source flat
  float pitch = 1;         // kept for content; playback is at the clip's own rate

  const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
  // Changing the clip stops the source.
  void SetClip(std::shared_ptr<const AudioClip> clip);
  // Loads the clip by resource path (empty clears it); a missing file leaves no clip.
  void SetClipPath(const std::string& resourcePath);
  const std::string& clipPath() const { return clipPath_; }

  bool mute() const { return mute_; }
  void SetMute(bool m);
  void SetVolume(float v);

  // Starts from the beginning (restarts if playing).
  void Play();
  void Stop();
  // Plays the clip once on top of the source's own sound (not reported by isPlaying).
  void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1);
  bool isPlaying() const;
  // Seconds into the clip (wraps when looping); 0 when stopped.
  float time() const;
  int playCount() const { return playCount_; }

  void Serialize(Archive& a) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void ApplyVolume();
  std::shared_ptr<const AudioClip> clip_;
  std::string clipPath_;
  bool mute_ = false;
  bool playing_ = false;
  double startedAt_ = 0;
  int voice_ = 0;
  int playCount_ = 0;
};

// Marks the object that hears the scene; with a flat 2D mix it only carries the master volume.
class AudioListener : public Component {
 public:
  WF_COMPONENT_NAME(AudioListener)
  static float volume();
  static void SetVolume(float v);
};

}  // namespace engine
