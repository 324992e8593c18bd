// The tesla coil: every countdown (give or take a tenth) it throws lightning at the figure's centre of
// gravity when the figure is within reach and no wall stands between them. All coils share one 0.2 s
// limit on shocks. The bolt is drawn as frames ("lightningAxis"'s children) shown one after another,
// stretched from the coil to the figure, with a flash ("hitEffect") where it lands. Works on every tenth
// frame only. Template fields: "attackRadius", "countdown", "hitLayer".
#pragma once
#include <vector>

#include "engine/core/routine.h"
#include "engine/core/templates.h"
#include "props/prop_base.h"

namespace engine {
class AudioSource;
class GameObject;
class ParticleSystem;
class Transform;
}  // namespace engine

namespace Wreckfall::Environment::Obstacles {

class TeslaCoilWeapon : public PropBase {
 public:
  WF_COMPONENT_NAME(TeslaCoilWeapon)
  static constexpr float dameScore = 29;
  static constexpr float kForce = 170;
  static constexpr float kSharedSpacing = 0.2f;
  static constexpr float kFrameSeconds = 0.05f;

  float attackRadius = 20;
  float countdown = 1.5f;
  int hitLayer = -1;

  void Awake() override;
  void Update() override;
  void Serialize(engine::Archive& archive) override;

  float nextShockIn() const { return timeToNextShoot; }
  // Shocks thrown, and those the shared limit let through to the figure.
  int throws() const { return throws_; }
  int shocks() const { return shocks_; }
  // The bolt frame showing now (-1: none).
  int boltFrameShown() const;
  static float lastTimeShockTarget();

 protected:
  bool IsBlockByWall();
  void ShockTarget();

 private:
  engine::Routine Bolt();

  int frame = 0;
  float timeToNextShoot = 0;
  engine::Transform* lightningAxis = nullptr;
  std::vector<engine::GameObject*> lightnings;
  engine::ParticleSystem* hitEffect = nullptr;
  engine::AudioSource* attackAudioSource = nullptr;
  int throws_ = 0;
  int shocks_ = 0;
};

}  // namespace Wreckfall::Environment::Obstacles
