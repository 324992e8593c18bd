// A spawner of the maps that drops copies of an explosive template around itself while it is active:
// every 0.3 to 0.5 s one appears up to 10 to either side of it. Drops belong to the run (they go when it
// is cleared) and no more than maxAlive of them exist at once.
//
// Template fields: "tnt" (resource path of the template to drop), "maxAlive".
#pragma once
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/templates.h"

namespace engine {
class GameObject;
}

namespace Wreckfall::Environment::Obstacles {

class TntRain : public engine::Component {
 public:
  WF_COMPONENT_NAME(TntRain)
  static constexpr float kMinWait = 0.3f, kMaxWait = 0.5f;
  static constexpr float kSpread = 10.0f;

  std::string tnt;
  int maxAlive = 24;

  // Drops of this spawner that still exist.
  int aliveDrops() const;

  void OnEnable() override;
  void Serialize(engine::Archive& archive) override;

 private:
  engine::Routine Rain();
  std::vector<engine::Weak<engine::GameObject>> drops_;
};

}  // namespace Wreckfall::Environment::Obstacles
