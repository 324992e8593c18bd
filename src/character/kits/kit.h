// Base of the gadgets strapped to one part of the figure; fired at most once per run.
// Template fields: "localPosition", "localEulerAngles", "attachedPartName".
#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/templates.h"

namespace engine {
class GameObject;
class Rigidbody2D;
class Transform;
}  // namespace engine

namespace Wreckfall::Character {

class Kit : public engine::Component {
 public:
  engine::Vec3 localPosition{};
  engine::Vec3 localEulerAngles{};
  std::string attachedPartName = "vertebra_2";

  virtual bool IsKitUsable() { return !used; }
  virtual void UseKit() { used = true; }
  // Parks the kit out of view, then on the next frame attaches it to its part of the current body.
  void AttachToCurrentBody();
  engine::GameObject* attachedGameObject() const { return attachedGameObject_.get(); }
  void Serialize(engine::Archive& archive) override;

 protected:
  bool used = false;
  engine::Weak<engine::GameObject> attachedGameObject_;
  engine::Rigidbody2D* attachedRigidbody2D = nullptr;
  engine::Transform* attachedTransform = nullptr;
};

}  // namespace Wreckfall::Character
