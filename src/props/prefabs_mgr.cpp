/*
 * Maps enumeration values to templates through one process-wide table. GetPrefab fills the table
 * from PrefabConfig on its first call, then lets the entry load its template on demand; an unknown
 * name gives nullptr.
 */
#include "props/prefabs_mgr.h"

#include "engine/core/game_object.h"

#include "engine/core/engine.h"

namespace MuroFramework {
namespace {
struct Registry {
  bool isIntitial = false;
  std::map<PrefabName, PrefabsMgr::PrefabInfo> dictPrefabs;
};
Registry& State() {
  static Registry r;
  // Assigning a fresh Registry clears the flag and the table together, so the next GetPrefab fills
  // it again.
  static const bool registered = (engine::ProcessState::RegisterReset([] { r = Registry{}; }), true);
  (void)registered;
  return r;
}
void Fill(Registry& r) {
  // Replaces existing entries, which also drops their cached template pointers and makes the next
  // request load again.
  for (const auto& [name, path] : PrefabConfig::PrefabPath()) r.dictPrefabs.insert_or_assign(name, PrefabsMgr::PrefabInfo(path));
}
}  // namespace

const std::map<PrefabName, std::string>& PrefabConfig::PrefabPath() {
  static const std::map<PrefabName, std::string> paths = {{PrefabName::MeteorExplosion, "Effects/MeteorExplosion"}};
  return paths;
}

const engine::Template* PrefabsMgr::PrefabInfo::ObjectPrefab() {
  if (!_prefab) _prefab = engine::Templates::Load(resoucePath);
  return _prefab;
}

const engine::Template* PrefabsMgr::GetPrefab(PrefabName name) {
  Registry& r = State();
  if (!r.isIntitial) {
    Fill(r);
    r.isIntitial = true;
  }
  auto it = r.dictPrefabs.find(name);
  return it == r.dictPrefabs.end() ? nullptr : it->second.ObjectPrefab();
}

bool PrefabsMgr::isIntitial() { return State().isIntitial; }

void PrefabsMgr::Init() { Fill(State()); }

}  // namespace MuroFramework
