// The beam of a continuous laser: switched on when a range test first finds the figure, off when one
// loses it, and while on re-aimed every third frame. The beam stops at the first collider of the laser's
// hit layers; a limb it meets chars the whole figure, at most every sixth frame and at most once per
// class cool-down. Children found by name: "laserMuzzle", "laserHit" (particle effects), "laserLine"
// (line renderer, shown only while the beam is on).
#pragma once
#include "engine/core/math.h"
#include "engine/physics/physics2d.h"

namespace engine {
class AudioSource;
class GameObject;
class LineRenderer;
class ParticleSystem;
class Transform;
}  // namespace engine

namespace Wreckfall::Environment::Obstacles {

class ContinuousBeam {
 public:
  // What one beam step needs from its laser.
  struct Gun {
    int frame;
    bool inAttackArea;
    engine::Transform* bulletSpawn;
    engine::Vec2 aim;  // the direction's right vector
    float attackRadius;
    int hitLayer;
    engine::AudioSource* shotSource;
  };
  // The class's damage: its score per part and the time of its last accepted hit, shared by its lasers.
  struct DamageClass {
    float dameScore;
    float& lastTimeHit;
  };
  static constexpr float kClassSpacing = 0.15f;

  void Find(engine::Transform& root);
  void Step(const Gun& gun, DamageClass damage);

  bool on() const { return turnOnLaser; }
  engine::Vec2 end() const { return end_; }
  const engine::RaycastHit2D& lastHit() const { return hit; }

 private:
  void SwitchOn(const Gun& gun);
  void SwitchOff();
  void Update(const Gun& gun, DamageClass damage);

  engine::ParticleSystem* laserMuzzle = nullptr;
  engine::ParticleSystem* laserHit = nullptr;
  engine::LineRenderer* laserLine = nullptr;
  engine::RaycastHit2D hit;
  bool inAttackAreaNearestFrame = false;
  bool turnOnLaser = false;
  engine::Vec2 end_;
};

}  // namespace Wreckfall::Environment::Obstacles
