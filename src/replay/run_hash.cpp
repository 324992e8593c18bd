#include "replay/run_hash.h"

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/state_hasher.h"
#include "engine/core/time.h"
#include "props/pool_manager.h"
#include "run/dismount_lab.h"
#include "run/props_in_map_manager.h"

namespace Wreckfall::Replay {

uint64_t RunStateHash() {
  engine::StateHasher h;
  // Kept between calls: the hash runs every frame of a recorded run and must not allocate once warm.
  static std::vector<engine::GameObject*> starts, queue;
  starts.clear();
  if (engine::Transform* lab = Game::DismountLab::dismountLab()) starts.push_back(lab->gameObject());
  if (auto* props = Game::PropsInMapManager::instance()) starts.push_back(props->gameObject());
  if (engine::Scene* scene = engine::SceneManager::activeScene())
    for (engine::GameObject* root : scene->roots())
      if (!root->destroyRequested() && root->GetComponent<PoolManager::PoolMember>()) starts.push_back(root);
  for (engine::GameObject* start : starts) {
    h.MixObject(*start);
    queue.assign(1, start);
    for (size_t i = 0; i < queue.size(); ++i) {
      engine::GameObject* g = queue[i];
      // Below the start the tree's local poses say the same as world poses, without working those out.
      if (i > 0) h.MixObjectLocal(*g);
      for (int c = 0; c < g->transform().childCount(); ++c) queue.push_back(g->transform().GetChild(c)->gameObject());
    }
  }
  h.MixFloat(engine::Time::time());
  h.MixFloat(engine::Time::timeScale());
  h.Mix(engine::Random::State());
  return h.value();
}

}  // namespace Wreckfall::Replay
