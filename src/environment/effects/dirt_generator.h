// Pools of dirt clods kicked up where something hits the ground: 100 copies of each template under the
// generator, taken in turn.
//
// Template fields: "dirtTemplates" (resource paths).
#pragma once
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/templates.h"
#include "engine/physics/collision2d.h"
#include "framework/utilities/u_behavior.h"

namespace Wreckfall::Environment {

class DirtGenerator : public Vorlo::UBehavior<DirtGenerator> {
 public:
  WF_COMPONENT_NAME(DirtGenerator)
  static constexpr int kPoolSize = 100;
  // The clods' physics layer; it never collides with the figure, so a clod cannot hurt a limb.
  static constexpr int Layer_Dirt = 9;

  std::vector<std::string> dirtTemplates;
  std::vector<std::string> keys;

  void DisableAll();
  // One clod near the position (within half a unit on each axis).
  void GenerateDirt(engine::Vec3 position);
  // One clod at each contact point.
  void GeenrateDirt(const std::vector<engine::ContactPoint2D>& contacts);

  void Start() override;
  void Serialize(engine::Archive& archive) override;

 private:
  void Throw(engine::Vec2 at);
};

}  // namespace Wreckfall::Environment
