// The record a contact-begin callback receives, seen from the receiving object. As game code expects:
// `collider`, `rigidbody` and `gameObject` are the OTHER side; `otherCollider` and `otherRigidbody` are
// the receiver's own. relativeVelocity is the other body's velocity minus the own body's velocity at the
// first contact point, measured before the solver changed them. Contact normals point from the other
// collider towards the receiver's.
#pragma once
#include <array>

#include "engine/core/math.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
class GameObject;
class Transform;

struct ContactPoint2D {
  Vec2 point;
  Vec2 normal;
  float separation = 0;
  float normalImpulse = 0;   // from the first solve of the contact
  float tangentImpulse = 0;
};

struct Collision2D {
  Collider2D* collider = nullptr;          // the other collider
  Collider2D* otherCollider = nullptr;     // the receiver's collider
  Rigidbody2D* rigidbody = nullptr;        // the other collider's body (nullptr for scenery)
  Rigidbody2D* otherRigidbody = nullptr;   // the receiver's body
  GameObject* gameObject = nullptr;        // the other collider's object
  Vec2 relativeVelocity;
  int contactCount = 0;
  std::array<ContactPoint2D, 2> contacts{};

  Transform* transform() const;
  const ContactPoint2D& GetContact(int i) const { return contacts[static_cast<size_t>(i)]; }
};

}  // namespace engine
