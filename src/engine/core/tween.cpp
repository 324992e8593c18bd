/*
 * Runs value animations from one list of shared cores. A factory builds a TweenCore and registers
 * it in Active(); the returned handle shares that core, so chained setters write straight into it.
 * Once a frame Advance() takes the live cores through delay, Start(), Apply() and at last
 * Finish(), then drops the killed ones. Ending a single tween just flags its core, and the loops
 * go by index over a count taken up front, so callbacks may end or start tweens in the middle of a
 * pass.
 */
#include "engine/core/tween.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <iterator>
#include <utility>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"

namespace engine {

// Clamps t first, yet the result may go past 1: OutBack at t = 0.5 gives about 1.09.
float Evaluate(Ease ease, float t) {
  t = Mathf::Clamp01(t);
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine: return std::sin(t * kPi / 2);
    case Ease::InOutSine: return -(std::cos(kPi * t) - 1) / 2;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return 1 - (1 - t) * (1 - t);
    // The halves meet without a jump: at 0.5 the first gives 2 * 0.25 = 0.5 and the second 1 - 1 /
    // 2 = 0.5.
    case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2;
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: return 1 - std::pow(1 - t, 3.0f);
    case Ease::InOutCubic: return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2;
    // At t = 1 the formula gives 1 - 2^-10, just short of the end, so 1 is returned outright.
    case Ease::OutExpo: return t >= 1 ? 1 : 1 - std::pow(2.0f, -10 * t);
    case Ease::InOutElastic: {
      if (t <= 0 || t >= 1) return t;
      const float c5 = (2 * kPi) / 4.5f;
      return t < 0.5f ? -(std::pow(2.0f, 20 * t - 10) * std::sin((20 * t - 11.125f) * c5)) / 2
                      : (std::pow(2.0f, -20 * t + 10) * std::sin((20 * t - 11.125f) * c5)) / 2 + 1;
    }
    case Ease::OutBack: {
      const float c1 = 1.70158f, c3 = c1 + 1;
      return 1 + c3 * std::pow(t - 1, 3.0f) + c1 * std::pow(t - 1, 2.0f);
    }
  }
  return t;
}

struct TweenCore {
  float duration = 0, delay = 0, elapsed = 0;
  Ease ease = Ease::OutQuad;
  int loops = 1;
  LoopType loopType = LoopType::Restart;
  // linked records that a link was set, as an empty link alone can't tell a tween that had no
  // object from one whose object is gone.
  bool unscaled = false, started = false, killed = false, isFrom = false, linked = false;
  const void* target = nullptr;
  Weak<GameObject> link;
  Callback<void()> onUpdate, onComplete;
  // What the tween drives: a plain value through get/set (kept as given, not wrapped again, so making a
  // tween costs no allocations of its own) or a shake of a transform.
  enum class Kind { None, Float, Vec3, Color, Shake } kind = Kind::None;
  // Up to four floats, so the float, Vec3 and Color kinds share the arithmetic in Apply().
  float start[4] = {}, end[4] = {};
  Callback<float()> getF;
  Callback<void(float)> setF;
  Callback<Vec3()> getV;
  Callback<void(Vec3)> setV;
  Callback<Color()> getC;
  Callback<void(Color)> setC;
  Transform* shaken = nullptr;
  int shakes = 0;
  float randomness = 0;
  bool fadeOut = false, snapping = false;
  Vec3 strength, origin;
  std::vector<Vec3> points;
};

namespace {
std::vector<std::shared_ptr<TweenCore>>& Active() {
  static std::vector<std::shared_ptr<TweenCore>> v;
  return v;
}

// Cores come from a free list refilled a slab at a time: a tween made mid-run reuses the memory of one that
// ended, and a burst of new tweens costs one allocation per slab, not one per tween. Slabs live as long as
// the process.
struct CoreBlocks {
  static constexpr size_t kPerSlab = 128;
  std::vector<void*> free;
  std::vector<std::unique_ptr<unsigned char[]>> slabs;
  size_t size = 0;  // bytes of one block (one allocate_shared control block with its core)
  void* Take(size_t bytes) {
    // The first request fixes the block size, rounded up so that each block in a slab starts
    // aligned: 600 bytes become 608 where the strictest alignment is 16.
    if (size == 0) size = (bytes + alignof(std::max_align_t) - 1) / alignof(std::max_align_t) * alignof(std::max_align_t);
    if (free.empty()) {
      slabs.emplace_back(new unsigned char[size * kPerSlab]);
      // The free list can't hold more than the blocks of all slabs, so with this room a block can
      // be handed back without an allocation.
      free.reserve(slabs.size() * kPerSlab);
      for (size_t i = kPerSlab; i-- > 0;) free.push_back(slabs.back().get() + i * size);
    }
    void* p = free.back();
    free.pop_back();
    return p;
  }
  bool Owns(const void* p) const {
    for (auto& s : slabs)
      if (p >= s.get() && p < s.get() + size * kPerSlab) return true;
    return false;
  }
};
// Never destroyed, as a tween may end during the program's exit.
CoreBlocks& Blocks() {
  static auto* b = new CoreBlocks;
  return *b;
}
// Made for allocate_shared, which rebinds the allocator to its own block type; the converting
// constructor and the comparison across element types serve that. It carries no state, as the
// memory sits in Blocks().
template <class T>
struct PoolAllocator {
  using value_type = T;
  PoolAllocator() = default;
  template <class U> PoolAllocator(const PoolAllocator<U>&) {}
  T* allocate(size_t n) {
    CoreBlocks& b = Blocks();
    const size_t bytes = n * sizeof(T);
    static_assert(alignof(T) <= alignof(std::max_align_t));
    // A single object that fits a block comes from the pool, and other requests go to operator
    // new. deallocate() tells the two apart by address.
    if (n == 1 && (b.size == 0 || bytes <= b.size)) return static_cast<T*>(b.Take(bytes));
    return static_cast<T*>(::operator new(bytes));
  }
  void deallocate(T* p, size_t) {
    CoreBlocks& b = Blocks();
    if (b.Owns(p)) b.free.push_back(p);  // room was reserved when its slab came
    else ::operator delete(p);
  }
  template <class U> bool operator==(const PoolAllocator<U>&) const { return true; }
};

// Registers the core at once, so a tween runs even when the caller drops the handle.
std::shared_ptr<TweenCore> NewCore(float duration) {
  auto c = std::allocate_shared<TweenCore>(PoolAllocator<TweenCore>());
  c->duration = duration;
  Active().push_back(c);
  return c;
}

void Store(float* out, float v) { out[0] = v; }
void Store(float* out, Vec3 v) { out[0] = v.x; out[1] = v.y; out[2] = v.z; }
void Store(float* out, Color v) { out[0] = v.r; out[1] = v.g; out[2] = v.b; out[3] = v.a; }

// Leaves out untouched when there is no getter, which lets Virtual() keep the start it stored.
void Capture(TweenCore& c, float* out) {
  switch (c.kind) {
    case TweenCore::Kind::Float: if (c.getF) Store(out, c.getF()); break;
    case TweenCore::Kind::Vec3: if (c.getV) Store(out, c.getV()); break;
    case TweenCore::Kind::Color: if (c.getC) Store(out, c.getC()); break;
    default: break;
  }
}

// Builds the path of a shake: one offset per swing and a final zero that leads back to the origin.
// Each angle turns by half a circle, give or take randomness, so swings tend to opposite sides.
// With 4 shakes and fadeOut the strengths are 1, 0.75, 0.5 and 0.25.
void CaptureShake(TweenCore& c) {
  c.origin = c.shaken->localPosition();
  c.points.clear();
  float angle = Random::Range(0.0f, 360.0f);
  for (int i = 0; i < c.shakes; ++i) {
    float k = c.fadeOut ? 1.0f - static_cast<float>(i) / c.shakes : 1.0f;
    angle += 180 + Random::Range(-c.randomness, c.randomness);
    float r = angle * kDeg2Rad;
    c.points.push_back({std::cos(r) * c.strength.x * k, std::sin(r) * c.strength.y * k, 0});
  }
  c.points.push_back({0, 0, 0});
}

// Spreads p over the swings: with 5 shakes, p = 0.5 gives f = 2.5 and i = 2, so the offset lies
// halfway between points[1] and points[2]. The first swing sets out from the origin.
void ApplyShake(TweenCore& c, float p) {
  float f = p * c.shakes;
  // points has shakes + 1 entries, so shakes itself is the last index.
  int i = std::min(static_cast<int>(f), c.shakes);
  Vec3 a = i == 0 ? Vec3{} : c.points[static_cast<size_t>(i - 1)];
  Vec3 b = c.points[static_cast<size_t>(i)];
  Vec3 off = Vec3::Lerp(a, b, f - static_cast<float>(i));
  // An ease that goes past 1 would carry on beyond the last point, so the offset is pinned to zero
  // there.
  if (p >= 1) off = {};
  Vec3 pos = c.origin + off;
  if (c.snapping) pos = {std::round(pos.x), std::round(pos.y), pos.z};
  c.shaken->SetLocalPosition(pos);
}

// Sets the value for eased progress p of loop `loop`; incremental loops move on by a whole span each loop.
void Apply(TweenCore& c, float p, int loop) {
  if (c.kind == TweenCore::Kind::Shake) { ApplyShake(c, p); return; }
  if (c.kind == TweenCore::Kind::None) return;
  float v[4];
  for (int k = 0; k < 4; ++k) {
    float delta = c.end[k] - c.start[k];
    float base = c.start[k];
    // With start 2, end 5 and loop 2 the base becomes 8, and p = 0.5 then gives 9.5.
    if (c.loopType == LoopType::Incremental)
      for (int i = 0; i < loop; ++i) base = base + delta;
    v[k] = base + delta * p;
  }
  switch (c.kind) {
    case TweenCore::Kind::Float: if (c.setF) c.setF(v[0]); break;
    case TweenCore::Kind::Vec3: if (c.setV) c.setV(Vec3{v[0], v[1], v[2]}); break;
    case TweenCore::Kind::Color: if (c.setC) c.setC(Color{v[0], v[1], v[2], v[3]}); break;
    default: break;
  }
}

// Puts the value where the last loop ends, however far the clock overshot. A Yoyo with 2 loops
// ends on a backward run and so finishes at the start value; with 3 loops it finishes at the end
// value. An endless tween is treated as being in its first loop.
void Finish(TweenCore& c) {
  int lastLoop = c.loops < 0 ? 0 : c.loops - 1;
  bool reversed = c.loopType == LoopType::Yoyo && (lastLoop % 2 == 1);
  Apply(c, Evaluate(c.ease, reversed ? 0.0f : 1.0f), lastLoop);
  if (c.onUpdate) c.onUpdate();
  // Set before onComplete, so a Kill() on this tween from inside that callback does nothing.
  c.killed = true;
  if (c.onComplete) c.onComplete();
}

// Reads the start value now and not when the tween is made, so a delayed tween sets out from where
// its target is once the delay ends.
void Start(TweenCore& c) {
  c.started = true;
  if (c.kind == TweenCore::Kind::Shake) { CaptureShake(c); return; }
  Capture(c, c.start);
  if (c.isFrom) std::swap(c.start, c.end);  // from the end value back to the one just read
}
}  // namespace

// ---- handle ----------------------------------------------------------------------------------------

Tween& Tween::SetEase(Ease e) { if (core_) core_->ease = e; return *this; }
Tween& Tween::SetDelay(float s) { if (core_) core_->delay = s; return *this; }
Tween& Tween::SetLoops(int loops, LoopType type) {
  if (core_) { core_->loops = loops == 0 ? 1 : loops; core_->loopType = type; }
  return *this;
}
Tween& Tween::SetUpdate(bool unscaled) { if (core_) core_->unscaled = unscaled; return *this; }
Tween& Tween::SetTarget(const void* target) { if (core_) core_->target = target; return *this; }
Tween& Tween::SetLink(GameObject* obj) {
  if (core_) { core_->link = obj; core_->linked = obj != nullptr; }
  return *this;
}
Tween& Tween::OnUpdate(Callback<void()> fn) { if (core_) core_->onUpdate = std::move(fn); return *this; }
Tween& Tween::OnComplete(Callback<void()> fn) { if (core_) core_->onComplete = std::move(fn); return *this; }
// Has an effect only before the start. With a delay set, the swap is left to Start(), so the value
// does not jump until the delay is over.
Tween& Tween::From() {
  if (core_ && !core_->started) {
    core_->isFrom = true;
    // Jump to the "from" value at once, as the tween would show it on its first frame.
    if (core_->delay <= 0) { Start(*core_); Apply(*core_, 0, 0); }
  }
  return *this;
}
bool Tween::IsActive() const { return core_ && !core_->killed; }
bool Tween::IsPlaying() const { return IsActive() && core_->started; }
// To complete a tween that hasn't started, Start() runs first so that Finish() has captured values
// to work with. Without complete no callback runs and the value stays where it is.
void Tween::Kill(bool complete) {
  if (!core_ || core_->killed) return;
  if (complete) {
    if (!core_->started) Start(*core_);
    Finish(*core_);
  }
  core_->killed = true;
}
// elapsed counts on through the loops, so the result stays at 1 once the first loop is done.
float Tween::ElapsedPercentage() const {
  if (!core_ || core_->duration <= 0) return 1;
  return Mathf::Clamp01(core_->elapsed / core_->duration);
}

// ---- factories -------------------------------------------------------------------------------------

namespace Tweens {
Tween To(Callback<float()> get, Callback<void(float)> set, float end, float duration) {
  auto c = NewCore(duration);
  c->kind = TweenCore::Kind::Float;
  c->getF = std::move(get);
  c->setF = std::move(set);
  Store(c->end, end);
  return Tween(c);
}
Tween To(Callback<Vec3()> get, Callback<void(Vec3)> set, Vec3 end, float duration) {
  auto c = NewCore(duration);
  c->kind = TweenCore::Kind::Vec3;
  c->getV = std::move(get);
  c->setV = std::move(set);
  Store(c->end, end);
  return Tween(c);
}
Tween To(Callback<Color()> get, Callback<void(Color)> set, Color end, float duration) {
  auto c = NewCore(duration);
  c->kind = TweenCore::Kind::Color;
  c->getC = std::move(get);
  c->setC = std::move(set);
  Store(c->end, end);
  return Tween(c);
}
Tween Virtual(float from, float to, float duration, Callback<void(float)> fn) {
  auto c = NewCore(duration);
  c->kind = TweenCore::Kind::Float;
  c->setF = std::move(fn);  // no getter: the start stays `from`
  Store(c->start, from);
  Store(c->end, to);
  return Tween(c);
}
// A tween with no length and no value to drive: it finishes in the pass in which its delay runs
// out, and Finish() then calls fn.
Tween DelayedCall(float delay, Callback<void()> fn, bool unscaled) {
  auto c = NewCore(0);
  c->delay = delay;
  c->unscaled = unscaled;
  c->onComplete = std::move(fn);
  return Tween(c);
}

// The link matters because the lambdas hold the transform by reference: Advance() checks the link
// before it calls them.
static Tween Linked(Tween t, Transform& tr) {
  t.SetTarget(&tr).SetLink(tr.gameObject());
  return t;
}
Tween Move(Transform& t, Vec3 end, float duration) {
  return Linked(To([&t] { return t.position(); }, [&t](Vec3 v) { t.SetPosition(v); }, end, duration), t);
}
Tween LocalMove(Transform& t, Vec3 end, float duration) {
  return Linked(To([&t] { return t.localPosition(); }, [&t](Vec3 v) { t.SetLocalPosition(v); }, end, duration), t);
}
// Reads the whole position anew on each call and replaces x alone, so a MoveX and a MoveY can run
// on one transform together.
Tween MoveX(Transform& t, float end, float duration) {
  return Linked(To([&t] { return t.position().x; },
                   [&t](float x) { Vec3 p = t.position(); p.x = x; t.SetPosition(p); }, end, duration), t);
}
Tween MoveY(Transform& t, float end, float duration) {
  return Linked(To([&t] { return t.position().y; },
                   [&t](float y) { Vec3 p = t.position(); p.y = y; t.SetPosition(p); }, end, duration), t);
}
Tween Rotate(Transform& t, float end, float duration) {
  return Linked(To([&t] { return t.rotation(); }, [&t](float r) { t.SetRotation(r); }, end, duration), t);
}
Tween LocalRotate(Transform& t, float end, float duration) {
  return Linked(To([&t] { return t.localRotation(); }, [&t](float r) { t.SetLocalRotation(r); }, end, duration), t);
}
Tween Scale(Transform& t, Vec3 end, float duration) {
  return Linked(To([&t] { return t.localScale(); }, [&t](Vec3 s) { t.SetLocalScale(s); }, end, duration), t);
}
Tween Scale(Transform& t, float end, float duration) { return Scale(t, Vec3{end, end, end}, duration); }

Tween ShakePosition(Transform& t, float duration, Vec3 strength, int vibrato, float randomness, bool snapping,
                    bool fadeOut) {
  auto c = NewCore(duration);
  c->ease = Ease::Linear;
  c->kind = TweenCore::Kind::Shake;
  c->shaken = &t;
  // vibrato is swings per second: 10 over 0.5 seconds gives 5 shakes. At least 1 is kept so that a
  // short shake still has a swing.
  c->shakes = std::max(1, static_cast<int>(std::round(vibrato * duration)));
  c->strength = strength;
  c->randomness = randomness;
  c->snapping = snapping;
  c->fadeOut = fadeOut;
  return Linked(Tween(c), t);
}

int Kill(const void* target, bool complete) {
  int n = 0;
  // By index over the tweens there are now: completing one may start others (appended, left alone).
  auto& v = Active();
  for (size_t i = 0, count = v.size(); i < count && i < v.size(); ++i) {
    std::shared_ptr<TweenCore> c = v[i];
    if (c->killed || c->target != target) continue;
    Tween(c).Kill(complete);
    ++n;
  }
  return n;
}
int KillAll(bool complete) {
  int n = 0;
  auto& v = Active();
  for (size_t i = 0, count = v.size(); i < count && i < v.size(); ++i) {
    std::shared_ptr<TweenCore> c = v[i];
    if (c->killed) continue;
    Tween(c).Kill(complete);
    ++n;
  }
  // After completing, the list is left in place, since callbacks may have added tweens that should
  // live on; the killed cores go in the next Advance().
  if (!complete) Active().clear();
  return n;
}
int activeCount() {
  int n = 0;
  for (auto& c : Active()) n += !c->killed;
  return n;
}

void Advance(float scaledDelta, float unscaledDelta) {
  auto& v = Active();
  // Tweens added by callbacks lie beyond n and wait for the next pass. The second test in the loop
  // covers a callback that clears the list.
  const size_t n = v.size();
  for (size_t i = 0; i < n && i < v.size(); ++i) {
    // This copy keeps the core alive while callbacks run, even if they clear the list or make it
    // reallocate.
    std::shared_ptr<TweenCore> c = v[i];
    if (c->killed) continue;
    if (c->linked && !c->link) { c->killed = true; continue; }
    float dt = c->unscaled ? unscaledDelta : scaledDelta;
    if (c->delay > 0) {
      c->delay -= dt;
      if (c->delay > 0) continue;
      // The part of the step left after the delay goes into the tween: a delay of 0.05 and a step
      // of 0.08 start it 0.03 seconds in.
      dt = -c->delay;
      c->delay = 0;
    }
    if (!c->started) Start(*c);
    c->elapsed += dt;
    if (c->duration <= 0) { Finish(*c); continue; }
    // elapsed spans all loops: 1.3 at a duration of 0.5 is loop 2 with p = 0.6. A Yoyo runs odd
    // loops backwards, so 0.7 is loop 1 and its p = 0.4 becomes 0.6.
    int loop = static_cast<int>(c->elapsed / c->duration);
    if (c->loops >= 0 && loop >= c->loops) { Finish(*c); continue; }
    float p = (c->elapsed - loop * c->duration) / c->duration;
    if (c->loopType == LoopType::Yoyo && loop % 2 == 1) p = 1 - p;
    Apply(*c, Evaluate(c->ease, p), loop);
    if (c->onUpdate) c->onUpdate();
  }
  std::erase_if(v, [](const std::shared_ptr<TweenCore>& c) { return c->killed; });
}
}  // namespace Tweens

}  // namespace engine
