/*
 * Hands out reusable game objects from one process-wide table of pools keyed by template pointer.
 * The static Spawn goes through Init, which creates the table and the template's pool when they
 * are missing, and then asks that pool for an object. The static Despawn finds the way back
 * through the PoolMember component the pool attached when it instantiated the object. The
 * component instance holds something separate: a map from enumeration values to lazily loaded
 * templates, filled in Awake and read by GetPrefabs.
 */
#include "props/pool_manager.h"

#include <array>
#include <memory>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"

namespace Wreckfall {
namespace {

using Registry = std::map<const engine::Template*, std::unique_ptr<PoolManager::Pool>>;

// The table sits behind a pointer because a process reset drops it to null, so callers must test
// it before use. The static initializer registers that reset once, on the first call.
std::unique_ptr<Registry>& GreatePool() {
  static std::unique_ptr<Registry> r;
  static const bool registered = (engine::ProcessState::RegisterReset([] { r.reset(); }), true);
  (void)registered;
  return r;
}

// Indexed by the numeric value of PrefabName, so both lists must keep the same order: BowHit is 19
// and its path is the twentieth entry.
const std::array<std::string, PoolManager::kPrefabCount>& Paths() {
  static const std::array<std::string, PoolManager::kPrefabCount> paths = {
      "Environment/Props/Bullet/Ak47MBullet",        "Environment/Props/Bullet/AcidWeaponBullet",
      "Environment/Props/Bullet/BowBullet",          "Environment/Props/Bullet/FireBowBullet",
      "Environment/Props/Bullet/IceBowBullet",       "Environment/Props/Bullet/CannonBullet",
      "Environment/Props/Bullet/CatapultBullet",     "Environment/Props/Bullet/CeilingTurretBullet",
      "Environment/Props/Bullet/DroneBullet",        "Environment/Props/Bullet/IceGunBullet",
      "Environment/Props/Bullet/MachineGunBullet",   "Environment/Props/Bullet/PistolGunBullet",
      "Environment/Props/Bullet/RevolverGunBullet",  "Environment/Props/HitEffect/AK47MHit",
      "Environment/Props/HitEffect/AcidWeaponHit",   "Environment/Props/HitEffect/CannonHit",
      "Environment/Props/HitEffect/CatapultHit",     "Environment/Props/HitEffect/CeilingTurretHit",
      "Environment/Props/HitEffect/DroneHit",        "Environment/Props/HitEffect/BowHit",
      "Environment/Props/HitEffect/IceGunHit",       "Environment/Props/HitEffect/MachineGunHit",
      "Environment/Props/HitEffect/PistolGunHit",    "Environment/Props/HitEffect/RevolverGunHit"};
  return paths;
}

}  // namespace

PoolManager::Pool::Pool(const engine::Template* pattern, int initialQuantity) : poolPattern(pattern) {
  // Reserves room only; no object is instantiated until Spawn needs one.
  inactive.reserve(static_cast<size_t>(initialQuantity));
}

engine::GameObject* PoolManager::Pool::Spawn() {
  // Each pass pops one entry, so dead or doomed objects are skipped until a live one turns up or
  // the stack is empty and a new one is made. Spawn does not activate what it returns.
  for (;;) {
    if (inactive.empty()) {
      engine::GameObject* g = engine::Instantiate(*poolPattern);
      if (!g) return nullptr;
      // Without this back pointer Despawn would destroy the object instead of pooling it.
      g->AddComponent<PoolMember>()->myPool = this;
      total.push_back(g);
      return g;
    }
    engine::Weak<engine::GameObject> top = inactive.back();
    inactive.pop_back();
    if (engine::GameObject* g = top.get(); g && !g->destroyRequested()) return g;
  }
}

void PoolManager::Pool::Despawn(engine::GameObject* obj) {
  obj->SetActive(false);
  inactive.push_back(obj);
}

// The lists keep their entries afterwards; Spawn discards the dead ones as it pops them.
void PoolManager::Pool::RemoveTotalMember() {
  for (auto& w : total)
    if (engine::GameObject* g = w.get(); g && !g->destroyRequested()) engine::Destroy(g);
}

const engine::Template* PoolManager::PrefabInfo::ObjectPrefab() {
  if (!_prefab) _prefab = engine::Templates::Load(resoucePath);
  return _prefab;
}

const std::string& PoolManager::PrefabPath(PrefabName name) { return Paths()[static_cast<size_t>(name)]; }

void PoolManager::Init(const engine::Template* pattern) {
  auto& reg = GreatePool();
  if (!reg) reg = std::make_unique<Registry>();
  if (pattern && !reg->count(pattern)) (*reg)[pattern] = std::make_unique<Pool>(pattern, DEFAULT_POOL_SIZE);
}

engine::GameObject* PoolManager::Spawn(const engine::Template* pattern) {
  Init(pattern);
  // Stops a null key from being inserted by operator[] below and its empty pool dereferenced.
  if (!pattern) return nullptr;
  return (*GreatePool())[pattern]->Spawn();
}

void PoolManager::Despawn(engine::GameObject* obj, bool _forceDespawn) {
  if (!obj) return;
  PoolMember* m = obj->GetComponent<PoolMember>();
  if (!m || !m->myPool) {
    engine::Destroy(obj);
    return;
  }
  // An inactive object is normally already on the stack, and pushing it twice would let two spawns
  // return the same object. Forcing skips this test, so the caller must know the object is not
  // idle.
  if (obj->activeSelf() || _forceDespawn) m->myPool->Despawn(obj);
}

void PoolManager::RemoveAllPoolobj() {
  if (auto& reg = GreatePool())
    for (auto& [pattern, pool] : *reg) pool->RemoveTotalMember();
}

PoolManager::Pool* PoolManager::PoolOf(const engine::Template* pattern) {
  auto& reg = GreatePool();
  if (!reg) return nullptr;
  auto it = reg->find(pattern);
  return it == reg->end() ? nullptr : it->second.get();
}

const engine::Template* PoolManager::GetPrefabs(PrefabName name) {
  auto it = dictPrefabs.find(name);
  return it == dictPrefabs.end() ? nullptr : it->second.ObjectPrefab();
}

void PoolManager::Awake() {
  // A second manager leaves before the base Awake and before filling its map.
  if (PoolManager* existing = instance(); existing && existing != this) {
    engine::Destroy(gameObject());
    return;
  }
  UBehavior<PoolManager>::Awake();
  LoadFromResource();
}

void PoolManager::LoadFromResource() {
  for (int i = 0; i < kPrefabCount; ++i)
    dictPrefabs.emplace(static_cast<PrefabName>(i), PrefabInfo(Paths()[static_cast<size_t>(i)]));
}

WF_REGISTER_COMPONENT(PoolManager);

}  // namespace Wreckfall
