#include "engine/core/tween.h"

#include <cmath>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"

namespace engine {

float Evaluate(Ease ease, float t) {
  t = Mathf::Clamp01(t);
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine: return std::sin(t * kPi / 2);
    case Ease::InOutSine: return -(std::cos(kPi * t) - 1) / 2;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return 1 - (1 - t) * (1 - t);
    case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2;
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: return 1 - std::pow(1 - t, 3.0f);
    case Ease::InOutCubic: return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2;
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
  bool unscaled = false, started = false, killed = false, isFrom = false, linked = false;
  const void* target = nullptr;
  Weak<GameObject> link;
  std::function<void()> onUpdate, onComplete;
  // capture(): read the start value. apply(p, loop): set the value for eased progress p of loop `loop`.
  std::function<void()> capture;
  std::function<void(float, int)> apply;
  std::function<void()> swapForFrom;
};

namespace {
std::vector<std::shared_ptr<TweenCore>>& Active() {
  static std::vector<std::shared_ptr<TweenCore>> v;
  return v;
}

std::shared_ptr<TweenCore> NewCore(float duration) {
  auto c = std::make_shared<TweenCore>();
  c->duration = duration;
  Active().push_back(c);
  return c;
}

template <class V, class Lerp>
Tween MakeValueTween(std::function<V()> get, std::function<void(V)> set, V end, float duration, Lerp lerp) {
  auto c = NewCore(duration);
  struct State { V start{}, end{}; };
  auto st = std::make_shared<State>();
  st->end = end;
  TweenCore* raw = c.get();
  c->capture = [st, get] { st->start = get(); };
  c->swapForFrom = [st, get] { st->start = st->end; st->end = get(); };
  c->apply = [st, set, lerp, raw](float p, int loop) {
    if (raw->loopType == LoopType::Incremental) {
      V delta = st->end - st->start;
      V base = st->start;
      for (int i = 0; i < loop; ++i) base = base + delta;
      set(lerp(base, base + delta, p));
    } else {
      set(lerp(st->start, st->end, p));
    }
  };
  return Tween(c);
}

float LerpF(float a, float b, float t) { return a + (b - a) * t; }

void Finish(TweenCore& c) {
  int lastLoop = c.loops < 0 ? 0 : c.loops - 1;
  bool reversed = c.loopType == LoopType::Yoyo && (lastLoop % 2 == 1);
  if (c.apply) c.apply(Evaluate(c.ease, reversed ? 0.0f : 1.0f), lastLoop);
  if (c.onUpdate) c.onUpdate();
  c.killed = true;
  if (c.onComplete) c.onComplete();
}

void Start(TweenCore& c) {
  c.started = true;
  if (c.capture) c.capture();
  if (c.isFrom && c.swapForFrom) c.swapForFrom();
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
Tween& Tween::OnUpdate(std::function<void()> fn) { if (core_) core_->onUpdate = std::move(fn); return *this; }
Tween& Tween::OnComplete(std::function<void()> fn) { if (core_) core_->onComplete = std::move(fn); return *this; }
Tween& Tween::From() {
  if (core_ && !core_->started) {
    core_->isFrom = true;
    // Jump to the "from" value at once, as the tween would show it on its first frame.
    if (core_->delay <= 0) { Start(*core_); if (core_->apply) core_->apply(0, 0); }
  }
  return *this;
}
bool Tween::IsActive() const { return core_ && !core_->killed; }
bool Tween::IsPlaying() const { return IsActive() && core_->started; }
void Tween::Kill(bool complete) {
  if (!core_ || core_->killed) return;
  if (complete) {
    if (!core_->started) Start(*core_);
    Finish(*core_);
  }
  core_->killed = true;
}
float Tween::ElapsedPercentage() const {
  if (!core_ || core_->duration <= 0) return 1;
  return Mathf::Clamp01(core_->elapsed / core_->duration);
}

// ---- factories -------------------------------------------------------------------------------------

namespace Tweens {
Tween To(std::function<float()> get, std::function<void(float)> set, float end, float duration) {
  return MakeValueTween<float>(std::move(get), std::move(set), end, duration, LerpF);
}
Tween To(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end, float duration) {
  return MakeValueTween<Vec3>(std::move(get), std::move(set), end, duration,
                              [](Vec3 a, Vec3 b, float t) { return Vec3::Lerp(a, b, t); });
}
Tween To(std::function<Color()> get, std::function<void(Color)> set, Color end, float duration) {
  struct C4 {
    Color c;
    C4 operator-(const C4& o) const { return {{c.r - o.c.r, c.g - o.c.g, c.b - o.c.b, c.a - o.c.a}}; }
    C4 operator+(const C4& o) const { return {{c.r + o.c.r, c.g + o.c.g, c.b + o.c.b, c.a + o.c.a}}; }
  };
  return MakeValueTween<C4>([get] { return C4{get()}; }, [set](C4 v) { set(v.c); }, C4{end}, duration,
                            [](C4 a, C4 b, float t) { return C4{Color::Lerp(a.c, b.c, t)}; });
}
Tween Virtual(float from, float to, float duration, std::function<void(float)> fn) {
  auto v = std::make_shared<float>(from);
  return To([v, from] { return from; }, [v, fn](float x) { *v = x; fn(x); }, to, duration);
}
Tween DelayedCall(float delay, std::function<void()> fn, bool unscaled) {
  auto c = NewCore(0);
  c->delay = delay;
  c->unscaled = unscaled;
  c->onComplete = std::move(fn);
  return Tween(c);
}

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
  struct State { Vec3 origin; std::vector<Vec3> points; };
  auto st = std::make_shared<State>();
  int shakes = std::max(1, static_cast<int>(std::round(vibrato * duration)));
  c->capture = [st, &t, shakes, strength, randomness, fadeOut] {
    st->origin = t.localPosition();
    st->points.clear();
    float angle = Random::Range(0.0f, 360.0f);
    for (int i = 0; i < shakes; ++i) {
      float k = fadeOut ? 1.0f - static_cast<float>(i) / shakes : 1.0f;
      angle += 180 + Random::Range(-randomness, randomness);
      float r = angle * kDeg2Rad;
      st->points.push_back({std::cos(r) * strength.x * k, std::sin(r) * strength.y * k, 0});
    }
    st->points.push_back({0, 0, 0});
  };
  c->apply = [st, &t, shakes, snapping](float p, int) {
    float f = p * shakes;
    int i = std::min(static_cast<int>(f), shakes);
    Vec3 a = i == 0 ? Vec3{} : st->points[static_cast<size_t>(i - 1)];
    Vec3 b = st->points[static_cast<size_t>(i)];
    Vec3 off = Vec3::Lerp(a, b, f - static_cast<float>(i));
    if (p >= 1) off = {};
    Vec3 pos = st->origin + off;
    if (snapping) pos = {std::round(pos.x), std::round(pos.y), pos.z};
    t.SetLocalPosition(pos);
  };
  return Linked(Tween(c), t);
}

int Kill(const void* target, bool complete) {
  int n = 0;
  for (auto& c : std::vector<std::shared_ptr<TweenCore>>(Active())) {
    if (c->killed || c->target != target) continue;
    Tween(c).Kill(complete);
    ++n;
  }
  return n;
}
int KillAll(bool complete) {
  int n = 0;
  for (auto& c : std::vector<std::shared_ptr<TweenCore>>(Active())) {
    if (c->killed) continue;
    Tween(c).Kill(complete);
    ++n;
  }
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
  const size_t n = v.size();
  for (size_t i = 0; i < n && i < v.size(); ++i) {
    std::shared_ptr<TweenCore> c = v[i];
    if (c->killed) continue;
    if (c->linked && !c->link) { c->killed = true; continue; }
    float dt = c->unscaled ? unscaledDelta : scaledDelta;
    if (c->delay > 0) {
      c->delay -= dt;
      if (c->delay > 0) continue;
      dt = -c->delay;
      c->delay = 0;
    }
    if (!c->started) Start(*c);
    c->elapsed += dt;
    if (c->duration <= 0) { Finish(*c); continue; }
    int loop = static_cast<int>(c->elapsed / c->duration);
    if (c->loops >= 0 && loop >= c->loops) { Finish(*c); continue; }
    float p = (c->elapsed - loop * c->duration) / c->duration;
    if (c->loopType == LoopType::Yoyo && loop % 2 == 1) p = 1 - p;
    if (c->apply) c->apply(Evaluate(c->ease, p), loop);
    if (c->onUpdate) c->onUpdate();
  }
  std::erase_if(v, [](const std::shared_ptr<TweenCore>& c) { return c->killed; });
}
}  // namespace Tweens

}  // namespace engine
