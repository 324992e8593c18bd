// Slow motion: the one owner of the game's time scale during a run. It slows the game to a fifth for a
// span of real seconds, refuses to stack or to start again within 5 real seconds of the last slow motion
// ending, and keeps the physics step proportional to the time scale.
#pragma once
#include <array>
#include <array>

namespace Wreckfall::Cinematography {

class TimeVarianceAgency {
 public:
  enum class TimeMode { PAUSED = 0, SLOWED = 1, NORMAL = 2 };

  static constexpr float kSlowScale = 0.2f;
  static constexpr float kCoolDown = 5.0f;          // real seconds after a slow motion ends
  static constexpr float kBurstWindow = 0.1f;       // five breaks within this many scaled seconds
  static constexpr float kSlowDurationOnBurst = 1.5f;

  // Records a bone break; the fifth break within 0.1 s asks for 1.5 s of slow motion.
  static void BreakBone();
  // duration: seconds of real time.
  static void EnterSlowMotionMode(float duration);
  // Time scale 1, step 0.02, no cool-down; the mode is left as it is.
  static void ClearSlowMotion();
  static bool IsInSlowMotionMode();

  // Stops the game's time (scale 0) and holds a running slow motion where it is; Resume gives back the
  // scale and the rest of the slow motion. Slow motion cannot start while paused.
  static void Pause();
  static void Resume();
  static bool IsPaused();

  static TimeMode timeMode();
  static float lastSlowMotionEnd();
  // A scene that ended during slow motion dropped its scheduled end; a new playing scene calls this to
  // leave the slowed mode so slow motion can happen again.
  static void RecoverFromLostEnd();

  // What slow motion remembers from one run into the next (the cool-down and the recent breaks): a
  // recorded run keeps it from its reset, and playing it again puts it back, a running slow motion ended.
  struct Memory {
    float lastEnd = 0;
    std::array<float, 5> breaks{};
  };
  static Memory Remember();
  static void Restore(const Memory& memory);

 private:
  static void EndSlowMotion();
};

}  // namespace Wreckfall::Cinematography
