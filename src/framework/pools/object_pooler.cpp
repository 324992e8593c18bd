/*
 * Builds keyed pools of inactive copies and hands the copies out in rotation. The public pooling
 * overloads differ only in the holder and in whether the key is given or drawn; they pass through
 * PoolOne, which validates, finds the holder and lets FillPool replace the contents. Hand-out and
 * disabling reach a pool through CheckedPool, which warns about bad keys. The pools and the two
 * holders sit in one shared state that keeps weak handles only, so objects can vanish underneath
 * it and liveness is tested at the point of use.
 */
#include "framework/pools/object_pooler.h"

#include <algorithm>
#include <deque>
#include <map>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "framework/settings/contemplator.h"
#include "framework/utilities/supporter.h"

namespace Vorlo {
namespace {

using Queue = std::deque<engine::Weak<engine::GameObject>>;

struct State {
  std::map<std::string, Queue, std::less<>> pools;
  engine::Weak<engine::GameObject> alwaysAlive;
  engine::Weak<engine::GameObject> withinScene;
};
State& S() {
  static State s;
  return s;
}
// A reset forgets the handles and keys; it does not itself destroy the pooled objects.
[[maybe_unused]] const bool kResetRegistered = (engine::ProcessState::RegisterReset([] { S() = State{}; }), true);

constexpr const char* kHolderName = "The Pooler";
constexpr int kKeyLength = 16;
constexpr int kKeyAttempts = 8;

// An object whose destruction has been requested may still be reachable through its handle, so it
// is counted as gone already.
bool IsLive(const engine::GameObject* g) { return g && !g->destroyRequested(); }

// Returns the holder in the slot, or creates a new one and stores it there when the old one is
// gone, for example after a scene change. Callers should therefore ask again rather than keep the
// pointer.
engine::GameObject* LiveHolder(engine::Weak<engine::GameObject>& slot, bool survive) {
  engine::GameObject* g = slot.get();
  if (IsLive(g)) return g;
  g = engine::GameObject::Create(kHolderName);
  if (survive) engine::SceneManager::DontDestroyOnLoad(g);
  slot = g;
  return g;
}

bool ParametersValid(const PoolTemplate& t, std::string_view key, int count) {
  if (t && !Supporter::IsStrNull(key) && count > 0) return true;
  Contemplator::W("ThePooler: Wrong pooling parameters. Service denied.");
  return false;
}

// Replaces the contents of a pool. The old copies are destroyed and their handles cleared before
// new ones are added, so the rotation does not mix two generations. Filling a key of 5 copies with
// 3 leaves 3.
void FillPool(const PoolTemplate& t, std::string_view key, engine::Transform* holder, int count) {
  auto& pools = S().pools;
  auto it = pools.find(key);
  if (it != pools.end()) {
    for (auto& old : it->second)
      if (engine::GameObject* g = old.get()) engine::Destroy(g);
    it->second.clear();
  } else {
    it = pools.emplace(std::string(key), Queue{}).first;
  }
  Queue& queue = it->second;
  for (int i = 0; i < count; ++i) {
    engine::GameObject* copy = t.Instantiate(holder);
    // A failed copy ends the filling. The pool then holds fewer copies than asked, possibly none,
    // yet its key is known.
    if (!copy) break;
    copy->SetActive(false);
    queue.push_back(copy);
  }
}

enum class Place { AlwaysAlive, WithinScene, Custom };

engine::Transform* HolderFor(Place place, engine::Transform* custom) {
  switch (place) {
    case Place::AlwaysAlive: return ObjectPooler::AlwaysAliveHolder();
    case Place::WithinScene: return ObjectPooler::WithinSceneHolder();
    case Place::Custom: break;
  }
  // A null custom transform passes through unchanged, and the copies then land at the scene root.
  return custom;
}

void PoolOne(Place place, const PoolTemplate& t, std::string_view key, engine::Transform* custom, int count) {
  // Validation comes before HolderFor, so a refused request does not create a holder object as a
  // side effect.
  if (!ParametersValid(t, key, count)) return;
  if (place == Place::Custom && !custom)
    Contemplator::W("ObjectPooler was requested to pool under a null Transform. The operation still proceed; "
                    "however, attention is needed.");
  FillPool(t, key, HolderFor(place, custom), count);
}

void PoolMany(Place place, const std::vector<PoolTemplate>& templates, const std::vector<std::string>& keys,
              engine::Transform* custom, int count) {
  // Templates and keys are paired by index and the surplus of the longer list is ignored: three
  // templates with two keys fill two pools.
  size_t n = std::min(templates.size(), keys.size());
  for (size_t i = 0; i < n; ++i) PoolOne(place, templates[i], keys[i], custom, count);
}

std::string PoolRandom(Place place, const PoolTemplate& t, engine::Transform* custom, int count) {
  std::string key = ObjectPooler::RandomPoolingKey();
  if (Supporter::IsStrNull(key)) {
    Contemplator::W("Cannot randomize a pooling key. No pooling has been done and an empty string (\"\") returned.");
    return {};
  }
  // PoolOne may still refuse the template or the count. The drawn key is returned in that case
  // too, but no pool exists under it.
  PoolOne(place, t, key, custom, count);
  return key;
}

// The result has one entry per template in the same order. A failed draw leaves an empty string at
// its index, so later keys still line up with their templates.
std::vector<std::string> PoolRandomMany(Place place, const std::vector<PoolTemplate>& templates,
                                        engine::Transform* custom, int count) {
  std::vector<std::string> keys;
  keys.reserve(templates.size());
  for (const PoolTemplate& t : templates) keys.push_back(PoolRandom(place, t, custom, count));
  return keys;
}

// The pool of a key, after the key checks that hand-out and disabling share.
Queue* CheckedPool(std::string_view key) {
  if (Supporter::IsStrNull(key)) {
    Contemplator::W("Null key passed to the ObjectPooler. It is seriously important that this matter be fixed.");
    return nullptr;
  }
  auto it = S().pools.find(key);
  if (it == S().pools.end()) {
    Contemplator::W(
        "Non-existent key passed to the ObjectPooler. It is seriously important that this matter be fixed.");
    return nullptr;
  }
  // Adding other pools does not move this one, as std::map nodes keep their address. Erasing the
  // pool or resetting the state ends the pointer's validity, so it should not be stored.
  return &it->second;
}

}  // namespace

engine::Transform* ObjectPooler::AlwaysAliveHolder() { return &LiveHolder(S().alwaysAlive, true)->transform(); }
engine::Transform* ObjectPooler::WithinSceneHolder() { return &LiveHolder(S().withinScene, false)->transform(); }

void ObjectPooler::PoolAlwaysAlive(const PoolTemplate& t, std::string_view key, int count) {
  PoolOne(Place::AlwaysAlive, t, key, nullptr, count);
}
void ObjectPooler::PoolAlwaysAlive(const std::vector<PoolTemplate>& templates, const std::vector<std::string>& keys,
                                   int count) {
  PoolMany(Place::AlwaysAlive, templates, keys, nullptr, count);
}
std::string ObjectPooler::PoolAlwaysAlive(const PoolTemplate& t, int count) {
  return PoolRandom(Place::AlwaysAlive, t, nullptr, count);
}
std::vector<std::string> ObjectPooler::PoolAlwaysAlive(const std::vector<PoolTemplate>& templates, int count) {
  return PoolRandomMany(Place::AlwaysAlive, templates, nullptr, count);
}

// When the scene takes the holder and its copies away, the key stays in the map with dead handles
// until ForgetDeadPools runs or the key is filled again.
void ObjectPooler::PoolWithinScene(const PoolTemplate& t, std::string_view key, int count) {
  PoolOne(Place::WithinScene, t, key, nullptr, count);
}
void ObjectPooler::PoolWithinScene(const std::vector<PoolTemplate>& templates, const std::vector<std::string>& keys,
                                   int count) {
  PoolMany(Place::WithinScene, templates, keys, nullptr, count);
}
std::string ObjectPooler::PoolWithinScene(const PoolTemplate& t, int count) {
  return PoolRandom(Place::WithinScene, t, nullptr, count);
}
std::vector<std::string> ObjectPooler::PoolWithinScene(const std::vector<PoolTemplate>& templates, int count) {
  return PoolRandomMany(Place::WithinScene, templates, nullptr, count);
}

void ObjectPooler::PoolUnderCustomTransform(const PoolTemplate& t, std::string_view key, engine::Transform* parent,
                                            int count) {
  PoolOne(Place::Custom, t, key, parent, count);
}
void ObjectPooler::PoolUnderCustomTransform(const std::vector<PoolTemplate>& templates,
                                            const std::vector<std::string>& keys, engine::Transform* parent,
                                            int count) {
  PoolMany(Place::Custom, templates, keys, parent, count);
}
std::string ObjectPooler::PoolUnderCustomTransform(const PoolTemplate& t, engine::Transform* parent, int count) {
  return PoolRandom(Place::Custom, t, parent, count);
}
std::vector<std::string> ObjectPooler::PoolUnderCustomTransform(const std::vector<PoolTemplate>& templates,
                                                                engine::Transform* parent, int count) {
  return PoolRandomMany(Place::Custom, templates, parent, count);
}

engine::GameObject* ObjectPooler::GetNextGameObject(std::string_view key) {
  Queue* queue = CheckedPool(key);
  if (!queue) return nullptr;
  // Each dead copy is dropped once, so hand-out stays constant time on average.
  while (!queue->empty()) {
    engine::Weak<engine::GameObject> head = std::move(queue->front());
    queue->pop_front();
    if (engine::GameObject* g = head.get(); IsLive(g)) {
      // With A, B and C queued and B destroyed, the first call returns A and leaves B C A; the
      // second drops B, returns C and leaves A C. A copy still in use comes round again once the
      // others have been handed out.
      queue->push_back(std::move(head));
      return g;
    }
  }
  // Reached when no live copy is left. The pool is now empty but its key remains known, so later
  // calls return null without a warning.
  return nullptr;
}

void ObjectPooler::DisableAll(std::string_view key) {
  Queue* queue = CheckedPool(key);
  if (!queue) return;
  // Walks the queue in place instead of using GetNextGameObject, which would turn the rotation.
  // Dead handles are skipped here, not removed.
  for (auto& member : *queue)
    if (engine::GameObject* g = member.get()) g->SetActive(false);
}

void ObjectPooler::DisableAll(const std::vector<std::string>& keys) {
  for (const std::string& key : keys) DisableAll(key);
}

std::string ObjectPooler::RandomPoolingKey() {
  for (int attempt = 0; attempt < kKeyAttempts; ++attempt) {
    std::string key = Supporter::RandomString(kKeyLength, true, true, true, false, true);
    // A free key is not reserved by being drawn. It becomes taken when FillPool adds it to the
    // map, so two draws without pooling in between are not checked against each other.
    if (!S().pools.contains(key)) return key;
  }
  Contemplator::W("Cannot randomize a pooling key. Empty string (\"\") returned.");
  return {};
}

void ObjectPooler::ForgetDeadPools() {
  // One live copy keeps the whole pool, dead handles included. A pool with an empty queue has no
  // live copy either and is dropped, which frees its key.
  std::erase_if(S().pools, [](const auto& entry) {
    for (const auto& member : entry.second)
      if (IsLive(member.get())) return false;
    return true;
  });
}

bool ObjectPooler::HasPool(std::string_view key) { return S().pools.find(key) != S().pools.end(); }

int ObjectPooler::PoolSize(std::string_view key) {
  auto it = S().pools.find(key);
  if (it == S().pools.end()) return 0;
  // Counts live copies instead of taking the queue's size, because dead handles stay queued until
  // a hand-out reaches them.
  return static_cast<int>(std::count_if(it->second.begin(), it->second.end(), [](auto& w) { return IsLive(w.get()); }));
}

}  // namespace Vorlo
