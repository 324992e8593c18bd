// A map's missile launcher: the first limb in its trigger starts it, and it fires its three homing
// missiles 3 s apart (the first at once), taken from a pool of copies of the missile it shows.
#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/templates.h"

namespace engine {
class GameObject;
}

namespace Wreckfall::Environment::Obstacles {

class LaunchBase : public engine::Component {
 public:
  WF_COMPONENT_NAME(LaunchBase)
  static constexpr int kPoolSize = 3;
  static constexpr float kRegrowDelay = 0.07f, kRegrowTime = 0.07f;

  engine::Weak<engine::GameObject> missile;  // "missile": shown loaded, and the pattern of the copies
  std::string poolingKey;
  float coolDown = 3;
  float lastShot = -100000;
  int missiles = 3;
  bool shooting = false;

  void Start() override;
  void Update() override;
  void OnTriggerEnter2D(engine::Collider2D* other) override;
  void Serialize(engine::Archive& archive) override;

 private:
  void Fire();
};

}  // namespace Wreckfall::Environment::Obstacles
