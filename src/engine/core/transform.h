// The transform of a scene object: local position (with z), rotation about z in degrees and 3D scale,
// relative to the parent; ordered children. World values are composed from the parent chain on request.
#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class GameObject;

class Transform {
 public:
  GameObject* gameObject() const { return owner_; }

  Vec3 localPosition() const { return localPosition_; }
  float localRotation() const { return localRotation_; }
  Vec3 localScale() const { return localScale_; }
  void SetLocalPosition(Vec3 p) { localPosition_ = p; MarkChanged(); }
  void SetLocalRotation(float degrees) { localRotation_ = degrees; MarkChanged(); }
  void SetLocalScale(Vec3 s) { localScale_ = s; MarkChanged(); }

  Vec3 position() const;
  float rotation() const;
  Vec3 lossyScale() const;
  void SetPosition(Vec3 world);
  void SetPosition(Vec2 world) { SetPosition(Vec3(world, position().z)); }
  void SetRotation(float worldDegrees);
  void SetPositionAndRotation(Vec3 world, float worldDegrees);
  void Translate(Vec3 worldDelta) { SetPosition(position() + worldDelta); }
  void Rotate(float degrees) { SetLocalRotation(localRotation_ + degrees); }

  // Points include position, rotation and scale; directions only rotation; vectors rotation and scale.
  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;
  Vec2 TransformDirection(Vec2 local) const;
  Vec2 InverseTransformDirection(Vec2 world) const;
  Vec2 TransformVector(Vec2 local) const;
  Vec2 InverseTransformVector(Vec2 world) const;
  Vec2 right() const { return TransformDirection({1, 0}); }
  Vec2 up() const { return TransformDirection({0, 1}); }

  Transform* parent() const { return parent_; }
  Transform* root();
  // Keeps the world pose by default, like re-parenting a picture by hand.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int i) const { return children_[static_cast<size_t>(i)]; }
  const std::vector<Transform*>& children() const { return children_; }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling();
  bool IsChildOf(const Transform* ancestor) const;  // true for itself too
  // Direct-child path lookup, "a/b/c"; includes inactive children.
  Transform* Find(std::string_view path) const;

  // Set whenever code moves this transform or an ancestor; physics clears it after syncing a body.
  bool hasChanged = false;
  // Bumped on every change of this transform or an ancestor (cheap "did anything move" test).
  uint32_t version() const { return version_; }

  // Used by physics to write a body's pose without flagging a move made by code.
  void SetWorldPoseSilently(Vec2 position, float degrees);

 private:
  friend class GameObject;
  friend class Engine;
  explicit Transform(GameObject* owner) : owner_(owner) {}
  void MarkChanged();
  void BumpVersion();
  void DetachFromParent();

  GameObject* owner_;
  Vec3 localPosition_{};
  float localRotation_ = 0;
  Vec3 localScale_{1, 1, 1};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  uint32_t version_ = 0;
};

}  // namespace engine
