/*
 * Implements the object tree's lifecycle: creation under a parent or scene root, component
 * attachment, active-state propagation, searches and physics callback dispatch. Registration,
 * component lifecycle steps and destruction are handed to the Engine, while this code keeps the
 * cached hierarchy flag, hook mask and component version in step. Hooks run in the middle of these
 * loops and may change the very lists being walked, so loops use indices, fixed bounds or
 * snapshots. The shared static buffers have no locking, so calls must stay on one thread.
 */
#include "engine/core/game_object.h"

#include <algorithm>
#include <deque>

#include "engine/core/engine.h"
#include "engine/core/engine_internal.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/templates.h"

namespace engine {

GameObject::GameObject(std::string name, Scene* scene) : scene_(scene) {
  name_ = std::move(name);
  BumpComponentsVersion();
}

void GameObject::BumpComponentsVersion() {
  // One counter serves all objects and is incremented before use, so the first version is 1 and
  // the field's initial 0 is never issued.
  static uint64_t next = 0;
  componentsVersion_ = ++next;
}

GameObject::~GameObject() {
  // Components go before the transform links they might read.
  components_.clear();
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
  // A child takes its parent's scene, even when that is not the active one, and is not listed
  // among the scene's roots.
  Scene* scene = parent ? parent->gameObject()->scene_ : SceneManager::activeScene();
  auto* g = new GameObject(std::move(name), scene);
  Engine::Get().RegisterObject(g);
  if (parent) {
    g->transform_.parent_ = parent;
    parent->children_.push_back(&g->transform_);
  } else if (scene) {
    scene->roots_.push_back(g);
  }
  // Set directly, without hooks, because a new object has no components yet.
  g->activeInHierarchy_ = parent ? parent->gameObject()->activeInHierarchy_ : true;
  return g;
}

void GameObject::SetSceneRecursive(Scene* s) {
  scene_ = s;
  for (Transform* c : transform_.children_) c->owner_->SetSceneRecursive(s);
}

void GameObject::Attach(std::unique_ptr<Component> c, uint32_t hooks) {
  Component* raw = c.get();
  raw->gameObject_ = this;
  raw->hooks_ = hooks;
  hookUnion_ |= hooks;
  components_.push_back(std::move(c));
  BumpComponentsVersion();
  // Awakening comes last, so a hook already finds its component linked and listed. On an inactive
  // object it waits until RefreshActiveInHierarchy turns the object on.
  if (activeInHierarchy_) Engine::Get().AwakenComponent(raw);
}

Component* GameObject::AddComponentByName(std::string_view typeName) {
  auto factory = ComponentRegistry::Find(typeName);
  if (!factory) {
    Log::Warning("unknown component type '" + std::string(typeName) + "' on " + name_);
    return nullptr;
  }
  return factory(*this);
}

void GameObject::MarkDestroyRequestedRecursive() {
  destroyRequested_ = true;
  for (Transform* c : transform_.children_) c->owner_->MarkDestroyRequestedRecursive();
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  RefreshActiveInHierarchy();
}

void GameObject::RefreshActiveInHierarchy() {
  Transform* p = transform_.parent_;
  // With an inactive parent, SetActive(true) changes only activeSelf_: the result stays false and
  // no hook runs until the parent's own refresh reaches this child.
  bool now = activeSelf_ && (!p || p->owner_->activeInHierarchy_);
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  Engine& e = Engine::Get();
  // The count is fixed first because Attach itself awakens components added by a hook once the
  // flag is true; visiting them here would awaken them twice.
  size_t n = components_.size();
  for (size_t i = 0; i < n && i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (c->destroyRequested()) continue;
    if (now) e.AwakenComponent(c);
    else e.DeactivateComponent(c);
  }
  // The hooks above may re-parent children: walk a snapshot, kept on one shared stack so that switching
  // objects on and off (pooled bullets) allocates nothing once the stack has grown.
  static std::vector<Transform*> snapshot;
  // Nested refreshes stack above this range: with three children at 0 to 2, a nested call starts
  // at 3 and shrinks back to 3. Indices stay valid if the vector reallocates.
  const size_t base = snapshot.size();
  snapshot.insert(snapshot.end(), transform_.children_.begin(), transform_.children_.end());
  const size_t end = snapshot.size();
  for (size_t i = base; i < end; ++i) snapshot[i]->owner_->RefreshActiveInHierarchy();
  snapshot.resize(base);
}

// Walks share one queue that keeps its storage, so a walk allocates nothing once it has grown. A walk started
// inside a visitor queues after the outer walk's entries and gives its part back when it ends.
void GameObject::VisitBreadthFirst(bool includeInactive, const std::function<bool(GameObject*)>& visit) {
  static std::vector<GameObject*> queue;
  struct Part {
    size_t start;
    ~Part() { queue.resize(start); }
  } part{queue.size()};
  queue.push_back(this);
  for (size_t i = part.start; i < queue.size(); ++i) {
    GameObject* g = queue[i];
    // Skipping an inactive object also skips its subtree, so a walk begun on an inactive object
    // visits nothing.
    if (!includeInactive && !g->activeInHierarchy_) continue;
    if (visit(g)) return;
    for (Transform* c : g->transform_.children_) queue.push_back(c->owner_);
  }
}

GameObject* GameObject::FindChild(std::string_view name, bool includeInactive) {
  GameObject* found = nullptr;
  VisitBreadthFirst(includeInactive, [&](GameObject* g) {
    if (g != this && g->name_ == name) { found = g; return true; }
    return false;
  });
  return found;
}
GameObject* GameObject::FindChildWithTag(std::string_view tag, bool includeInactive) {
  GameObject* found = nullptr;
  VisitBreadthFirst(includeInactive, [&](GameObject* g) {
    if (g != this && g->tag_ == tag) { found = g; return true; }
    return false;
  });
  return found;
}

template <class Fn>
static void ForEachWithHook(GameObject* g, uint32_t hook, Fn fn) {
  if (!(g->hookUnion() & hook)) return;
  // A callback may destroy this object, leaving g and comps dangling; the token is held separately
  // so it can be checked before either is touched again.
  auto token = g->lifeToken();
  const auto& comps = g->components();
  // Components added by a callback lie past this count and miss the current event.
  size_t n = comps.size();
  for (size_t i = 0; i < n && i < comps.size(); ++i) {
    Component* c = comps[i].get();
    if ((c->hooks() & hook) && !c->destroyRequested() && c->isActiveAndEnabled()) {
      fn(c);
      if (!*token) return;
    }
  }
}
void GameObject::DispatchCollisionEnter(const Collision2D& col) {
  ForEachWithHook(this, kHookCollisionEnter, [&](Component* c) { c->OnCollisionEnter2D(col); });
}
void GameObject::DispatchTriggerEnter(Collider2D* other) {
  ForEachWithHook(this, kHookTriggerEnter, [&](Component* c) { c->OnTriggerEnter2D(other); });
}
void GameObject::DispatchTriggerExit(Collider2D* other) {
  ForEachWithHook(this, kHookTriggerExit, [&](Component* c) { c->OnTriggerExit2D(other); });
}
void GameObject::DispatchJointBreak(Joint2D* joint) {
  ForEachWithHook(this, kHookJointBreak, [&](Component* c) { c->OnJointBreak2D(joint); });
}

void Destroy(GameObject* obj, float delaySeconds) {
  if (obj) Engine::Get().QueueDestroy(obj, delaySeconds);
}
void Destroy(Component* c) {
  if (c) Engine::Get().QueueDestroy(c);
}
void DestroyImmediate(GameObject* obj) {
  if (obj) Engine::Get().DestroyNow(obj);
}

}  // namespace engine
