/*
 * Steps a list of short-lived particles and draws each as a quad. Update picks a clock and calls
 * Simulate, which first ages, moves and compacts the live particles, then walks the emission clock
 * through delay, bursts and rate, adding new ones through Emit and EmitOne. Play resets that clock
 * and sorts the bursts by time, which Simulate needs because nextBurst_ only moves forward within
 * a cycle. Draw and bounds read the same list and apply the object's transform to positions only
 * in Local space.
 */
#include "engine/render/particle_system.h"
#include "engine/core/component_contract.h"

#include <algorithm>
#include <cmath>

#include "engine/core/archive.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/render/affine.h"
#include "engine/render/draw_context.h"
#include "engine/render/sprites.h"

namespace engine {

Vec2 ParticleSystem::gravity{0, -9.81f};

// Equal ends return without a random draw, so turning a constant into a range shifts the later
// draws of the same sequence.
float MinMax::Sample() const { return max == min ? min : Random::Range(min, max); }

namespace {
// Shortest cycle. With a duration of 0, each pass of Simulate's loop would use up no time and a
// looping system would spin until its guard.
constexpr float kMinDuration = 0.05f;

// Calls f on this system alone, or on the systems of its object and descendants. Without a game
// object there is no tree to walk, so it falls back to this one. The walk skips systems already
// asked to be destroyed.
template <class F>
void EachSystem(ParticleSystem& self, bool withChildren, F&& f) {
  if (!withChildren || !self.gameObject()) {
    f(self);
    return;
  }
  self.gameObject()->VisitBreadthFirst(true, [&f](GameObject* g) {
    for (auto& c : g->components())
      if (auto* p = dynamic_cast<ParticleSystem*>(c.get()); p && !p->destroyRequested()) f(*p);
    return false;
  });
}

// One size factor for an uneven scale: the mean of the absolute x and y scales, so mirroring never
// makes sizes negative. Scale (-2, 4) gives 3.
float ScaleFactor(const Transform& t) {
  Vec3 s = t.lossyScale();
  return (std::fabs(s.x) + std::fabs(s.y)) * 0.5f;
}
}  // namespace

void ParticleSystem::Play(bool withChildren) {
  EachSystem(*this, withChildren, [](ParticleSystem& p) {
    // A one-shot that has finished emitting passes this test even while particles live, so it
    // restarts and keeps them.
    if (p.playing_ && !p.emissionDone_) return;  // already running
    p.playing_ = true;
    p.emissionDone_ = false;
    p.time_ = 0;
    p.cycleTime_ = 0;
    p.delayLeft_ = std::max(0.0f, p.startDelay);
    p.emitCarry_ = 0;
    p.nextBurst_ = 0;
    // In time order, equal times kept as listed (an insertion sort: a handful of bursts, no buffer).
    for (size_t i = 1; i < p.bursts.size(); ++i)
      for (size_t j = i; j > 0 && p.bursts[j].time < p.bursts[j - 1].time; --j) std::swap(p.bursts[j], p.bursts[j - 1]);
  });
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
  EachSystem(*this, withChildren, [clear](ParticleSystem& p) {
    // Simulate moves live particles before it looks at playing_, which is why they still finish
    // after a plain stop.
    p.playing_ = false;
    if (clear) p.particles_.clear();
  });
}

void ParticleSystem::Clear(bool withChildren) {
  EachSystem(*this, withChildren, [](ParticleSystem& p) { p.particles_.clear(); });
}

bool ParticleSystem::IsAlive(bool withChildren) const {
  bool alive = false;
  EachSystem(const_cast<ParticleSystem&>(*this), withChildren,
             [&](ParticleSystem& p) { alive = alive || p.playing_ || !p.particles_.empty(); });
  return alive;
}

bool ParticleSystem::isEmitting() const { return playing_ && !emissionDone_ && emissionEnabled; }

void ParticleSystem::Emit(int count) {
  // The cap is tested before each particle, so a request is cut to the room left: 998 live of 1000
  // and a count of 5 adds 2.
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < std::max(0, maxParticles); ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
  Particle p;
  // Draw divides age by lifetime, so it must stay above zero whatever the range holds.
  p.lifetime = std::max(1e-3f, startLifetime.Sample());
  float speed = startSpeed.Sample();
  p.size = std::max(0.0f, startSize.Sample());
  p.rotation = startRotation.Sample();
  p.angularVelocity = angularVelocity.Sample();
  p.color = randomStartColor ? Color::Lerp(startColor, startColorMax, Random::value()) : startColor;
  // A direction of almost no length cannot be normalised, so up stands in for it.
  Vec2 axis = shapeDirection.SqrLength() > 1e-12f ? shapeDirection.Normalized() : Vec2{0, 1};
  float half = std::clamp(shapeAngle, 0.0f, 360.0f) * 0.5f;
  Vec2 dir = Vec2::Rotate(axis, half > 0 ? Random::Range(-half, half) : 0.0f);
  Vec2 offset = shapeRadius > 0 ? Random::insideUnitCircle() * shapeRadius : Vec2{};
  // World particles take the object's position, direction and rotation once, at birth, and do not
  // follow it afterwards. Local ones stay untransformed until Draw. Size is left unscaled in both
  // cases.
  if (simulationSpace == SimulationSpace::World && gameObject()) {
    p.position = transform().TransformPoint({offset, 0}).xy();
    p.velocity = transform().TransformDirection(dir) * speed;
    p.rotation += transform().rotation();
  } else {
    p.position = offset;
    p.velocity = dir * speed;
  }
  particles_.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
  // Written as a negated test so that NaN is turned away along with zero and negative steps.
  if (!(dt > 0)) return;
  // Live particles first, so the ones born in this step start fresh.
  Vec2 g = gravity * gravityModifier;
  // Local velocities live in the object's frame, so gravity is turned into it; otherwise a rotated
  // object would bend its pull.
  if (simulationSpace == SimulationSpace::Local && gameObject()) g = transform().InverseTransformDirection(g);
  // Clamped so that a long step stops a particle instead of reversing it: drag 2 keeps 0.8 of the
  // speed over 0.1 s and none over 0.6 s.
  const float keep = drag > 0 ? std::max(0.0f, 1.0f - drag * dt) : 1.0f;
  // Compacts in place: survivors are copied down to w in their old order, which is also the order
  // Draw layers them in, and resize cuts the tail.
  size_t w = 0;
  for (size_t i = 0; i < particles_.size(); ++i) {
    Particle& p = particles_[i];
    p.age += dt;
    if (p.age >= p.lifetime) continue;
    p.velocity += g * dt;
    p.velocity *= keep;
    p.position += p.velocity * dt;
    p.rotation += p.angularVelocity * dt;
    particles_[w++] = p;
  }
  particles_.resize(w);

  if (!playing_) return;
  time_ += dt;
  float remaining = dt;
  // Time beyond the delay still goes to emission: 0.02 left and a step of 0.05 leaves 0.03 for the
  // cycle.
  if (delayLeft_ > 0) {
    float d = std::min(delayLeft_, remaining);
    delayLeft_ -= d;
    remaining -= d;
  }
  const float dur = std::max(duration, kMinDuration);
  // Each pass runs at most to the end of the cycle, so a long step can span several: duration 0.5
  // and dt 1.2 give passes of 0.5, 0.5 and 0.2.
  for (int guard = 0; remaining > 0 && !emissionDone_ && guard < 10000; ++guard) {
    float step = std::min(remaining, dur - cycleTime_);
    float end = cycleTime_ + step;
    bool cycleEnds = end >= dur - 1e-6f;
    // A burst exactly at end waits for the next pass, except at the cycle's end, where it would be
    // lost. With duration 5, a burst at 5 fires and one at 6 does not.
    while (nextBurst_ < bursts.size() && (bursts[nextBurst_].time < end || (cycleEnds && bursts[nextBurst_].time <= dur))) {
      if (emissionEnabled) Emit(bursts[nextBurst_].count);
      // Moves on even while emission is off, so bursts passed over meanwhile are skipped, not
      // saved up.
      ++nextBurst_;
    }
    if (emissionEnabled && rateOverTime > 0) {
      // The fraction is carried on: rate 10 and a step of 0.25 owe 2.5, so 2 are emitted now and 3
      // after the next such step. Particles refused by the cap are not owed later.
      emitCarry_ += rateOverTime * step;
      int n = static_cast<int>(std::floor(emitCarry_));
      emitCarry_ -= static_cast<float>(n);
      Emit(n);
    }
    cycleTime_ = end;
    remaining -= step;
    if (cycleEnds) {
      if (loop) {
        // emitCarry_ is left alone, so the rate runs evenly across the seam between cycles.
        cycleTime_ = 0;
        nextBurst_ = 0;
      } else {
        emissionDone_ = true;
      }
    }
  }
  // A one-shot counts as playing until its last particle is gone.
  if (emissionDone_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::OnEnable() {
  // Room for a typical effect at once, so emitting in play does not grow the list step by step.
  if (particles_.capacity() == 0) particles_.reserve(static_cast<size_t>(std::clamp(maxParticles, 0, 64)));
  if (playOnAwake) {
    // Play ignores a running system, so this must come first. Children are left to their own
    // playOnAwake.
    playing_ = false;
    particles_.clear();
    Play(false);
  }
}

void ParticleSystem::OnDisable() {
  playing_ = false;
  particles_.clear();
}

void ParticleSystem::Update() { Simulate(useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()); }

Bounds ParticleSystem::bounds() const {
  BoundsBuilder bb;
  float maxSize = 0;
  if (simulationSpace == SimulationSpace::Local) {
    Affine2 m = Affine2::Of(transform());
    for (auto& p : particles_) { bb.Add(m.Apply(p.position)); maxSize = std::max(maxSize, p.size); }
    maxSize *= ScaleFactor(transform());
  } else {
    for (auto& p : particles_) { bb.Add(p.position); maxSize = std::max(maxSize, p.size); }
    // World positions are final, but sizes are not, so the object's scale applies here as it does
    // in Draw.
    maxSize *= ScaleFactor(transform());
  }
  // Size is the width, so only a sprite taller than wide needs more: 32 by 64 gives 2, while 64 by
  // 32 stays at 1.
  float aspect = sprite && sprite->rect().width > 0 ? sprite->rect().height / sprite->rect().width : 1.0f;
  return bb.Get(transform().position().xy(), maxSize * std::max(1.0f, aspect));
}

void ParticleSystem::Draw(DrawContext& ctx) {
  if (particles_.empty()) return;
  Texture* tex = sprite ? sprite->texture() : nullptr;
  Vec2 uv0{0, 0}, uv1{1, 1};
  float aspect = 1;
  if (tex) {
    Rect r = sprite->rect();
    float W = static_cast<float>(tex->width()), H = static_cast<float>(tex->height());
    uv0 = {r.x / W, r.y / H};
    uv1 = {(r.x + r.width) / W, (r.y + r.height) / H};
    aspect = r.width > 0 ? r.height / r.width : 1;
  }
  const bool local = simulationSpace == SimulationSpace::Local;
  Affine2 m = Affine2::Of(transform());
  const float scale = ScaleFactor(transform());
  // World particles already took the object's rotation in EmitOne; adding it here would turn them
  // twice.
  const float baseRot = local ? transform().rotation() : 0.0f;
  // base is the index of the next quad's first vertex. It steps by 4 per quad, so a particle must
  // be skipped before its first Vertex call, never between them.
  int base = ctx.batch->Begin(tex);
  for (auto& p : particles_) {
    // Stays below 1, since Simulate drops a particle once its age reaches its lifetime.
    float t = p.age / p.lifetime;
    Color c = p.color;
    if (colorOverLifetime) c = c * Color::Lerp(colorStart, colorEnd, t);
    if (c.a <= 0) continue;
    float size = p.size * scale * (sizeOverLifetime ? Mathf::LerpUnclamped(sizeStart, sizeEnd, t) : 1.0f);
    if (size <= 0) continue;
    Vec2 center = local ? m.Apply(p.position) : p.position;
    float rot = (p.rotation + baseRot) * kDeg2Rad;
    Vec2 ax = Vec2{std::cos(rot), std::sin(rot)} * (size * 0.5f);
    Vec2 ay = Vec2{-std::sin(rot), std::cos(rot)} * (size * 0.5f * aspect);
    SDL_Color col = ToSdl(c);
    ctx.batch->Vertex(ctx.ToScreen(center - ax - ay), col, ToSdlUv(uv0));
    ctx.batch->Vertex(ctx.ToScreen(center + ax - ay), col, ToSdlUv({uv1.x, uv0.y}));
    ctx.batch->Vertex(ctx.ToScreen(center + ax + ay), col, ToSdlUv(uv1));
    ctx.batch->Vertex(ctx.ToScreen(center - ax + ay), col, ToSdlUv({uv0.x, uv1.y}));
    ctx.batch->Quad(base);
    base += 4;
  }
}

void ParticleSystem::Serialize(Archive& a) {
  auto range = [&](const char* name, MinMax& v) {
    Vec2 pair{v.min, v.max};
    a.Field(name, pair);
    v = {pair.x, pair.y};
  };
  a.Field("duration", duration);
  a.Field("loop", loop);
  a.Field("playOnAwake", playOnAwake);
  a.Field("startDelay", startDelay);
  range("startLifetime", startLifetime);
  range("startSpeed", startSpeed);
  range("startSize", startSize);
  range("startRotation", startRotation);
  range("angularVelocity", angularVelocity);
  a.Field("startColor", startColor);
  a.Field("startColorMax", startColorMax);
  a.Field("randomStartColor", randomStartColor);
  a.Field("gravityModifier", gravityModifier);
  a.Enum("simulationSpace", simulationSpace);
  a.Field("maxParticles", maxParticles);
  a.Field("useUnscaledTime", useUnscaledTime);
  a.Field("emissionEnabled", emissionEnabled);
  a.Field("rateOverTime", rateOverTime);
  std::vector<Vec2> b;
  // Counts travel as floats beside their times and are rounded on reading, with negatives raised
  // to 0.
  for (auto& x : bursts) b.push_back({x.time, static_cast<float>(x.count)});
  a.Field("bursts", b);
  if (a.reading()) {
    bursts.clear();
    for (auto& x : b) bursts.push_back({x.x, std::max(0, static_cast<int>(std::lround(x.y)))});
  }
  a.Field("shapeDirection", shapeDirection);
  a.Field("shapeAngle", shapeAngle);
  a.Field("shapeRadius", shapeRadius);
  a.Field("colorOverLifetime", colorOverLifetime);
  a.Field("colorStart", colorStart);
  a.Field("colorEnd", colorEnd);
  a.Field("sizeOverLifetime", sizeOverLifetime);
  a.Field("sizeStart", sizeStart);
  a.Field("sizeEnd", sizeEnd);
  a.Field("drag", drag);
  std::string path = a.reading() ? std::string() : Sprites::PathOf(sprite);
  a.Field("sprite", path);
  // An empty path leaves the current sprite in place.
  if (a.reading() && !path.empty()) sprite = Sprites::Load(path);
  SerializeRenderer(a);
  if (a.reading()) maxParticles = std::clamp(maxParticles, 0, 100000);
}

WF_REGISTER_COMPONENT(ParticleSystem);
WF_COMPONENT_RESOURCE(ParticleSystem, sprite, Sprite);

}  // namespace engine
