// A shareable clip of a run's crash: attached to a running PlayingScene, it takes the world drawn offscreen
// at the clip's width 30 times a second of the clock it is given, from the push until the run ends (at most
// maxSeconds: of a longer run the push and what follows it are kept, the rest is cut), and codes each frame into an animated GIF (or WebP) as it goes. Headless runs draw it just
// the same.
//
//   Clips::ClipCapture clip;                    // before the push (a replay: as its playback starts)
//   clip.OnFrame(engine::Time::unscaledTime()); // after each drawn frame, on the player's clock
//   clip.Finish(Clips::NewClipPath(Clips::DefaultClipFolder(), std::time(nullptr)), &error);
//
// The clock decides how slow motion plays: unscaled time (what the player watched) keeps it slow, as the
// game's clips do; scaled time (the physics' own) would play it at the speed of the rest.
#pragma once
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>

#include "clips/clip_settings.h"

namespace engine {
class AnimationEncoder;
}

namespace Wreckfall::Clips {

class ClipCapture {
 public:
  explicit ClipCapture(ClipSettings settings = {});
  ~ClipCapture();
  ClipCapture(const ClipCapture&) = delete;
  ClipCapture& operator=(const ClipCapture&) = delete;

  // Starts at the first frame of a pushed run that has not ended, stops at its end (the results) or at the
  // length cap; in between every frame due by gameTime is taken (one picture fills several frames when the
  // caller runs slower than the clip). A home demonstration is never recorded.
  void OnFrame(double gameTime);

  bool recording() const { return state_ == State::Recording; }
  // No more frames will be taken: the run ended, the cap was reached, the clip was finished or failed.
  bool complete() const { return state_ == State::Complete; }
  int frames() const { return frames_; }
  double seconds() const { return static_cast<double>(frames_) / settings_.framesPerSecond; }
  int width() const { return width_; }
  int height() const { return height_; }
  // The frames' display time in centiseconds (GIF's unit): 3, 3, 4, … so that 30 frames last one second.
  int DelayOfFrame(int index) const;

  // Ends the clip and writes it to file, making its folders. False with the reason (and nothing left under
  // that name): no frame was taken, the picture could not be drawn, the disk is full, …. A finished clip
  // may be written again, to another file.
  bool Finish(const std::filesystem::path& file, std::string* error);
  // The coded file so far.
  size_t byteSize() const;

 private:
  enum class State { Waiting, Recording, Complete };
  void Stop(const std::string& failure);

  ClipSettings settings_;
  State state_ = State::Waiting;
  std::unique_ptr<engine::AnimationEncoder> encoder_;
  double start_ = 0;
  int frames_ = 0, maxFrames_ = 0;
  int width_ = 0, height_ = 0;
  std::string failure_;
};

}  // namespace Wreckfall::Clips
