// Spikes that wait, outlined, until the run starts, then thrust to "movePos" and back for ever (0.75 s
// each way). The outlines show only while the spikes are retracted.
#pragma once
#include "engine/core/object.h"
#include "engine/core/templates.h"
#include "engine/core/tween.h"
#include "props/prop_base.h"

namespace engine {
class GameObject;
class Rigidbody2D;
class Transform;
}  // namespace engine

namespace Wreckfall::Environment::Obstacles {

class SpikeTrap : public PropBase {
 public:
  WF_COMPONENT_NAME(SpikeTrap)
  static constexpr float kThrustDuration = 0.75f;
  static constexpr float kOutlineDistance = 0.1f;

  engine::Weak<engine::Rigidbody2D> spikeRb2;
  engine::Weak<engine::GameObject> movePos;
  engine::Weak<engine::GameObject> SpikeOutLine1, SpikeOutLine2, BaseOutLine;
  bool outlinesActive = true;

  void Awake() override;
  void Update() override;

 private:
  void Thrust();
  void SetOutlines(bool shown);
  engine::Tween thrust;
};

}  // namespace Wreckfall::Environment::Obstacles
