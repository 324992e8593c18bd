// Colliders: the shapes of a body. A collider attaches to the rigid body of its object or of its nearest
// ancestor that has one (colliders of child objects make a compound body, placed by their transform
// relative to the body). With no rigid body above it, a collider is static scenery and follows its
// transform when the object is moved. Transform scale applies to sizes (circles take the larger axis).
#pragma once
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/templates.h"
#include "engine/physics/physics_material.h"

class b2Body;
class b2Fixture;

namespace engine {

class Rigidbody2D;
class PhysicsWorld;
struct ShapeList;
struct ShapeFrame;

class Collider2D : public Component {
 public:
  ~Collider2D() override;

  // The rigid body the collider moves with (nullptr for static scenery).
  Rigidbody2D* attachedRigidbody() const;

  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool on);
  Vec2 offset() const { return offset_; }
  void SetOffset(Vec2 o);
  // Shapes the mass distribution; sets the mass only when the body uses auto mass.
  float density() const { return density_; }
  void SetDensity(float d);

  // The material used: the collider's own, else its body's, else the defaults.
  const std::shared_ptr<PhysicsMaterial2D>& sharedMaterial() const { return material_; }
  void SetSharedMaterial(std::shared_ptr<PhysicsMaterial2D> m);
  float friction() const;
  float bounciness() const;

  // World-space box around the collider as it is in the world now (empty at the transform when it
  // takes no part in the world, e.g. disabled).
  Bounds bounds() const;
  // The point of the collider nearest to the position; the position itself when it lies inside.
  Vec2 ClosestPoint(Vec2 position) const;
  bool OverlapPoint(Vec2 point) const;
  // Touching by the contacts of the last step.
  bool IsTouching(const Collider2D* other) const;
  bool IsTouchingLayers(int layerMask = -1) const;
  // Whether the collider is in the world now (enabled, active, with valid geometry).
  bool inWorld() const { return !fixtures_.empty(); }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Serialize(Archive& archive) override;

  // Engine internals (physics module only).
  enum class Attach : uint8_t { None, OnBody, Compound, Static };
  void Rebuild();
  void Release();
  void PreStep();
  void RefreshMaterial();
  void Refilter();
  void OnFixturesLost();  // the body they were on was destroyed
  void DetachFromWorld();
  int layer() const { return layer_; }
  b2Body* b2body() const { return body_; }
  const std::vector<b2Fixture*>& fixtures() const { return fixtures_; }
  uint64_t serial() const { return serial_; }  // when its fixtures were made
  int worldIndex = -1;

 protected:
  Collider2D() = default;
  // Appends the collider's shapes, with local points mapped into body space by the frame.
  virtual void BuildShapes(const ShapeFrame& frame, ShapeList& out) const = 0;
  virtual void SerializeShape(Archive& archive) {}
  // Call after a geometry field changed.
  void GeometryChanged();

 private:
  Rigidbody2D* FindRigidbody() const;
  bool ComputeFrame(ShapeFrame& frame) const;

  bool isTrigger_ = false;
  Vec2 offset_;
  float density_ = 1;
  std::shared_ptr<PhysicsMaterial2D> material_;

  PhysicsWorld* world_ = nullptr;
  Rigidbody2D* rb_ = nullptr;
  b2Body* body_ = nullptr;  // the rigid body's, or the collider's own static body
  std::vector<b2Fixture*> fixtures_;
  Attach attach_ = Attach::None;
  bool active_ = false;
  bool warnedShape_ = false;
  int layer_ = 0;
  uint32_t seenVersion_ = 0;
  uint64_t serial_ = 0;
  float frame_[6] = {};  // the body-space frame the fixtures were made with
};

class BoxCollider2D : public Collider2D {
 public:
  WF_COMPONENT_NAME(BoxCollider2D)
  Vec2 size() const { return size_; }
  void SetSize(Vec2 s) { size_ = s; GeometryChanged(); }
  // Rounds the corners; the box grows by the radius.
  float edgeRadius() const { return edgeRadius_; }
  void SetEdgeRadius(float r) { edgeRadius_ = r; GeometryChanged(); }

 protected:
  void BuildShapes(const ShapeFrame& frame, ShapeList& out) const override;
  void SerializeShape(Archive& archive) override;

 private:
  Vec2 size_{1, 1};
  float edgeRadius_ = 0;
};

class CircleCollider2D : public Collider2D {
 public:
  WF_COMPONENT_NAME(CircleCollider2D)
  float radius() const { return radius_; }
  void SetRadius(float r) { radius_ = r; GeometryChanged(); }

 protected:
  void BuildShapes(const ShapeFrame& frame, ShapeList& out) const override;
  void SerializeShape(Archive& archive) override;

 private:
  float radius_ = 0.5f;
};

// Any simple polygon, in either winding; it is cut into convex pieces for the world.
class PolygonCollider2D : public Collider2D {
 public:
  WF_COMPONENT_NAME(PolygonCollider2D)
  const std::vector<Vec2>& points() const { return points_; }
  void SetPoints(std::vector<Vec2> pts) { points_ = std::move(pts); GeometryChanged(); }

 protected:
  void BuildShapes(const ShapeFrame& frame, ShapeList& out) const override;
  void SerializeShape(Archive& archive) override;

 private:
  std::vector<Vec2> points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
};

enum class CapsuleDirection2D { Vertical = 0, Horizontal = 1 };

// A box with round ends along its direction; when the size is shorter along the direction than across
// it, a circle.
class CapsuleCollider2D : public Collider2D {
 public:
  WF_COMPONENT_NAME(CapsuleCollider2D)
  Vec2 size() const { return size_; }
  void SetSize(Vec2 s) { size_ = s; GeometryChanged(); }
  CapsuleDirection2D direction() const { return direction_; }
  void SetDirection(CapsuleDirection2D d) { direction_ = d; GeometryChanged(); }

 protected:
  void BuildShapes(const ShapeFrame& frame, ShapeList& out) const override;
  void SerializeShape(Archive& archive) override;

 private:
  Vec2 size_{0.5f, 1};
  CapsuleDirection2D direction_ = CapsuleDirection2D::Vertical;
};

}  // namespace engine
