/*
 * Keeps one pool per template in a map made on the first spawn. A spawn pops the newest idle copy
 * or instantiates one, and a new copy gets a PoolMember pointing at its pool; the static Despawn
 * reads that pointer to find the way back. Idle copies are held weakly, so they can be destroyed
 * elsewhere without telling the pool.
 */
#include "props/traps/simple_pool.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "framework/settings/contemplator.h"

namespace {

using Pools = std::map<const engine::Template*, std::unique_ptr<SimplePool::Pool>>;

std::unique_ptr<Pools>& pools() {
  static std::unique_ptr<Pools> p;
  // Registered on the first call only. The reset empties the pointer, so callers test it for null
  // and Spawn builds a new map.
  static const bool registered = (engine::ProcessState::RegisterReset([] { p.reset(); }), true);
  (void)registered;
  return p;
}

std::string LastSegment(const std::string& path) {
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

SimplePool::Pool::Pool(const engine::Template* p, int capacity) : prefab(p) {
  inactive.reserve(static_cast<size_t>(capacity));
}

engine::GameObject* SimplePool::Pool::Spawn(engine::Vec3 position, float rotation) {
  engine::GameObject* obj = nullptr;
  // Dead entries are dropped on the way: with two on top of a live copy, both are popped and the
  // third is used.
  while (!obj) {
    if (inactive.empty()) {
      obj = engine::Instantiate(*prefab, position, rotation);
      if (!obj) return nullptr;
      // A path ending in "fx/boom" names the first copy "boom (1)"; numbers count per pool.
      obj->SetName(LastSegment(prefab->path()) + " (" + std::to_string(nextId++) + ")");
      obj->AddComponent<PoolMember>()->myPool = this;
      break;
    }
    engine::Weak<engine::GameObject> top = inactive.back();
    inactive.pop_back();
    // A copy destroyed while idle (its run container went away) is skipped.
    if (engine::GameObject* g = top.get(); g && !g->destroyRequested()) obj = g;
  }
  lastObjectActive = obj;
  obj->transform().SetPositionAndRotation(position, rotation);
  obj->SetActive(true);
  return obj;
}

void SimplePool::Pool::Despawn(engine::GameObject* obj) {
  obj->SetActive(false);
  inactive.push_back(obj);
  lastObjectActive.reset();
}

engine::GameObject* SimplePool::Spawn(const engine::Template* prefab, engine::Vec3 position, float rotation) {
  if (!prefab) return nullptr;
  auto& p = pools();
  if (!p) p = std::make_unique<Pools>();
  auto& pool = (*p)[prefab];
  if (!pool) pool = std::make_unique<Pool>(prefab, kInitialCapacity);
  return pool->Spawn(position, rotation);
}

void SimplePool::Despawn(engine::GameObject* obj, bool _forceDespawn) {
  if (!obj) return;
  PoolMember* member = obj->GetComponent<PoolMember>();
  if (!member || !member->myPool) {
    Vorlo::Contemplator::Log("Object '" + obj->name() + "' wasn't spawned from a pool. Destroying it instead.",
                             Vorlo::LogTypes::INFO);
    engine::Destroy(obj);
    return;
  }
  // Without force, a copy that is already inactive is left alone, so it isn't stacked twice.
  if (obj->activeSelf() || _forceDespawn) member->myPool->Despawn(obj);
}

SimplePool::Pool* SimplePool::PoolOf(const engine::Template* prefab) {
  auto& p = pools();
  if (!p) return nullptr;
  auto it = p->find(prefab);
  return it == p->end() ? nullptr : it->second.get();
}
