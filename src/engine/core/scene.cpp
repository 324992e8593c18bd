/*
 * Keeps an active scene, which is replaced on a switch, and a persistent one, which survives it.
 * LoadScene only checks the name and records a pending request in the shared SceneState;
 * SwitchToScene does the actual replacement and sends the signals. DontDestroyOnLoad moves an
 * object tree from one scene to the other, and the SceneManager searches look in the active scene
 * before the persistent one.
 */
#include "engine/core/scene.h"

#include <deque>

#include "engine/core/engine.h"
#include "engine/core/engine_internal.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/templates.h"

namespace engine {

// Goes breadth first, so objects nearer the roots are visited earlier, and stops when the visitor
// returns true. Skipping an inactive object skips its whole subtree. Children are read after the
// visit, so the visitor must not destroy the object it is given.
void Scene::VisitAll(bool includeInactive, const std::function<bool(GameObject*)>& visit) const {
  std::deque<GameObject*> q(roots_.begin(), roots_.end());
  while (!q.empty()) {
    GameObject* g = q.front();
    q.pop_front();
    if (!includeInactive && !g->activeInHierarchy()) continue;
    if (visit(g)) return;
    for (Transform* c : g->transform().children()) q.push_back(c->gameObject());
  }
}
GameObject* Scene::FindObject(std::string_view name, bool includeInactive) const {
  GameObject* found = nullptr;
  VisitAll(includeInactive, [&](GameObject* g) { return g->name() == name ? (found = g, true) : false; });
  return found;
}
GameObject* Scene::FindWithTag(std::string_view tag, bool includeInactive) const {
  GameObject* found = nullptr;
  VisitAll(includeInactive, [&](GameObject* g) { return g->tag() == tag ? (found = g, true) : false; });
  return found;
}
std::vector<GameObject*> Scene::FindAllWithTag(std::string_view tag, bool includeInactive) const {
  std::vector<GameObject*> out;
  VisitAll(includeInactive, [&](GameObject* g) {
    if (g->tag() == tag) out.push_back(g);
    return false;
  });
  return out;
}

SceneState& SceneStateRef() {
  static SceneState s;
  return s;
}

// Reads the root list afresh each time round, and ends only because destroying a root takes it off
// that list.
static void DestroySceneObjects(Scene& s) {
  while (!s.roots().empty()) Engine::Get().DestroyNow(s.roots().back());
}

// Objects are destroyed while their Scene still exists. A requested load is dropped, and no scene
// signal is sent.
void DestroyAllScenes() {
  auto& ss = SceneStateRef();
  if (ss.active) DestroySceneObjects(*ss.active);
  if (ss.persistent) DestroySceneObjects(*ss.persistent);
  ss.active.reset();
  ss.persistent.reset();
  ss.hasPendingLoad = false;
  ss.pendingOps.clear();
}

static std::string SceneResource(std::string_view name) { return "Scenes/" + std::string(name); }

void SwitchToScene(const std::string& name) {
  auto& ss = SceneStateRef();
  const Template* t = Templates::Load(SceneResource(name));
  // Copied because the signals need the name after the old scene has been emptied and replaced.
  std::string oldName = ss.active ? ss.active->name() : std::string();
  if (ss.active) {
    DestroySceneObjects(*ss.active);
    // Listeners run while the old scene, now without objects, is still the active one.
    SceneManager::sceneUnloaded()(oldName);
  }
  ss.active = std::make_unique<Scene>(name);
  // Without a template the new scene is still made active, but empty.
  if (t) InstantiateSceneRoots(*t);
  // Sent after the new roots exist, so listeners can find them; on the first switch the old name
  // is empty.
  SceneManager::activeSceneChanged()(oldName, name);
}

namespace SceneManager {
bool SceneExists(std::string_view name) {
  // Checking first makes an unsafe name a plain false, without the warning Resolve would log.
  return Resources::IsSafePath(SceneResource(name)) && Resources::Resolve(SceneResource(name), {".json"}).has_value();
}
bool LoadScene(std::string_view name) {
  if (!SceneExists(name)) {
    Log::Warning("scene '" + std::string(name) + "' not found");
    return false;
  }
  auto& ss = SceneStateRef();
  // A second request before the switch replaces the first: asking for A and then B loads B.
  ss.pendingLoad = std::string(name);
  ss.hasPendingLoad = true;
  return true;
}
std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name) {
  auto op = std::make_shared<AsyncOperation>();
  if (!LoadScene(name)) {
    // A failed request comes back already done, so a caller waiting on isDone is not held up.
    op->isDone = true;
    return op;
  }
  SceneStateRef().pendingOps.push_back(op);
  return op;
}
std::string activeSceneName() {
  auto& ss = SceneStateRef();
  return ss.active ? ss.active->name() : std::string();
}
Scene* activeScene() { return SceneStateRef().active.get(); }
Scene* persistentScene() { return SceneStateRef().persistent.get(); }
// Works on the topmost parent, so passing a child moves its whole tree. Does nothing if the tree
// is already persistent.
void DontDestroyOnLoad(GameObject* obj) {
  if (!obj) return;
  Transform* root = obj->transform().root();
  Scene* p = persistentScene();
  GameObject* g = root->gameObject();
  if (!p || g->scene() == p) return;
  root->SetParent(nullptr);
  // Leaving the old list is what spares the tree when that scene's roots are destroyed.
  if (Scene* s = g->scene()) std::erase(s->mutableRoots(), g);
  g->SetSceneRecursive(p);
  p->mutableRoots().push_back(g);
}
Signal<const std::string&, const std::string&>& activeSceneChanged() {
  static Signal<const std::string&, const std::string&> s;
  return s;
}
Signal<const std::string&>& sceneUnloaded() {
  static Signal<const std::string&> s;
  return s;
}
GameObject* Find(std::string_view name) {
  for (Scene* s : {activeScene(), persistentScene()})
    if (s) if (auto* g = s->FindObject(name)) return g;
  return nullptr;
}
GameObject* FindWithTag(std::string_view tag) {
  for (Scene* s : {activeScene(), persistentScene()})
    if (s) if (auto* g = s->FindWithTag(tag)) return g;
  return nullptr;
}
// Matches from the active scene come first, then those from the persistent one.
std::vector<GameObject*> FindAllWithTag(std::string_view tag) {
  std::vector<GameObject*> out;
  for (Scene* s : {activeScene(), persistentScene()})
    if (s) for (auto* g : s->FindAllWithTag(tag)) out.push_back(g);
  return out;
}
}  // namespace SceneManager

}  // namespace engine
