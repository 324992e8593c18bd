// Shared friction and bounciness. One material may serve many colliders (and rigid bodies, whose
// colliders without a material of their own use it); changing it changes them all from the next step.
#pragma once
#include <memory>
#include <string>

namespace engine {

class PhysicsMaterial2D {
 public:
  PhysicsMaterial2D(float friction = 0.4f, float bounciness = 0.0f) : friction_(friction), bounciness_(bounciness) {}
  static std::shared_ptr<PhysicsMaterial2D> Create(float friction = 0.4f, float bounciness = 0.0f) {
    return std::make_shared<PhysicsMaterial2D>(friction, bounciness);
  }
  // One material per exact (friction, bounciness) pair, for templates that name a material by its values.
  static std::shared_ptr<PhysicsMaterial2D> Shared(float friction, float bounciness);

  float friction() const { return friction_; }
  float bounciness() const { return bounciness_; }
  void SetFriction(float f);
  void SetBounciness(float b);

  std::string name;

  // Friction and bounciness of a collider with no material anywhere.
  static constexpr float kDefaultFriction = 0.4f;
  static constexpr float kDefaultBounciness = 0.0f;

 private:
  float friction_, bounciness_;
};

}  // namespace engine
