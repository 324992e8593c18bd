// A glass pane the player places: a body part or vehicle piece hitting it faster than its endurance
// breaks it (a body part scores the break), and 0.13 s later the pane bursts into shards that fly out
// from its centre.
//
// Children: "glassModel" (the intact pane with its collider), "ShardsOfGlass" (the shards, inactive until
// the break).
#pragma once
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "engine/core/templates.h"
#include "props/prop_base.h"

namespace engine {
class AudioClip;
class AudioSource;
class GameObject;
class Rigidbody2D;
}  // namespace engine

namespace Wreckfall::Environment::Obstacles {

class Glass : public PropBase {
 public:
  WF_COMPONENT_NAME(Glass)
  static constexpr float endurance = 15;
  static constexpr float dameScore = 450;
  static constexpr float explodeForce = 10;
  static constexpr float explodeAngularForce = 100;
  static constexpr float kBreakDelay = 0.13f;
  static constexpr const char* kBreakSound = "VexoAudio/GlassBreak";

  engine::GameObject* glassModel = nullptr;
  std::vector<engine::Rigidbody2D*> shardsOfGlass;
  bool readyForBroke = false;
  engine::AudioSource* glassBreakAudioSource = nullptr;

  // Loaded once per process.
  static const std::shared_ptr<const engine::AudioClip>& glassBreakAudioClip();

  void Awake() override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;

 private:
  engine::Routine Break();
};

}  // namespace Wreckfall::Environment::Obstacles
