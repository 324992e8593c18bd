// Scenes: a scene is a template file listing root objects ("Scenes/<name>"). One scene is active at a
// time; objects marked to survive live in a separate persistent scene.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/signal.h"

namespace engine {

class GameObject;

class Scene {
 public:
  explicit Scene(std::string name) : name_(std::move(name)) {}
  const std::string& name() const { return name_; }
  const std::vector<GameObject*>& roots() const { return roots_; }
  // Breadth-first over all objects of the scene.
  GameObject* FindObject(std::string_view name, bool includeInactive = false) const;
  GameObject* FindWithTag(std::string_view tag, bool includeInactive = false) const;
  std::vector<GameObject*> FindAllWithTag(std::string_view tag, bool includeInactive = false) const;
  void VisitAll(bool includeInactive, const std::function<bool(GameObject*)>& visit) const;
  // Extension slot for engine systems that keep per-scene state (the physics world).
  struct Extension { virtual ~Extension() = default; };
  std::unique_ptr<Extension>& extension(int slot) { return extensions_[slot]; }
  static constexpr int kPhysicsSlot = 0, kRenderSlot = 1;

 public:
  // Engine-internal: the root list (use roots() to read).
  std::vector<GameObject*>& mutableRoots() { return roots_; }

 private:
  friend class GameObject;
  friend class Transform;
  friend class Engine;
  std::string name_;
  std::vector<GameObject*> roots_;
  std::unique_ptr<Extension> extensions_[4];
};

// Progress of an asynchronous scene load: progress climbs to 0.9 while loading, 1 when the scene is active.
struct AsyncOperation {
  float progress = 0;
  bool isDone = false;
  bool allowSceneActivation = true;
};

namespace SceneManager {
// Loads at the end of the current frame. Returns false (with a warning) if no scene file has that name.
bool LoadScene(std::string_view name);
std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
std::string activeSceneName();
Scene* activeScene();
Scene* persistentScene();
bool SceneExists(std::string_view name);
// Marks a root object to survive scene changes.
void DontDestroyOnLoad(GameObject* obj);
// (previous scene name, new scene name)
Signal<const std::string&, const std::string&>& activeSceneChanged();
Signal<const std::string&>& sceneUnloaded();
// Finds an object by name in the active and the persistent scene (active objects only).
GameObject* Find(std::string_view name);
GameObject* FindWithTag(std::string_view tag);
std::vector<GameObject*> FindAllWithTag(std::string_view tag);
}  // namespace SceneManager

// First component of type T in the loaded scenes, breadth-first.
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
  T* found = nullptr;
  for (Scene* s : {SceneManager::activeScene(), SceneManager::persistentScene()}) {
    if (!s || found) continue;
    s->VisitAll(includeInactive, [&](GameObject* g) { return (found = g->GetComponent<T>()) != nullptr; });
  }
  return found;
}

}  // namespace engine
