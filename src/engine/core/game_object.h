// Scene objects: name, tag, layer, active flag, a transform and components looked up by type.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

namespace engine {

class Scene;

class GameObject : public Object {
 public:
  // Creates an active object at the root of the active scene (or under parent).
  static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
  ~GameObject() override;

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Scene* scene() const { return scene_; }

  const std::string& tag() const { return tag_; }
  void SetTag(std::string t) { tag_ = std::move(t); }
  bool CompareTag(std::string_view t) const { return tag_ == t; }
  int layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    Attach(std::move(c), HooksOf<T>());
    return raw;
  }
  // Adds a registered component type by name (nullptr if unknown).
  Component* AddComponentByName(std::string_view typeName);

  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* p = dynamic_cast<T*>(c.get())) if (!p->destroyRequested()) return p;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* p = dynamic_cast<T*>(c.get())) if (!p->destroyRequested()) out.push_back(p);
    return out;
  }
  // Breadth-first over this object and its descendants.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) {
    T* found = nullptr;
    VisitBreadthFirst(includeInactive, [&](GameObject* g) { return (found = g->GetComponent<T>()) != nullptr; });
    return found;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) {
    std::vector<T*> out;
    VisitBreadthFirst(includeInactive, [&](GameObject* g) {
      for (T* c : g->GetComponents<T>()) out.push_back(c);
      return false;
    });
    return out;
  }
  template <class T>
  T* GetComponentInParent() {
    for (Transform* t = &transform_; t; t = t->parent())
      if (T* c = t->gameObject()->GetComponent<T>()) return c;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  // Changes whenever the component list (or a component's pending destruction) changes; unique across all
  // objects ever made, so a cache keyed by it cannot be fooled by a reused address.
  uint64_t componentsVersion() const { return componentsVersion_; }

  // Breadth-first walk of this object and its descendants; the visitor returns true to stop.
  void VisitBreadthFirst(bool includeInactive, const std::function<bool(GameObject*)>& visit);
  // Breadth-first search of descendants (not this object) by name or tag.
  GameObject* FindChild(std::string_view name, bool includeInactive = true);
  GameObject* FindChildWithTag(std::string_view tag, bool includeInactive = true);

  // Physics callbacks go to every enabled component that implements the hook.
  uint32_t hookUnion() const { return hookUnion_; }
  void MarkDestroyRequestedRecursive();
  void SetSceneRecursive(Scene* s);  // engine-internal
  void DispatchCollisionEnter(const Collision2D& c);
  void DispatchTriggerEnter(Collider2D* other);
  void DispatchTriggerExit(Collider2D* other);
  void DispatchJointBreak(Joint2D* joint);

 private:
  friend class Engine;
  friend class Scene;
  friend class Transform;
  friend class Component;
  GameObject(std::string name, Scene* scene);
  void Attach(std::unique_ptr<Component> c, uint32_t hooks);
  void RefreshActiveInHierarchy();
  void BumpComponentsVersion();

  Transform transform_{this};
  Scene* scene_ = nullptr;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  uint32_t hookUnion_ = 0;
  uint64_t componentsVersion_ = 0;
  std::vector<std::unique_ptr<Component>> components_;
};

// Destruction is deferred to the end of the frame (children first); handles read empty after it.
void Destroy(GameObject* obj, float delaySeconds = 0);
void Destroy(Component* c);
// Immediate destruction, for engine code and tests only.
void DestroyImmediate(GameObject* obj);

}  // namespace engine
