// Tweens: animate a value over time with an ease, delays, loops and callbacks. Created tweens start on
// the next tween pass (after updates). A tween linked to an object dies with it.
//
//   engine::Tweens::Move(transform, {3, 0, 0}, 0.5f).SetEase(engine::Ease::OutCubic).OnComplete([]{...});
#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/callback.h"

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {

class Transform;
class GameObject;

enum class Ease { Linear, InSine, OutSine, InOutSine, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic,
                  OutExpo, InOutElastic, OutBack };
enum class LoopType { Restart, Yoyo, Incremental };

float Evaluate(Ease ease, float t);

struct TweenCore;

// A chainable handle; all setters are ignored once the tween is gone.
class Tween {
 public:
  Tween() = default;
  explicit Tween(std::shared_ptr<TweenCore> core) : core_(std::move(core)) {}
  Tween& SetEase(Ease ease);
  Tween& SetDelay(float seconds);
  // loops = -1: endless.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  // Time-scale-independent tween.
  Tween& SetUpdate(bool unscaled);
  Tween& SetTarget(const void* target);
  // Dies with the object (no completion).
  Tween& SetLink(GameObject* obj);
  Tween& OnUpdate(Callback<void()> fn);
  Tween& OnComplete(Callback<void()> fn);
  Tween& From();  // swap: animate from the end value to the current one
  bool IsActive() const;
  bool IsPlaying() const;
  void Kill(bool complete = false);
  void Complete() { Kill(true); }
  float ElapsedPercentage() const;

 private:
  std::shared_ptr<TweenCore> core_;
};

namespace Tweens {
// Plain values.
Tween To(Callback<float()> get, Callback<void(float)> set, float end, float duration);
Tween To(Callback<Vec3()> get, Callback<void(Vec3)> set, Vec3 end, float duration);
Tween To(Callback<Color()> get, Callback<void(Color)> set, Color end, float duration);
// Virtual: calls fn with the eased value from `from` to `to` each frame.
Tween Virtual(float from, float to, float duration, Callback<void(float)> fn);
Tween DelayedCall(float delay, Callback<void()> fn, bool unscaled = false);
// Transform tweens are targeted at and linked to the transform's object.
Tween Move(Transform& t, Vec3 end, float duration);
Tween LocalMove(Transform& t, Vec3 end, float duration);
Tween MoveX(Transform& t, float end, float duration);
Tween MoveY(Transform& t, float end, float duration);
Tween Rotate(Transform& t, float endDegrees, float duration);
Tween LocalRotate(Transform& t, float endDegrees, float duration);
Tween Scale(Transform& t, Vec3 end, float duration);
Tween Scale(Transform& t, float end, float duration);
Tween ShakePosition(Transform& t, float duration, Vec3 strength, int vibrato = 10, float randomness = 90,
                    bool snapping = false, bool fadeOut = true);
// Kills every tween with this target; complete = true jumps them to their end first.
int Kill(const void* target, bool complete = false);
int KillAll(bool complete = false);
int activeCount();
// Run by the engine once per frame.
void Advance(float scaledDelta, float unscaledDelta);
}  // namespace Tweens

}  // namespace engine
