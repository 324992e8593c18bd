#include "replay/run_hash.h"

#include <cstring>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "props/pool_manager.h"
#include "run/dismount_lab.h"
#include "run/props_in_map_manager.h"

namespace Wreckfall::Replay {

uint64_t RunStateHash() {
  uint64_t h = 1469598103934665603ull;
  auto mix = [&](uint64_t v) { h ^= v; h *= 1099511628211ull; };
  auto mixf = [&](float f) {
    uint32_t b;
    std::memcpy(&b, &f, 4);
    mix(b);
  };
  // Kept between calls: the hash runs every frame of a recorded run and must not allocate once warm.
  static std::vector<engine::GameObject*> starts, queue;
  starts.clear();
  if (engine::Transform* lab = Game::DismountLab::dismountLab()) starts.push_back(lab->gameObject());
  if (auto* props = Game::PropsInMapManager::instance()) starts.push_back(props->gameObject());
  if (engine::Scene* scene = engine::SceneManager::activeScene())
    for (engine::GameObject* root : scene->roots())
      if (!root->destroyRequested() && root->GetComponent<PoolManager::PoolMember>()) starts.push_back(root);
  for (engine::GameObject* start : starts) {
    queue.assign(1, start);
    for (size_t i = 0; i < queue.size(); ++i) {
      engine::GameObject* g = queue[i];
      for (char ch : g->name()) mix(static_cast<uint64_t>(ch));
      engine::Vec3 p = g->transform().position();
      mixf(p.x);
      mixf(p.y);
      mixf(p.z);
      mixf(g->transform().rotation());
      mix(g->activeInHierarchy());
      for (int c = 0; c < g->transform().childCount(); ++c) queue.push_back(g->transform().GetChild(c)->gameObject());
    }
  }
  mixf(engine::Time::time());
  mixf(engine::Time::timeScale());
  mix(engine::Random::State());
  return h;
}

}  // namespace Wreckfall::Replay
