// A particle effect: particles emitted over time and in bursts, each with a lifetime, speed, size, colour
// and spin drawn from ranges, pulled by gravity, fading in colour and size over their life. Particles are
// plain squares, or the sprite when one is set. Random draws come from engine::Random, so runs repeat.
//
// Template fields: "duration", "loop", "playOnAwake", "startDelay", "startLifetime", "startSpeed",
// "startSize", "startRotation", "angularVelocity" (each [min, max]), "startColor", "startColorMax",
// "randomStartColor", "gravityModifier", "simulationSpace" (0 local, 1 world), "maxParticles",
// "useUnscaledTime", "emissionEnabled", "rateOverTime", "bursts" ([[time, count], ...]), "shapeDirection",
// "shapeAngle", "shapeRadius", "colorOverLifetime", "colorStart", "colorEnd", "sizeOverLifetime",
// "sizeStart", "sizeEnd", "drag", "sprite" (resource path), "sortingOrder".
#pragma once
#include <string>
#include <vector>

#include "engine/core/templates.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace engine {

// A value drawn uniformly from [min, max] (a constant when they are equal).
struct MinMax {
  float min = 0, max = 0;
  constexpr MinMax() = default;
  constexpr MinMax(float v) : min(v), max(v) {}  // NOLINT: a constant converts implicitly
  constexpr MinMax(float lo, float hi) : min(lo), max(hi) {}
  float Sample() const;
};

struct ParticleBurst {
  float time = 0;    // seconds into the cycle
  int count = 1;
};

enum class SimulationSpace { Local = 0, World = 1 };

class ParticleSystem : public Renderer {
 public:
  WF_COMPONENT_NAME(ParticleSystem)
  // Where gravityModifier 1 pulls (world units per second squared).
  static Vec2 gravity;

  // Main.
  float duration = 5.0f;
  bool loop = true;
  bool playOnAwake = true;  // plays from the start each time its object becomes active
  float startDelay = 0;
  MinMax startLifetime{5.0f};
  MinMax startSpeed{5.0f};
  MinMax startSize{1.0f};
  MinMax startRotation{0.0f};  // degrees
  MinMax angularVelocity{0.0f};  // degrees per second
  Color startColor = Color::White();
  Color startColorMax = Color::White();
  bool randomStartColor = false;  // between startColor and startColorMax
  float gravityModifier = 0;
  SimulationSpace simulationSpace = SimulationSpace::Local;
  int maxParticles = 1000;
  bool useUnscaledTime = false;
  // Emission.
  bool emissionEnabled = true;
  float rateOverTime = 10.0f;
  std::vector<ParticleBurst> bursts;
  // Shape: particles start within shapeRadius of the origin, moving along shapeDirection (local) turned by up
  // to half of shapeAngle either way (360: all around).
  Vec2 shapeDirection{0, 1};
  float shapeAngle = 25.0f;
  float shapeRadius = 0;
  // Over lifetime (multipliers from birth to death).
  bool colorOverLifetime = false;
  Color colorStart = Color::White(), colorEnd = {1, 1, 1, 0};
  bool sizeOverLifetime = false;
  float sizeStart = 1.0f, sizeEnd = 0.0f;
  float drag = 0;  // fraction of speed lost per second
  SpritePtr sprite;

  struct Particle {
    Vec2 position;  // local or world, as the simulation space
    Vec2 velocity;
    float rotation = 0, angularVelocity = 0;
    float size = 1;
    Color color;
    float lifetime = 1, age = 0;
  };

  // Children: the particle systems of descendant objects too.
  void Play(bool withChildren = true);    // restarts a stopped system from time 0
  void Stop(bool withChildren = true, bool clear = false);  // no more emission; live particles finish
  void Clear(bool withChildren = true);   // removes live particles
  void Emit(int count);                   // now, whether playing or not
  // Playing (and so possibly emitting more) or holding live particles.
  bool IsAlive(bool withChildren = true) const;
  bool isPlaying() const { return playing_; }
  bool isEmitting() const;
  bool isStopped() const { return !playing_ && particles_.empty(); }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  float time() const { return time_; }
  float maxStartLifetime() const { return startLifetime.max > startLifetime.min ? startLifetime.max : startLifetime.min; }
  const std::vector<Particle>& particles() const { return particles_; }
  // Advances the simulation by dt seconds (the engine calls it every frame with the frame's delta).
  void Simulate(float dt);

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  Bounds bounds() const override;
  void Draw(DrawContext& context) override;
  void Serialize(Archive& archive) override;

 private:
  void EmitOne();
  std::vector<Particle> particles_;
  bool playing_ = false;
  float time_ = 0;          // seconds since Play, delay included
  float emitCarry_ = 0;     // fractional particles owed by the rate
  float cycleTime_ = 0;     // seconds into the current cycle
  float delayLeft_ = 0;
  bool emissionDone_ = false;  // a one-shot's duration is over
  size_t nextBurst_ = 0;
};

}  // namespace engine
