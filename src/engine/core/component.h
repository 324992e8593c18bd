// Components: behaviour attached to a scene object. A component type overrides only the hooks it needs;
// the engine records which ones at creation and never calls the rest (the per-frame lists hold only
// components that implement the hook).
#pragma once
#include <cstdint>
#include <exception>
#include <functional>

#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace engine {

class GameObject;
class Transform;
class Archive;
class Collider2D;
class Joint2D;
struct Collision2D;

enum Hook : uint32_t {
  kHookAwake = 1u << 0,
  kHookOnEnable = 1u << 1,
  kHookStart = 1u << 2,
  kHookFixedUpdate = 1u << 3,
  kHookUpdate = 1u << 4,
  kHookLateUpdate = 1u << 5,
  kHookOnDisable = 1u << 6,
  kHookOnDestroy = 1u << 7,
  kHookCollisionEnter = 1u << 8,
  kHookTriggerEnter = 1u << 9,
  kHookTriggerExit = 1u << 10,
  kHookJointBreak = 1u << 11,
};

class Component : public Object {
 public:
  ~Component() override;

  GameObject* gameObject() const { return gameObject_; }
  Transform& transform() const;
  bool enabled() const { return enabled_; }
  void SetEnabled(bool on);
  // Enabled, and its object is active in the hierarchy.
  bool isActiveAndEnabled() const;
  uint32_t hooks() const { return hooks_; }
  bool awakenedFlag() const { return awakened_; }

  // Routines run on this component; they stop when its object is deactivated or destroyed.
  // An exception escaping the routine goes to onError (or is logged as an error when none is given).
  RoutineHandle StartRoutine(Routine routine, std::function<void(std::exception_ptr)> onError = {});
  void StopRoutine(RoutineHandle& handle);
  void StopAllRoutines();

  // Lifecycle hooks.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  // Physics callbacks, delivered after the world step.
  virtual void OnCollisionEnter2D(const Collision2D& collision) {}
  virtual void OnTriggerEnter2D(Collider2D* other) {}
  virtual void OnTriggerExit2D(Collider2D* other) {}
  virtual void OnJointBreak2D(Joint2D* joint) {}

  // Serialised fields: one visitor for loading from templates and for cloning.
  virtual void Serialize(Archive& archive) {}
  // Name under which the type is registered ("" for unregistered types).
  virtual const char* typeName() const { return ""; }

 protected:
  Component() = default;

 private:
  friend class GameObject;
  friend class Engine;
  GameObject* gameObject_ = nullptr;
  uint32_t hooks_ = 0;
  bool enabled_ = true;
  bool awakened_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not
  int slot_[3] = {-1, -1, -1};  // index in the fixed/update/late lists
};

// Which hooks a component type overrides, found from the member pointers' types.
template <class T>
constexpr uint32_t HooksOf() {
  uint32_t h = 0;
  if constexpr (!std::is_same_v<decltype(&T::Awake), void (Component::*)()>) h |= kHookAwake;
  if constexpr (!std::is_same_v<decltype(&T::OnEnable), void (Component::*)()>) h |= kHookOnEnable;
  if constexpr (!std::is_same_v<decltype(&T::Start), void (Component::*)()>) h |= kHookStart;
  if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) h |= kHookFixedUpdate;
  if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) h |= kHookUpdate;
  if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) h |= kHookLateUpdate;
  if constexpr (!std::is_same_v<decltype(&T::OnDisable), void (Component::*)()>) h |= kHookOnDisable;
  if constexpr (!std::is_same_v<decltype(&T::OnDestroy), void (Component::*)()>) h |= kHookOnDestroy;
  if constexpr (!std::is_same_v<decltype(&T::OnCollisionEnter2D), void (Component::*)(const Collision2D&)>)
    h |= kHookCollisionEnter;
  if constexpr (!std::is_same_v<decltype(&T::OnTriggerEnter2D), void (Component::*)(Collider2D*)>)
    h |= kHookTriggerEnter;
  if constexpr (!std::is_same_v<decltype(&T::OnTriggerExit2D), void (Component::*)(Collider2D*)>)
    h |= kHookTriggerExit;
  if constexpr (!std::is_same_v<decltype(&T::OnJointBreak2D), void (Component::*)(Joint2D*)>) h |= kHookJointBreak;
  return h;
}

}  // namespace engine
