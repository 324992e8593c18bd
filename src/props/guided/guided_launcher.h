// A launcher that turns toward the ragdoll once it is in range and, after a random 1-1.5 s in range,
// launches its one projectile (it never launches again). The missile launcher and the jet ramp differ only
// in their projectile and in whether a wall may hold the launch back.
#pragma once
#include "engine/core/object.h"
#include "engine/core/templates.h"
#include "props/prop_base.h"

namespace engine {
class AudioSource;
class GameObject;
}  // namespace engine

namespace Wreckfall::Environment::Obstacles {

class GuidedLauncher : public PropBase {
 public:
  static constexpr float kMinLaunchDelay = 1.0f, kMaxLaunchDelay = 1.5f;
  static constexpr const char* launchAudioClip = "VexoAudio/JetPlaneLaunch";
  static constexpr const char* explodeAudioClip = "VexoAudio/JetPlaneExplode";

  engine::Weak<engine::GameObject> axis;  // "axis", the turning launcher
  float attackRadius = 25;
  float rotationSpeed = 0.15f;  // fraction of the way turned per frame
  engine::Weak<engine::AudioSource> launchAudioSource, explodeAudioSource;
  int frame = 0;
  bool inAttackArea = false;
  bool isJetPlaneReady = true;
  float delayLaunchTime = 0;
  bool lookAtRight = true;

  void Awake() override;
  void Update() override;
  void Serialize(engine::Archive& archive) override;

  static float RandomLaunchDelay();

 protected:
  virtual void FindProjectile() = 0;
  // Whether nothing holds the launch back now.
  virtual bool ClearToLaunch() { return true; }
  virtual void LaunchProjectile() = 0;

 private:
  void Aim(engine::Vec2 target);
};

}  // namespace Wreckfall::Environment::Obstacles
