// The pulse laser: one heavy pulse every countdown. A pulse chars the figure and knocks the limb it meets
// along the beam; the line is drawn to the wall (or to 1.5 times the range), holds 0.2 s and thins
// away; meanwhile the gun holds still and a new pulse hurts but draws no line.
// Children: "laserMuzzle", "laserHit", "laserLineParticle" (particle effects), "laserLine" (line).
// Template fields: "playerLayer", "wallLayer" (layer masks), "scaleParticleLifeTime" (particle life per
// unit of beam length).
#pragma once
#include "engine/core/routine.h"
#include "engine/physics/physics2d.h"
#include "props/guns/weapon_auto_atk.h"

namespace engine {
class LineRenderer;
class ParticleSystem;
}  // namespace engine

namespace Wreckfall::Environment::Obstacles {

class LaserWeapon2 : public WeaponAutoAtk {
 public:
  WF_COMPONENT_NAME(LaserWeapon2)
  static constexpr float dameScore = 60;
  static constexpr float kPush = 650;

  int playerLayer = 1 << 6;
  int wallLayer = 1;
  float scaleParticleLifeTime = 0.02f;
  void Serialize(engine::Archive& archive) override;

  bool readyToShoot() const { return readyForShoot; }
  bool lineShown() const;
  float lineWidth() const;
  float fullLineWidth() const { return originalLaserWidth; }
  int pulses() const { return pulses_; }

 protected:
  void InitComponent() override;
  void InitInformation() override;
  void InitAudio() override;
  void RotationAxisToTarget() override;
  void MuzzleEffect() override {}
  void Shoot() override;

 private:
  void ShowPulse(engine::Vec2 from, engine::Vec2 to);
  engine::Routine Fade();

  engine::ParticleSystem* laserMuzzle = nullptr;
  engine::ParticleSystem* laserHit = nullptr;
  engine::ParticleSystem* laserLineParticle = nullptr;
  engine::LineRenderer* laserLine = nullptr;
  engine::RaycastHit2D hitWall, hitPlayer;
  float originalLaserWidth = 0.1f;
  bool readyForShoot = true;
  int pulses_ = 0;
};

}  // namespace Wreckfall::Environment::Obstacles
