// The scene's blood-splash source: a splash at a point at most every 0.07 s, reusing idle splashes.
#pragma once
#include <vector>

#include "engine/core/math.h"
#include "engine/core/templates.h"
#include "framework/utilities/u_behavior.h"

namespace engine {
class GameObject;
}

namespace Wreckfall::Environment {

class BloodGenerator : public Vorlo::UBehavior<BloodGenerator> {
 public:
  WF_COMPONENT_NAME(BloodGenerator)
  static constexpr int kPrewarm = 10;
  static constexpr float kSpacing = 0.07f;

  void GenerateBloodAt(engine::Vec3 position);
  void DisableAll();
  int splashCount() const { return splashes_made_; }

  void Awake() override;

 private:
  engine::GameObject* MakeSplash();
  std::vector<engine::Weak<engine::GameObject>> bloodEffect;
  int splashes_made_ = 0;  // splashes shown since creation
};

}  // namespace Wreckfall::Environment
